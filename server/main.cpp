#include "catalogue/catalogue.h"
#include "catalogue/cataloguecopy.h"
#include "server/api.h"
#include "server/orderhistory.h"
#include "server/orderliststore.h"
#include "server/orderlistworkers.h"
#include "server/serveroptions.h"
#include "server/serverschema.h"
#include "server/tokenstore.h"
#include "shell/texts/server.h"
#include "stowly/version.h"

#include <QGuiApplication>

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {

void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "stowly-server: %s\n", message.toLocal8Bit().constData());
}

int AddToken(const ServerCommand& command) {
    const TokenStore tokens(command.Settings.DatabasePath);
    const MadeToken made = tokens.Add(command.AddToken->Name, command.AddToken->Given);
    std::cout << Texts::Server::TokenMade << "\n" << made.Token << std::endl;
    return 0;
}

int RunTask(const ServerCommand& command) {
    const std::string& database = command.Settings.DatabasePath;
    if (command.Task == DatabaseTask::Migrate) {
        PrepareServerDatabase(database);
        std::cout << Texts::Server::Migrated << std::endl;
        return 0;
    }
    CopyReport report;
    if (command.Task == DatabaseTask::ImportCatalogue) {
        // The file is a planner's SQLite catalogue whatever its name looks like.
        PrepareServerDatabase(database);
        report = CopyCatalogue("sqlite:" + command.CatalogueFile, database);
    } else {
        report = ExportCatalogue(database, command.CatalogueFile);
    }
    for (const CopySkip& skip : report.Skipped)
        std::cout << Texts::Server::Skipped(skip.What, skip.Why) << "\n";
    std::cout << Texts::Server::Copied(report.Products, report.Counters) << std::endl;
    return 0;
}

int Serve(const ServerCommand& command) {
    PrepareServerDatabase(command.Settings.DatabasePath);
    // Lists done by a server that kept no history yet get theirs, so the history holds them all.
    KeepEarlierHistory(command.Settings.DatabasePath);
    // Lists a server before this one left under way were stopped with it, unless it still runs:
    // several servers may share the database.
    SweepAbandonedLists(command.Settings.DatabasePath);
    ClearListFolders();
    // SIGINT and SIGTERM end the serving from a thread of their own: the pool's threads are
    // made with them blocked, and a handler could not stop the server safely.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    ApiServer server(command.Settings);
    const int port = server.Bind();
    const std::string address = command.Settings.Host + ":" + std::to_string(port);
    if (port < 0) {
        std::cerr << "stowly-server: "
                  << Texts::Server::CannotListen(command.Settings.Host + ":" +
                                                 std::to_string(command.Settings.Port))
                  << "\n";
        return 2;
    }
    std::cout << Texts::Server::Listening(address) << std::endl;
    std::thread waiter([&server, stopping] {
        int signal = 0;
        sigwait(&stopping, &signal);
        server.Stop();
    });
    const bool served = server.Serve();
    // Serving ended by itself: the waiter is woken so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return served ? 0 : 2;
}

} // namespace

int main(int argc, char* argv[]) {
    std::signal(SIGPIPE, SIG_IGN);
    // Answers of megabytes (a long list's orders, its files) are given back to the system when
    // sent. Left to itself the allocator raises this threshold to the largest block freed, and
    // from then on keeps such blocks in each thread's arena: the server's memory grew by the
    // size of an answer for every thread that ever sent one.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // The server never opens a window; the application object serves the fonts of the files
    // it draws (the report's page, the labels, the pictures' text).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtQuiet);
    QGuiApplication application(argc, argv);
    std::vector<std::string> arguments;
    for (const QString& argument : QGuiApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    try {
        const ServerCommand command = ParseServerArguments(arguments);
        if (command.Help) {
            std::cout << Texts::Server::Usage;
            return 0;
        }
        if (command.Version) {
            std::cout << "stowly-server " << StowlyVersion << "\n";
            return 0;
        }
        if (command.Task != DatabaseTask::None)
            return RunTask(command);
        return command.AddToken ? AddToken(command) : Serve(command);
    } catch (const ServerUsageError& error) {
        std::cerr << "stowly-server: " << error.what() << "\n";
    } catch (const CatalogueError& error) {
        std::cerr << "stowly-server: " << Texts::Server::DatabaseProblem(error.what()) << "\n";
    } catch (const TokenStoreError& error) {
        std::cerr << "stowly-server: " << Texts::Server::DatabaseProblem(error.what()) << "\n";
    } catch (const ServerSchemaError& error) {
        std::cerr << "stowly-server: " << Texts::Server::DatabaseProblem(error.what()) << "\n";
    } catch (const OrderListStoreError& error) {
        std::cerr << "stowly-server: " << Texts::Server::DatabaseProblem(error.what()) << "\n";
    }
    return 2;
}
