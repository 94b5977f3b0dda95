#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The window's own texts, and those every front end shares: the application's name, the
// conversion errors and the error report.
namespace Texts {

inline constexpr const char* ApplicationTitle = "Укладон";
inline constexpr const char* WindowCaption = "Укладон "; // the window's caption ends in a space

// Field labels
inline constexpr const char* BundleLength = "Длина пачки, мм";
inline constexpr const char* BundleWidth = "Ширина пачки, мм";
inline constexpr const char* BundleHeight = "Высота пачки, мм";
inline constexpr const char* BundlesInOrder = "Количество пачек";
inline constexpr const char* PalletLength = "Длина поддона, мм";
inline constexpr const char* PalletWidth = "Ширина поддона, мм";
inline constexpr const char* MaxStackHeight = "Макс. высота укладки, мм";
inline constexpr const char* HeightIncludesPallet = "Включая высоту поддона";
inline constexpr const char* LengthOverhang = "Макс. свес по длине, мм";
inline constexpr const char* WidthOverhang = "Макс. свес по ширине, мм";
inline constexpr const char* Colour = "Цвет";
inline constexpr const char* BoxLength = "Длина ящика, мм";
inline constexpr const char* BoxWidth = "Ширина ящика, мм";
inline constexpr const char* BoxHeight = "Высота ящика, мм";
inline constexpr const char* BoxesInOrder = "Количество ящиков, шт.";
inline constexpr const char* BoxesPerBundle = "Количество в пачке, шт.";
inline constexpr const char* FluteProfile = "Высота гофра, мм";
inline constexpr const char* BundleButton = "Расчет пачки";
inline constexpr const char* CalculateButton = "Расчет";
inline constexpr const char* CustomColour = "Другой цвет…";

// The flute profiles offered, thickness last; the first is the one a calculation starts with.
inline constexpr const char* FluteProfiles[] = {"B - 3.1", "C - 3.7", "E - 1.7", "B+C - 7",
                                                "B+E - 5"};

// Menus
inline constexpr const char* MenuInput = "Ввод данных";
inline constexpr const char* PasteBundleCalculate = "Вставить пачку, вычислить, сохранить";
inline constexpr const char* PasteBoxCalculate = "Вставить ящик, вычислить, сохранить";
inline constexpr const char* PasteBundleSizes = "Вставить размеры пачки из буфера";
inline constexpr const char* PasteBoxSizes = "Вставить размеры ящика из буфера";
inline constexpr const char* MenuCalculate = "Расчет";
inline constexpr const char* MenuOutput = "Вывод результатов";
inline constexpr const char* CopyPicture = "Сохранить изображение в буфер";
inline constexpr const char* AddTextToPicture = "Добавить текст в схему укладки";
inline constexpr const char* MenuHelp = "Помощь";
inline constexpr const char* MenuExit = "Выход";

// The edit menu of the pallet fields and of the profile's text. "&" marks the letter that
// chooses the item with the keyboard.
namespace EditMenu {
inline constexpr const char* Undo = "&Отменить";
inline constexpr const char* Redo = "&Повторить";
inline constexpr const char* Cut = "&Вырезать";
inline constexpr const char* Copy = "&Копировать";
inline constexpr const char* Paste = "Вст&авить";
inline constexpr const char* Delete = "&Удалить";
inline constexpr const char* SelectAll = "Выделить в&сё";
} // namespace EditMenu

// Over the picture while the inputs have changed since the results were calculated.
inline constexpr const char* ResultsOutdated = "Данные изменены: нажмите «Расчет»";

// Messages
inline constexpr const char* NoBundleSizesOnClipboard =
    "Для вставки размеров пачки в буфере должен быть текст формата: длина х ширина х высота";
inline constexpr const char* NoBoxSizesOnClipboard =
    "Для вставки размеров ящика в буфере должен быть текст формата: длина х ширина х высота";
inline constexpr const char* PlanTooLarge =
    "Размеры слишком велики для расчета: проверьте размеры поддона, пачки и свесы";
// Ctrl+C or the copy command after a calculation that failed: the picture shown answers nothing.
inline constexpr const char* NoPictureToCopy =
    "Рисунка нет: расчет не выполнен. Исправьте данные и нажмите «Расчет».";
// F1 when neither the guide's document nor its web page opens; the folder that holds them follows.
inline constexpr const char* GuideNotOpened =
    "Не удалось открыть руководство пользователя: нет программы для guide.docx и guide.html. "
    "Руководство лежит в папке ";
inline constexpr const char* CountOutOfRange =
    "Количество пачек или слоев слишком велико для расчета: проверьте размеры поддона, пачки и "
    "высоту укладки";

// A text the user typed or a file held, in single quotes, with every control character written
// as \xNN: a NUL byte would otherwise end the message early and a line break would forge a line.
std::string Quoted(const std::string& text);
// The picture refused for holding more than `mostBundles` bundles.
std::string PictureTooLarge(std::int64_t mostBundles);

// The window program's own command-line options; any other argument is a bundle size.
inline constexpr const char* WindowUsage = R"(Использование: stowly [ПАЧКА]
Укладон: расчет укладки пачек гофрокартона на поддон.

  ПАЧКА      размер пачки в мм: один аргумент, например 600x400x300 (числа разделяет
             любой текст, кроме цифр), или три аргумента 600 400 300; укладка
             рассчитывается сразу, а ее рисунок кладется в буфер обмена
  --help     показать эту справку и выйти
  --version  показать версию и выйти

Руководство пользователя: guide.docx рядом с программой (F1 в окне), man stowly.
Расчет без окна: stowly-cli --help.
)";

// The line --version prints: the program's name and the version of the build ("stowly 1.0").
std::string VersionLine(const std::string& program);

// Conversion errors, as the error report shows them (it adds the full stop).
std::string NotValidInteger(const std::string& text);
std::string NotValidFloat(const std::string& text);

// A settings file that is there but cannot be read or replaced, and why.
std::string SettingsNotRead(const std::string& path, const std::string& reason);
std::string SettingsNotSaved(const std::string& path, const std::string& reason);
inline constexpr const char* SettingsFileTooLarge = "файл больше 1 МБ";

// The error report: the message followed by a full stop.
std::string ErrorReport(const std::string& message);

} // namespace Texts
