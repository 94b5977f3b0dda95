#pragma once

#include <QProcess>
#include <QString>

#include <string>

// An XLSX fixture of make_xlsx.py's, made with Debian's Python and openpyxl.
inline bool MakeXlsx(const std::string& kind, const std::string& path) {
    QProcess process;
    process.start("/usr/bin/python3",
                  {STOWLY_MAKE_XLSX, QString::fromStdString(kind), QString::fromStdString(path)});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
