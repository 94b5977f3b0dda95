# The layers of the tree, checked on the sources themselves: the file writer (files/) includes
# nothing of the project and no Qt, the core (planning/, render/, loaddraw/) includes neither Qt
# nor anything of the shell and the front ends, the report includes neither the settings nor a
# front end, the order lists and the catalogue include no front end either, the command line
# includes nothing of the window, and the browser edition nothing of Qt, the window or the
# report page. The include path is the
# project root for every library, so the compiler alone would accept such an include.
#
#   cmake -DROOT=<source tree> -P checklayers.cmake
# Fails listing every include that crosses a layer.

if(NOT ROOT)
    message(FATAL_ERROR "give -DROOT=<source tree>")
endif()

# Folder -> what its includes must not name (rule_), and what is excepted from that (allowed_).
# Qt headers are <QString>, <QtGui/...>, <qglobal.h>.
set(qt [[[<"](Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z]+\.h)]])
set(qt_or_above "${qt}|\"(shell|settings|canvas|app|cli)/|\\.\\./")
set(rule_planning "${qt_or_above}")
set(rule_render "${qt_or_above}")
set(rule_loaddraw "${qt_or_above}")
set(rule_cli [["app/|\.\./app/]])
set(rule_report [["(app|cli|settings)/|\.\./(app|cli|settings)/]])
# The order lists and the catalogue serve both front ends, so they include neither, nor the
# window's settings file.
set(rule_orders "${rule_report}")
set(rule_catalogue "${rule_report}")
# The browser edition is built without Qt: it reaches the core through the shell and the
# report's Qt-free part, never through the window or the report page.
set(rule_web "${qt}|\"(app|report)/|\\.\\./")
# The writer sits below everything: any quoted include is refused unless it names one of its
# own headers, so a folder added to the tree later is refused as well.
set(rule_files "${qt}|\"")
set(allowed_files [[^[ \t]*#[ \t]*include[ \t]*"files/[A-Za-z0-9_]+\.h"]])
# The number reader sits below the core, which reads its profile thickness through it.
set(rule_numbers "${qt}|\"")
set(allowed_numbers [[^[ \t]*#[ \t]*include[ \t]*"numbers/[A-Za-z0-9_]+\.h"]])

set(crossings "")
set(checked 0)
foreach(folder files numbers planning render loaddraw cli report orders catalogue web)
    file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source ${sources})
        math(EXPR checked "${checked} + 1")
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            if(line MATCHES "${rule_${folder}}" AND NOT (DEFINED allowed_${folder}
                                                          AND line MATCHES "${allowed_${folder}}"))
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
