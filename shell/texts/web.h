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

} // namespace Texts::Web
