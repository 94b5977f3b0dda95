#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// stowly-server: its command line, its log, and the problems its API answers with (RFC 9457),
// each with a stable type and a detail in Russian for the planner who reads it.
namespace Texts::Server {

inline constexpr const char* Usage = R"(Usage: stowly-server [OPTIONS]
       stowly-server token add NAME --role ROLE [--database DB]
       stowly-server migrate [--database DB]
       stowly-server import-catalogue FILE.sqlite [--database DB]
       stowly-server export-catalogue FILE.sqlite [--database DB]
Serves Stowly's JSON API (/api/v1/, described at /api/v1/openapi.json) and the browser page.

  --listen ADDR:PORT     the address to listen on                 (default 127.0.0.1:8080);
                         port 0 takes a free port, printed at the start
  --database DB          the database: the product catalogue and the access tokens, a
                         SQLite file (sqlite:PATH) or PostgreSQL (postgresql://USER@HOST:PORT/DB
                         or "host=SOCKET-FOLDER dbname=DB")
                         (default sqlite:$XDG_DATA_HOME/stowly/server.sqlite)
  --site DIR             the browser page's files to serve at /    (default: none served)
  --threads N            requests handled at once; connections wait without a
                         thread of their own                       (default 16)
  --list-threads N       order lists calculated at once, apart from the requests
                                                                   (default 1)
  -h, --help             show this help
  --version              show the version

  token add NAME --role ROLE
                         make an access token for NAME with the role viewer (calculate, read),
                         planner (also change products, send order lists) or admin (also
                         tokens); it is printed once, alone on the last line, and only a salted
                         hash of it is kept
  migrate                bring the database's schema up to this version and end
  import-catalogue FILE  copy a planner's SQLite catalogue (products, SSCC serials) into the
                         database in one transaction; products whose code the database holds
                         are kept as they are there, and every one left out is listed
  export-catalogue FILE  write the database's catalogue to a SQLite file (replaced whole)

Every request but the page, the API's description and /api/v1/health needs the header
"Authorization: Bearer TOKEN".

Exit status: 0 done, 2 a usage or database error.
)";

std::string Listening(const std::string& address);
inline constexpr const char* TokenMade =
    "The token is shown once; keep it where its user can find it:";

// The command line's mistakes.
std::string UnknownOption(const std::string& option);
std::string MissingValue(const std::string& option);
std::string BadListen(const std::string& value);
std::string BadDatabase(const std::string& value, const std::string& reason);
std::string TaskNeedsFile(const std::string& task);
// The database tasks' reports.
inline constexpr const char* Migrated = "the database's schema is up to date";
std::string Copied(std::int64_t products, std::int64_t counters);
std::string Skipped(const std::string& what, const std::string& why);
std::string BadThreads(const std::string& value);
std::string BadListThreads(const std::string& value);
std::string BadRole(const std::string& value);
inline constexpr const char* TokenNeedsName = "token add needs the token's name";
std::string CannotListen(const std::string& address);
std::string DatabaseProblem(const std::string& reason);

// The API's problems: the type's last part, the title, and the detail a planner reads.
inline constexpr const char* ProblemBase = "https://stowly.example/problems/";
inline constexpr const char* NeedsToken = "Нужен ключ доступа: заголовок Authorization: Bearer …";
inline constexpr const char* UnknownToken = "Ключ доступа не подходит: он неверен или отозван.";
std::string RoleTooLow(const std::string& needed);
inline constexpr const char* NotFound = "Такого адреса нет.";
inline constexpr const char* BodyTooLarge = "Запрос слишком велик.";
// What the HTTP side refuses before any route reads a request.
inline constexpr const char* NotHttp = "Запрос не читается как запрос HTTP.";
inline constexpr const char* TooSlow = "Запрос не пришел целиком вовремя; отправьте его снова.";
inline constexpr const char* AddressTooLong = "Адрес запроса слишком длинный.";
inline constexpr const char* HeaderTooLarge =
    "Заголовки запроса слишком велики, или их слишком много.";
inline constexpr const char* Busy =
    "Сервер сейчас принимает слишком много данных; повторите запрос чуть позже.";
inline constexpr const char* UploadsBusy =
    "Сервер сейчас читает другие списки; отправьте этот еще раз через несколько секунд.";
inline constexpr const char* Failed =
    "Сервер не смог ответить на запрос; причина записана в его журнал.";
inline constexpr const char* MethodNotAllowed =
    "Этот адрес не принимает такой запрос; какие принимает, сказано в заголовке Allow.";
inline constexpr const char* NoBundleSize =
    "Не задан размер пачки: нужны длина, ширина и высота больше 0 (или ящик).";
std::string RequestRefused(const std::string& reason);
inline constexpr const char* Unavailable = "База данных сервера недоступна; повторите позже.";

// Order lists: what refuses a list sent, and what a list's state says.
inline constexpr const char* ListNeedsFile =
    "Нужен список заказов: файл CSV или XLSX (часть file формы или тело запроса) или строки JSON.";
