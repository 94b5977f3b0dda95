#pragma once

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

} // namespace Texts::Web
