#pragma once

#include "shell/texts/report.h"
#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The browser edition's own commands and messages: what a page has that the window has not.
namespace Texts::Web {

inline constexpr const char* DownloadSvg = "Рисунок SVG";
inline constexpr const char* DownloadPng = "Рисунок PNG";
inline constexpr const char* DownloadJson = "Отчёт JSON";
// The vehicle plan of the load shown, as stowly-cli --truck-plan-svg writes it.
inline constexpr const char* DownloadVehiclePlan = "План загрузки SVG";
inline constexpr const char* VehiclePlanFileStem = "План загрузки";
inline constexpr const char* ImportIni = "Открыть stowly.ini…";
inline constexpr const char* ExportIni = "Сохранить stowly.ini";
// A stored state or an imported file that does not read; the inputs stay as they were.
inline constexpr const char* StoredStateUnreadable =
    "Сохранённые в браузере данные не прочитаны и не изменены: ";
inline constexpr const char* IniUnreadable = "Файл stowly.ini не прочитан, данные не изменены: ";
inline constexpr const char* Loading = "Загрузка…";
inline constexpr const char* Paste = "Вставьте размеры (Ctrl+V): длина х ширина х высота";
// A number field holds no sign in the window, which takes digits only; the command line's words.
inline std::string NotNegative(const std::string& text) {
    return Quoted(text) + " " + Report::Negative;
}
// "Расчет" waits for the three bundle sizes; said beside the button while it is disabled.
inline constexpr const char* NeedBundleSizes =
    "Для расчета введите длину, ширину и высоту пачки больше нуля";
// A paste into a size field that is neither one number nor three sizes: the window's words for
// its group, and the text that did not read.
inline std::string PasteNotRead(const char* groupMessage, const std::string& text) {
    return std::string(groupMessage) + ". Не понято: " + Quoted(text);
}
// Why an opened file changed nothing: none of the keys the program keeps is in it.
inline constexpr const char* NoSettingsInFile = "в нём нет ни одной настройки расчета";
// The accessible name of the load's picture and of the layer plan.
inline constexpr const char* PictureName = "Схема укладки";
inline constexpr const char* PlanName = "План слоя";
// The input groups, which the window sets apart by their frames alone.
inline constexpr const char* BundleGroup = "Пачка";
inline constexpr const char* PalletGroup = "Поддон и укладка";
inline constexpr const char* BoxGroup = "Ящик";
// While the core works on a load off the page's thread.
inline constexpr const char* Calculating = "Идет расчет…";
// While the page's worker paints a picture too large for the page to take in as SVG.
inline constexpr const char* DrawingPicture = "Идет отрисовка схемы…";
// The printed sheet's date line.
inline std::string PrintedOn(const std::string& date) {
    return "Дата: " + date;
}

// With the plant server: the token that signs the page in, kept in the browser.
inline constexpr const char* SignInHeading = "Вход на сервер";
inline constexpr const char* Token = "Токен";
inline constexpr const char* SignIn = "Войти";
inline constexpr const char* SignOut = "Выйти";
inline constexpr const char* SignedIn = "Вход выполнен";
// The server refused the token (or it was never given): the page asks for one again.
inline constexpr const char* SignInAgain = "Токен не принят, войдите снова";
// A request the token's role does not allow; the server's own words follow.
inline constexpr const char* NotAllowed = "Недостаточно прав: ";
// A request that reached no server, or an answer the page could not read.
inline constexpr const char* ServerUnreachable = "Сервер не ответил: ";
// The catalogue's products, searched, chosen and, by a planner, changed.
inline constexpr const char* Products = "Изделия";
inline constexpr const char* ProductSearch = "Поиск по коду, названию или заказчику";
inline constexpr const char* Find = "Найти";
inline constexpr const char* MoreProducts = "Ещё";
inline constexpr const char* NoProducts = "Изделия не найдены";
inline constexpr const char* Choose = "Выбрать";
inline constexpr const char* AddProduct = "Добавить";
inline constexpr const char* EditProduct = "Изменить";
inline constexpr const char* DeleteProduct = "Удалить";
inline constexpr const char* SaveProduct = "Сохранить";
inline constexpr const char* Cancel = "Отмена";
inline constexpr const char* ProductCode = "Код";
inline constexpr const char* ProductName = "Название";
inline constexpr const char* ProductCustomer = "Заказчик";
// A change refused because someone changed or removed the product since it was read.
inline constexpr const char* ProductChanged =
    "Изделие изменилось после того, как было открыто; показано текущее. ";
// A product saved from the page's fields, the code, name and customer typed beside them.
inline constexpr const char* ProductFromFields = "Параметры изделия берутся из полей расчета";
// Order lists sent to the server and calculated there.
inline constexpr const char* Orders = "Заказы";
inline constexpr const char* OrderFile = "Список заказов (CSV или XLSX)";
inline constexpr const char* SendOrders = "Отправить";
inline constexpr const char* OrdersOptions =
    "Поддон, высота, свесы, цвет и веса берутся из полей расчета";
inline constexpr const char* EarlierLists = "Отправленные списки";
inline constexpr const char* OpenList = "Открыть";
inline constexpr const char* ListQueued = "в очереди";
inline constexpr const char* ListRunning = "считается";
inline constexpr const char* ListDone = "готов";
inline constexpr const char* ListFailed = "ошибка";
inline constexpr const char* ListUnfinished = "не закончен";
// "строк 3 из 10": the rows the server has calculated of the list's rows.
inline constexpr const char* ListProgress = "строк {done} из {rows}";
inline constexpr const char* OrderBundles = "Пачек";
inline constexpr const char* OrderPallets = "Поддонов";
inline constexpr const char* OrderResult = "Результат";
inline constexpr const char* OrderRefused = "Отказ: ";
// The files the server made from a list that is done.
inline constexpr const char* ListFiles = "Файлы";
// The files of a list that is done which the server is still making: "Ещё готовятся:
// sheets.pdf, labels.pdf".
inline constexpr const char* FilesPending = "Ещё готовятся: {files}";
// The load on the screen's own files, made by the server from the request the screen shows.
inline constexpr const char* DownloadLabels = "Этикетки PDF";
inline constexpr const char* DownloadPattern = "Схема CSV";

} // namespace Texts::Web