std::string ListTypeRefused(const std::string& type);
std::string ListRefused(const std::string& reason);
std::string ListOptionUnknown(const std::string& name);
std::string ListFlagBad(const std::string& name, const std::string& value);
std::string ListOptionNotText(const std::string& name);
inline constexpr const char* ListOptionsInJson =
    "Параметры списка в JSON передаются в его члене options, а не в адресе.";
inline constexpr const char* ListOptionsNotObject = "options: нужен объект параметров списка.";
inline constexpr const char* ListNameBad = "Имя файла списка должно быть от 1 до 255 байт.";
inline constexpr const char* ListNotJson = "тело запроса не является документом JSON";
inline constexpr const char* ListTooDeep = "документ JSON вложен глубже, чем список заказов";
inline constexpr const char* ListRowsNotArray =
    "rows: нужен массив строк, каждая строка — объект «столбец: значение»";
std::string ListCellBad(const std::string& member);
inline constexpr const char* ListNotFound = "Такого списка заказов нет.";
std::string ListNotDone(const std::string& state);
inline constexpr const char* ListStopped =
    "Расчет списка прерван: сервер остановился раньше, чем закончил его; отправьте список снова.";
std::string ListFailed(const std::string& reason);
std::string ListHasNoFile(const std::string& name);
// A done list's sheets and labels, made after its orders and tables.
std::string FileNotReady(const std::string& name);
inline constexpr const char* FileStopped =
    "Файл не сделан: сервер остановился раньше, чем сделал его; отправьте список снова.";
std::string FileFailed(const std::string& reason);

// A report's files: what ?output= may name, and an Accept the API answers none of.
std::string UnknownOutput(const std::string& output);
inline constexpr const char* NotAcceptable =
    "Такого вида ответа нет: application/json, application/pdf, image/svg+xml или image/png.";
inline constexpr const char* FileNotMade = "Файл не удалось создать.";

// A request document's mistakes, the member named by its path ('box.lengthMm'; empty for the
// document as a whole).
std::string RequestMember(const std::string& member, const std::string& problem);
inline constexpr const char* NeedsObject = "нужен объект { … }";
inline constexpr const char* UnknownMember =
    "такого члена в запросе нет (см. docs/request.schema.json)";
inline constexpr const char* NeedsNumber = "нужно число";
inline constexpr const char* NeedsText = "нужен текст в кавычках";
inline constexpr const char* NeedsFlag = "нужно true или false";
std::string RequestTooLarge(std::size_t mostBytes);
inline constexpr const char* RequestTooDeep =
    "Объекты запроса вложены глубже, чем в любом запросе.";
std::string RequestNotJson(std::size_t byte);
inline constexpr const char* NumberTooLarge =
    "В запросе число, слишком большое для любого размера или количества.";

// A product sent to the catalogue.
inline constexpr const char* NotProductMember =
    "такого члена у изделия нет (см. docs/product.schema.json)";
inline constexpr const char* CodeNotAddress = "Код изделия в теле запроса не тот, что в адресе.";
inline constexpr const char* ProductChanged =
    "Изделие изменилось с тех пор, как вы его открыли (или удалено): откройте его снова и "
    "повторите изменение.";
inline constexpr const char* NeedsIfMatch =
    "Изделие уже есть: чтобы изменить его, передайте его ETag в заголовке If-Match.";
inline constexpr const char* ImportRefused =
    "Ничего не загружено: в файле есть строки с ошибками (problems).";
std::string BadLimit(int largest);
// The catalogue could not be read or changed; the reason goes to the server's log, never to a
// client (it may name the database's host, user and statements).
inline constexpr const char* CatalogueUnavailable = "Каталог изделий недоступен; повторите позже.";
std::string NoProduct(const std::string& code);
// A code a product cannot be stored under: what is wrong with it.
inline constexpr const char* CodeEmpty = "код изделия пуст";
inline constexpr const char* CodeControl = "в коде изделия есть управляющие символы";
inline constexpr const char* CodeNotUtf8 = "код изделия не в кодировке UTF-8";
inline constexpr const char* CodeSpaces = "код изделия начинается или кончается пробелом";
inline constexpr const char* CodeReserved =
    "такой код совпадает с адресом API (export, import), изделие под ним не открыть";
std::string BadCode(const std::string& code, const std::string& reason);

// The report's refusals in the window's words: the field's label, the value as sent, and what
// is wrong. The labels of the members no single field of the window names.
inline constexpr const char* BoxLabel = "Размеры ящика, мм";
inline constexpr const char* PalletLabel = "Поддон";
inline constexpr const char* OverhangLabel = "Макс. свес по длине и ширине, мм";
inline constexpr const char* TiersLabel = "Ярусы";
inline constexpr const char* LabelsLabel = "Этикетки";
// The Russian of a reason the report gives in English (Texts::Report), or none.
std::optional<std::string> ReasonInRussian(const std::string& reason);
// A refusal with no words of its own here.
inline constexpr const char* InputRefused = "Данные запроса не подходят для расчета.";

} // namespace Texts::Server
