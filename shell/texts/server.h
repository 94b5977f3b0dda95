#pragma once

#include <cstdint>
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
  --threads N            requests handled at once                  (default 8)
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
inline constexpr const char* NoBundleSize =
    "Не задан размер пачки: нужны длина, ширина и высота больше 0 (или ящик).";
std::string RequestRefused(const std::string& reason);
inline constexpr const char* Unavailable = "База данных сервера недоступна; повторите позже.";

} // namespace Texts::Server
