#include "shell/texts/server.h"

namespace Texts::Server {

std::string Listening(const std::string& address) {
    return "stowly-server: listening on http://" + address + "/";
}

std::string UnknownOption(const std::string& option) {
    return option + ": no such option (see --help)";
}

std::string MissingValue(const std::string& option) {
    return option + ": needs a value";
}

std::string BadListen(const std::string& value) {
    return "--listen " + value + ": give an address and a port, such as 127.0.0.1:8080";
}

std::string BadDatabase(const std::string& value, const std::string& reason) {
    return "--database " + value + ": " + reason;
}

std::string TaskNeedsFile(const std::string& task) {
    return task + " needs the SQLite catalogue's file";
}

std::string Copied(std::int64_t products, std::int64_t counters) {
    return "copied " + std::to_string(products) + (products == 1 ? " product" : " products") +
           " and " + std::to_string(counters) +
           (counters == 1 ? " SSCC serial counter" : " SSCC serial counters");
}

std::string Skipped(const std::string& what, const std::string& why) {
    return "skipped " + what + ": " + why;
}

std::string BadThreads(const std::string& value) {
    return "--threads " + value + ": give a whole number from 1 to 256";
}

std::string BadRole(const std::string& value) {
    return "--role " + value + ": give viewer, planner or admin";
}

std::string CannotListen(const std::string& address) {
    return "cannot listen on " + address + " (in use, or not an address of this machine)";
}

std::string DatabaseProblem(const std::string& reason) {
    return "the database: " + reason;
}

std::string RoleTooLow(const std::string& needed) {
    return "Ключ доступа не дает на это права: нужна роль " + needed + ".";
}

std::string RequestRefused(const std::string& reason) {
    return "Запрос не рассчитан: " + reason;
}

} // namespace Texts::Server
