# The layers of the tree, checked on the sources themselves. Each folder names the folders of the
# project its includes may reach, all of them below it; an include of any other folder, a
# relative include ("../"), or Qt in a folder that must build without it is a crossing. The
# include path is the project root for every library, so the compiler alone would accept one.
#
#   cmake -DROOT=<source tree> -P checklayers.cmake
# Fails listing every include that crosses a layer.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "give -DROOT=<source tree>")
endif()

# Bottom up. "stowly" is the generated version header.
set(below_numbers "")
set(below_files "")
set(below_planning numbers)
set(below_render numbers)
set(below_loaddraw numbers planning render)
set(below_shell numbers planning render loaddraw stowly)
set(below_sheets numbers planning render loaddraw shell)
set(below_settings numbers files planning render shell)
set(below_canvas numbers planning render loaddraw)
set(below_tables numbers shell)
set(below_reportcore numbers files planning render loaddraw shell sheets settings canvas stowly)
set(below_report numbers files planning render loaddraw shell sheets canvas)
set(below_catalogue numbers files planning render shell tables)
set(below_outputs numbers files planning render loaddraw shell sheets settings canvas reportcore
    report)
set(below_orders numbers files planning render loaddraw shell sheets canvas reportcore report tables
    catalogue)
set(below_cli numbers files planning render loaddraw shell sheets settings canvas reportcore
    report outputs tables catalogue orders stowly)
set(below_server numbers files planning render loaddraw shell sheets settings canvas reportcore
    report outputs tables catalogue orders stowly)
set(below_web numbers planning render loaddraw shell sheets settings canvas reportcore)
set(below_app numbers files planning render loaddraw shell sheets settings canvas reportcore
    report tables catalogue orders stowly)
set(folders numbers files planning render loaddraw shell sheets settings canvas tables reportcore
    report outputs catalogue orders cli server web app)
# What builds without Qt: the core, the calculation and what is drawn from it, and everything
# the browser edition is made of. Qt headers are <QString>, <QtGui/...>, <qglobal.h>.
set(qt_free numbers files planning render loaddraw shell sheets reportcore web)
set(qt [[[<"](Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z]+\.h)]])

set(crossings "")
set(checked 0)
foreach(folder ${folders})
    file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source ${sources})
        math(EXPR checked "${checked} + 1")
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            set(crossing FALSE)
            if(line MATCHES "\"\\.\\./")
                set(crossing TRUE)
            elseif(line MATCHES "\"([A-Za-z0-9_]+)/")
                set(reached ${CMAKE_MATCH_1})
                if(NOT reached STREQUAL folder AND NOT reached IN_LIST below_${folder})
                    set(crossing TRUE)
                endif()
            elseif(folder IN_LIST qt_free AND line MATCHES "${qt}")
                set(crossing TRUE)
            endif()
            if(crossing)
                file(RELATIVE_PATH name ${ROOT} ${source})
                string(APPEND crossings "\n  ${name}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no sources found below ${ROOT}")
endif()
if(crossings)
    message(FATAL_ERROR "includes that cross a layer:${crossings}")
endif()
message(STATUS "${checked} sources keep to their layer")
