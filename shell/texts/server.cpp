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

std::string BadDatabase(const std::string& value) {
    return "--database " + value +
           ": give sqlite: and the file, such as sqlite:/var/lib/stowly/"
           "server.sqlite";
}

std::string BadThreads(const std::string& value) {
    return "--threads " + value + ": give a whole number from 1 to 256";
}

std::string BadListThreads(const std::string& value) {
    return "--list-threads " + value + ": give a whole number from 1 to 64";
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

std::string ListTypeRefused(const std::string& type) {
    return "Такое тело запроса не принимается (" + type +
           "): нужен text/csv, файл XLSX, multipart/form-data или application/json.";
}

std::string ListRefused(const std::string& reason) {
    return "Список заказов не принят: " + reason;
}

std::string ListOptionUnknown(const std::string& name) {
    return "Такого параметра списка заказов нет: " + name + ".";
}

std::string ListFlagBad(const std::string& name, const std::string& value) {
    return "Параметр " + name + " принимает true или false, а не " + value + ".";
}

std::string ListOptionNotText(const std::string& name) {
    return "Параметр " + name + " должен быть текстом.";
}

std::string ListCellBad(const std::string& member) {
    return member + ": значение ячейки должно быть текстом или числом";
}

std::string ListNotDone(const std::string& state) {
    return "Список заказов не рассчитан (состояние: " + state + "); файлов у него нет.";
}

std::string ListFailed(const std::string& reason) {
    return "Список заказов не рассчитан: " + reason;
}

std::string ListHasNoFile(const std::string& name) {
    return "У списка заказов нет файла " + name + ".";
}

std::string ListLimitBad(int most) {
    return "limit: нужно целое число от 1 до " + std::to_string(most) + ".";
}

} // namespace Texts::Server
