#pragma once

// One of stowly-server's commands on a database (token, migrate, import-catalogue, ...) run to
// its end as a planner's shell would run it: its exit status and what it printed.

#include <QProcess>
#include <QStringList>

#include <string>

struct Ran {
    int Status = -1; // -1: it did not end within a minute
    std::string Out, Err;
};

inline Ran ServerTask(const QStringList& arguments) {
    QProcess process;
    process.start(STOWLY_SERVER, arguments);
    Ran run;
    if (!process.waitForFinished(60000))
        return run;
    run.Status = process.exitCode();
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}
