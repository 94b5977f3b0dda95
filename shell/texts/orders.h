#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The order lists: what is wrong with a file as a whole, and with a row of it, in the planner's
// words; each row's problem names its line (the sheet's row) and column (RowProblem).
namespace Texts::Orders {

inline constexpr const char* EmptyFile = "файл пуст";
inline constexpr const char* NotText =
    "это не файл CSV: в нем есть байты, которые не являются текстом UTF-8 (сохраните таблицу "
    "как CSV UTF-8 или откройте сам файл .xlsx)";
inline constexpr const char* NotZip = "это не файл XLSX: он не является zip-пакетом книги";
inline constexpr const char* NoSheet = "в книге нет ни одного листа";
inline constexpr const char* BadSheet = "лист книги не удается прочитать";
inline constexpr const char* SheetTooLarge =
    "на листе книги слишком много ячеек для списка заказов";
inline constexpr const char* TooManyRows =
    "на листе книги больше строк, чем может быть на листе (1048576)";
inline constexpr const char* TooManyStrings =
    "в книге больше текстов, чем может быть в списке заказов (2097152)";
inline constexpr const char* StringsTooLarge =
    "тексты книги занимают больше места, чем может занять список заказов";
inline constexpr const char* PartTooLarge =
    "часть книги после распаковки больше, чем может быть в списке заказов";
inline constexpr const char* CellTooLong =
    "в книге есть текст длиннее, чем вмещает ячейка (32767 знаков)";
inline constexpr const char* NoHeader =
    "нет строки заголовка с названиями столбцов: нужны код (или размеры пачки либо ящика) и "
    "количество";
std::string CannotRead(const std::string& reason);
std::string FileProblem(const std::string& path, const std::string& problem);

// The product import's words for its rows, until it refuses them as a RowProblem too:
// "line 7, column quantity: 'abc': problem".
std::string RowProblem(std::int64_t line, const std::string& column, const std::string& text,
                       const std::string& problem);
std::string RowProblem(std::int64_t line, const std::string& problem);
std::string CellProblem(const std::string& column, const std::string& text,
                        const std::string& problem);
std::string WrongWidth(std::size_t cells, std::size_t headerCells);
// A row's problem in one column whose text cannot be shown: "column Заказчик: problem".
std::string InColumn(const std::string& column, const std::string& problem);
std::string SameColumnTwice(const std::string& first, std::size_t firstIndex,
                            const std::string& second, std::size_t secondIndex);

// What is wrong with a row of an order list, worded by RowProblem::Worded after its line,
// column and cell.
// A row with more or fewer cells than the header: "в строке 2 ячейки, а в заголовке 5".
std::string RowWidth(std::size_t cells, std::size_t headerCells);
inline constexpr const char* UnclosedQuote =
    "кавычка, открытая здесь, не закрыта (кавычку внутри ячейки пишут дважды: \"\")";
std::string UnclosedQuoteInHeader(std::int64_t line);
// A column the header gives no name, by its number counted from 1: "7".
std::string ColumnNumber(std::size_t index);
// Two columns of the header that name the same thing: the list is refused.
std::string ColumnNamedTwice(const std::string& first, std::size_t firstIndex,
                             const std::string& second, std::size_t secondIndex);
// The bundle made from the box has a size no whole number holds.
std::string FromTheBox(const std::string& size);
inline constexpr const char* BundleFromBoxTooLarge =
    "пачка из ящика получается слишком большой для расчета";
inline constexpr const char* NothingToShip = "отгружать нечего: количество должно быть не меньше 1";
inline constexpr const char* DateOutOfRange =
    "такую дату таблица не покажет (нужна дата от 1900-01-01 до 9999-12-31)";
inline constexpr const char* UnknownCode = "такого изделия нет в каталоге";
inline constexpr const char* NoQuantity = "не указано количество";
inline constexpr const char* NotAQuantity = "количество — целое число не меньше 1";
inline constexpr const char* UnknownUnit = "единица — пачки или ящики";
inline constexpr const char* BoxesNeedBox =
    "количество в ящиках требует изделия с размерами ящика и числом ящиков в пачке";
inline constexpr const char* NoProduct = "не указаны ни код изделия, ни размеры пачки или ящика";
inline constexpr const char* UnknownPallet =
    "такого поддона нет: укажите поддон по названию (EUR, EUR 2…) или его размеры, например "
    "1200x800";
inline constexpr const char* ThreeSizes = "нужны длина x ширина x высота, например 600x400x300";
inline constexpr const char* NotWhole = "нужно целое число";
inline constexpr const char* NotANumber = "нужно число";
inline constexpr const char* Negative = "значение не может быть меньше 0";
inline constexpr const char* NoBundleSize =
    "нет размера пачки: нужны длина, ширина и высота больше 0";
// The command line's own option errors.
inline constexpr const char* NeedsOrders = "needs --orders";
inline constexpr const char* OneLoadOnly = "is written for one load, not for an order list";
inline constexpr const char* PatternNeedsConsolidate =
    "is written for the consolidated pallets of an order list, so it needs --consolidate";
inline constexpr const char* FromTheList =
    "the order list gives each row's product and quantity, so it goes without --orders";

// The names an order list's columns go by, compared in lower case with everything but letters
// and digits left out ("Кол-во" is "колво"). A quantity's name may carry its unit after it
// ("Количество, ящики", "quantity (boxes)"); a unit is named by any word starting as below.
inline constexpr const char* CodeNames[] = {"code",         "код",         "артикул", "article",
                                            "product code", "код изделия", "sku"};
inline constexpr const char* QuantityNames[] = {"quantity", "qty", "количество", "кол-во"};
inline constexpr const char* UnitNames[] = {"unit", "единица", "ед. изм.", "ед"};
inline constexpr const char* CustomerNames[] = {"customer", "заказчик", "клиент", "client"};
inline constexpr const char* OrderNames[] = {"order",        "заказ",        "order no",
                                             "order number", "номер заказа", "№ заказа"};
inline constexpr const char* DateNames[] = {"date",        "дата",          "order date",
                                            "дата заказа", "delivery date", "дата отгрузки"};
inline constexpr const char* BundleNames[] = {"bundle",       "пачка",      "bundle size",
                                              "размер пачки", "bundle, mm", "пачка, мм"};
inline constexpr const char* BoxNames[] = {"box",          "ящик",    "box size",
                                           "размер ящика", "box, mm", "ящик, мм"};
inline constexpr const char* ProfileNames[] = {
    "profile", "flute", "flute profile", "профиль", "гофра", "профиль гофры", "Высота гофра, мм"};
inline constexpr const char* PerBundleNames[] = {"per bundle", "boxes per bundle", "в пачке",
                                                 "ящиков в пачке", "Количество в пачке, шт."};
inline constexpr const char* PalletNames[] = {"pallet", "поддон"};
inline constexpr const char* BundleWords[] = {"bundle", "пач"};
inline constexpr const char* BoxWords[] = {"box", "ящ"};

inline constexpr const char* PalletsColumn = "Поддонов";
// The columns that say which order a row is, as the results table and the page head them.
inline constexpr const char* LineColumn = "Строка";
inline constexpr const char* CodeColumn = "Код";
inline constexpr const char* CustomerColumn = "Заказчик";
inline constexpr const char* OrderColumn = "Заказ";
inline constexpr const char* DateColumn = "Дата";
// The pallets of an order beside those of the advisor's better layer: "9 (лучшая: 8)".
std::string PalletsWithBest(std::int64_t pallets, std::int64_t bestPallets);
// The results: the table's columns, one line per order, the floor sheets' order section and
// their summary page.
inline constexpr const char* ResultsColumns[] = {LineColumn,
                                                 CodeColumn,
                                                 CustomerColumn,
                                                 OrderColumn,
                                                 DateColumn,
                                                 "Количество",
                                                 "Единица",
                                                 "Пачек в слое",
                                                 "Слоев",
                                                 "Пачек на поддоне",
                                                 PalletsColumn,
                                                 "Пачек на последнем поддоне",
                                                 "Нетто поддона, кг",
                                                 "Брутто поддона, кг",
                                                 "Нетто заказа, кг",
                                                 "Брутто заказа, кг",
                                                 "Лучшая схема: пачек в слое",
                                                 "Лучшая схема: пачек на поддоне",
                                                 "Отказ"};
// With a vehicle chosen for the list, before the refusal.
inline constexpr const char* VehicleColumns[] = {"Машин", "Поддонов в последней машине"};
inline constexpr const char* ResultsSheet = "Заказы";
inline constexpr const char* BundlesUnit = "пачки";
inline constexpr const char* BoxesUnit = "ящики";
inline constexpr const char* PdfTitle = "Укладон: заказы";
inline constexpr const char* SheetHeading = "Заказ";
inline constexpr const char* SummaryHeading = "Итог";
inline constexpr const char* RefusalsHeading = "Отказы";
// "строка 2: A-1507, ООО «Ромашка», заказ 77, 1000 пачек: 18 слоев по 7, 126 на поддоне,
// поддонов 8, на последнем 118"; the parts the row left empty are left out.
std::string OrderLine(std::int64_t line, const std::string& code, const std::string& customer,
                      const std::string& order, const std::string& quantity, bool boxes,
                      std::int64_t perLayer, std::int64_t layers, std::int64_t perPallet,
                      std::optional<std::int64_t> pallets, std::optional<std::int64_t> last,
                      std::optional<std::int64_t> bestPerLayer);
std::vector<std::string> SheetLines(std::int64_t line, const std::string& code,
                                    const std::string& customer, const std::string& order,
                                    const std::string& date, const std::string& quantity,
                                    bool boxes);
std::string SummaryLine(std::int64_t rows, std::int64_t calculated, std::int64_t refused);
// The consolidated pallets (--consolidate): one line each, its orders bottom to top;
// "сборный поддон 2: ООО «Ромашка», 14.12.2026; строки 5, 2 снизу вверх; высота груза
// 1450 мм; брутто 812 кг" (the gross only when every order's weight is known).
std::string ConsolidatedLine(std::int64_t number, const std::string& customer,
                             const std::string& date, const std::vector<std::int64_t>& lines,
                             std::int64_t heightMm, std::optional<double> grossKg);
// A group past the exact search whose count its lower bound does not meet.
std::string ConsolidatedUnproven(const std::string& customer, const std::string& date,
                                 std::int64_t pallets, std::int64_t lowerBound);
std::string ConsolidatedSummary(std::int64_t separate, std::int64_t consolidated);
// With a vehicle chosen for the list, after the pallets: "Машин: 4 по отдельности, 3 со
// сборными (полные и сборные поддоны заказчика на одну дату едут вместе)".
std::string ConsolidatedVehicles(std::int64_t separate, std::int64_t consolidated);
// The results table of a consolidated list: the column with the consolidated pallet each
// order's last pallet rides on, before the refusal, and the workbook's sheet of those pallets,
// a row for each order on one, bottom to top.
inline constexpr const char* ConsolidatedColumn = "Сборный поддон";
inline constexpr const char* ConsolidatedSheet = "Сборные поддоны";
inline constexpr const char* ConsolidatedColumns[] = {"Сборный поддон",
                                                      "Заказчик",
                                                      "Дата",
                                                      "Снизу",
                                                      "Строка",
                                                      "Заказ",
                                                      "Код",
                                                      "Пачек",
                                                      "Слоев",
                                                      "Пачек в неполном слое",
                                                      "Высота груза, мм",
                                                      "Брутто, кг",
                                                      "Число поддонов"};
// Whether the group's count of consolidated pallets is the least possible.
inline constexpr const char* ConsolidationProven = "наименьшее, доказано";
std::string ConsolidationBestFound(std::int64_t lowerBound);
// The day's totals of the orders calculated: "Итого: 4 заказа, 45 поддонов, нетто 16700 кг,
// брутто 17600 кг, 3 машины". The weights only when some order has them, with how many
// orders they cover when not all ("… брутто 1325 кг (по 1 заказу из 2)"); the vehicles only
// with a vehicle chosen for the list.
std::string TotalsLine(std::int64_t orders, std::int64_t pallets,
                       const std::optional<std::string>& netKg,
                       const std::optional<std::string>& grossKg, std::int64_t weighed,
                       std::optional<std::int64_t> vehicles);
// After the summary line, when the labels of some orders were refused.
std::string LabelsRefusedLine(std::int64_t orders);
// The labels' file when no order of the list has a label: nothing is written.
inline constexpr const char* NoLabels = "no order of the list has a pallet to label, so no file "
                                        "is written";
std::string MoreRefusals(std::size_t more);

// The window's "Заказы…": the list read from a file or pasted from a spreadsheet, calculated
// row by row, its table, sheets and print.
inline constexpr const char* MenuOrders = "Заказы…";
inline constexpr const char* WindowTitle = "Укладон: заказы";
inline constexpr const char* OpenButton = "Открыть…";
inline constexpr const char* PasteButton = "Вставить";
inline constexpr const char* AdviceOption = "Лучшая схема слоя";
inline constexpr const char* ConsolidateOption = "Сборные поддоны";
inline constexpr const char* CancelButton = "Отменить";
inline constexpr const char* SaveTableButton = "Сохранить таблицу…";
inline constexpr const char* SaveSheetsButton = "Листы в PDF…";
inline constexpr const char* PrintButton = "Печать листов…";
inline constexpr const char* LabelsButton = "Этикетки…";
inline constexpr const char* PatternButton = "Схема сборных…";
inline constexpr const char* PatternFilter = "Схема для укладчика CSV (*.csv)";
inline constexpr const char* PatternFile = "схема сборных поддонов.csv";
inline constexpr const char* LabelsFilter = "Этикетки PDF (*.pdf)";
inline constexpr const char* LabelsFile = "этикетки заказов.pdf";
inline constexpr const char* NoLabelsToWrite =
    "Этикетки не сделаны: ни один заказ списка не дает поддона для этикетки.";
// The labels written, but not for every order: each refused order's row and why.
std::string LabelsNotForAll(const std::vector<std::string>& refused);
inline constexpr const char* CloseButton = "Закрыть";
inline constexpr const char* Hint =
    "Откройте список заказов (CSV или XLSX) или скопируйте его строки в таблице вместе со "
    "строкой заголовка и нажмите «Вставить». Строка, выбранная в списке, показывается в окне "
    "расчета.";
inline constexpr const char* OpenFilter =
    "Список заказов (*.csv *.xlsx *.xlsm *.txt);;Все файлы (*)";
inline constexpr const char* TableFilter = "Таблица XLSX (*.xlsx);;Таблица CSV (*.csv)";
inline constexpr const char* SheetsFilter = "Листы PDF (*.pdf)";
inline constexpr const char* TableFile = "заказы.xlsx";
inline constexpr const char* SheetsFile = "листы заказов.pdf";
// The options the window's list applies to every row: the weights and the vehicle, with the
// buttons that change them.
inline constexpr const char* ListWeightsButton = "Масса для списка…";
inline constexpr const char* ListVehicleButton = "Транспорт для списка…";
// "Для всего списка: масса пачки 12 кг, макс. брутто 300 кг; транспорт: Контейнер 20 футов";
// each part only when given, and a line saying so when nothing is.
std::string ListOptionsLine(const std::string& boxGrams, const std::string& bundleKg,
                            const std::string& tareKg, const std::string& maxGrossKg,
                            const std::string& vehicle);

// The progress bar's text, in Qt's form: %v the rows or sheets done, %m all of them.
inline constexpr const char* Calculating = "Расчет: %v из %m";
inline constexpr const char* WritingSheets = "Листы: %v из %m";
inline constexpr const char* NothingToPaste =
    "В буфере обмена нет текста: скопируйте строки списка заказов вместе со строкой заголовка.";
// A pasted table that is no order list, as a file's problem names the file.
std::string PastedProblem(const std::string& problem);
// The summary of a run the planner stopped: the rows done of all the list's.
std::string StoppedLine(std::int64_t rows, std::int64_t calculated, std::int64_t refused,
                        std::int64_t listRows);
std::string CannotWrite(const std::string& path, const std::string& reason);

} // namespace Texts::Orders
