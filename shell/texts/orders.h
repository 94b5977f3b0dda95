#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The order lists: what is wrong with a file as a whole, and with a row of it, in the report's
// words; each row's problem names its line (the sheet's row) and column.
namespace Texts::Orders {

inline constexpr const char* EmptyFile = "the file is empty";
inline constexpr const char* NotText =
    "not a CSV file: it holds bytes that are not UTF-8 text (save the sheet as CSV UTF-8, or give "
    "the .xlsx itself)";
inline constexpr const char* NotZip = "not an XLSX file: it is not a zip package of a workbook";
inline constexpr const char* NoSheet = "the workbook has no sheet";
inline constexpr const char* BadSheet = "the workbook's sheet cannot be read";
inline constexpr const char* SheetTooLarge =
    "the workbook's sheet holds too many cells to be a list of orders";
inline constexpr const char* TooManyRows =
    "the workbook's sheet holds more rows than a sheet can (1048576)";
inline constexpr const char* TooManyStrings =
    "the workbook holds more texts than a list of orders can (2097152)";
inline constexpr const char* NoHeader =
    "no header row names the columns: it needs code/код, or the bundle or box sizes, and "
    "quantity/количество";
std::string CannotRead(const std::string& reason);
std::string FileProblem(const std::string& path, const std::string& problem);
// A row's problem: "line 7, column quantity: 'abc': problem".
std::string RowProblem(std::int64_t line, const std::string& column, const std::string& text,
                       const std::string& problem);
// A problem of the row as a whole.
std::string RowProblem(std::int64_t line, const std::string& problem);
std::string CellProblem(const std::string& column, const std::string& text,
                        const std::string& problem);
std::string WrongWidth(std::size_t cells, std::size_t headerCells);
inline constexpr const char* UnclosedQuote =
    "a quote opened here is never closed (a quote inside a cell is written twice: \"\")";
std::string UnclosedQuoteInHeader(std::int64_t line);
// A column the header gives no name: "column 7", counted from 1.
std::string ColumnNumber(std::size_t index);
// A row's problem in one column whose text cannot be shown: "column Заказчик: problem".
std::string InColumn(const std::string& column, const std::string& problem);
// Two columns of the header that name the same thing: the list is refused.
std::string SameColumnTwice(const std::string& first, std::size_t firstIndex,
                            const std::string& second, std::size_t secondIndex);
// A size of the bundle made from the box that the reader refuses.
std::string FromTheBox(const std::string& problem);
inline constexpr const char* NothingToShip = "no bundles to ship: the quantity must be at least 1";
inline constexpr const char* DateOutOfRange =
    "not a date a spreadsheet can show (from 1900-01-01 to 9999-12-31)";
inline constexpr const char* UnknownCode = "no such product in the catalogue";
inline constexpr const char* NoQuantity = "no quantity";
inline constexpr const char* NotAQuantity = "not a whole number of at least 1";
inline constexpr const char* UnknownUnit = "the unit is bundles/пачки or boxes/ящики";
inline constexpr const char* BoxesNeedBox =
    "a quantity in boxes needs a product with a box and its boxes per bundle";
inline constexpr const char* NoProduct =
    "neither a product code nor the bundle or box sizes are given";
inline constexpr const char* NoCatalogue = "a code needs the catalogue, which cannot be opened";
inline constexpr const char* UnknownPallet = "no such pallet";
inline constexpr const char* NeedsOrders = "needs --orders";
inline constexpr const char* OneLoadOnly = "is written for one load, not for an order list";
inline constexpr const char* FromTheList =
    "the order list gives each row's product and quantity, so it goes without --orders";
inline constexpr const char* ThreeSizes = "give length x width x height, such as 600x400x300";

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

// The results: the table's columns, one line per order, the floor sheets' order section and
// their summary page.
inline constexpr const char* ResultsColumns[] = {"Строка",
                                                 "Код",
                                                 "Заказчик",
                                                 "Заказ",
                                                 "Дата",
                                                 "Количество",
                                                 "Единица",
                                                 "Пачек в слое",
                                                 "Слоев",
                                                 "Пачек на поддоне",
                                                 "Поддонов",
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
inline constexpr const char* CancelButton = "Отменить";
inline constexpr const char* SaveTableButton = "Сохранить таблицу…";
inline constexpr const char* SaveSheetsButton = "Листы в PDF…";
inline constexpr const char* PrintButton = "Печать листов…";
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
