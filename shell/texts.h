#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every text the user reads, in one place for the window, the picture and the report.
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

// The headless report's own messages.
namespace Texts::Report {

// The help of the report; the defaults in braces are filled in by Usage.
inline constexpr const char* UsageTemplate = R"(Usage: stowly-cli [OPTIONS] BUNDLE...
Counts the bundles a pallet holds in the two-block arrangement, as the window's "Расчет" does.

  BUNDLE                     the bundle size: one argument such as 600x400x300 (any run of
                             non-digits separates the three numbers) or three arguments 600 400 300;
                             mm unless a unit follows a number (60cmx40cmx30cm, "24 in", 0.6m:
                             mm, cm, dm, m, in or ", rounded to whole mm)
  --pallet LxW               pallet length and width, mm            (default {pallet})
  --max-height MM            maximum stacking height, mm            (default {max-height})
  --height-without-pallet    the maximum height does not include the pallet (default: it does)
  --overhang LxW             maximum overhang along the length and along the width, mm (default 0x0)
  --bundles N                bundles in the order
  --box LxWxH                derive the bundle from a box size, as "Расчет пачки" does
                             (BUNDLE is then not given)
  --profile TEXT             flute profile, ending in the board thickness, or the flutes alone
                             (B, C, E, BC, BE) for the listed profile  (default "{profile}")
  --per-bundle N             boxes per bundle
  --boxes N                  boxes in the order (with --per-bundle, gives the bundles in the order)
  --settings FILE            take the pallet, overhang, colour, profile, count and text-option
                             inputs from a settings file of the window's format; options given on
                             the command line win
  --color COLOUR             colour of pallet and bundles: a name such as silver, red or clRed,
                             #RRGGBB, "$" and eight hex digits (00BBGGRR), or a decimal number
                             (default {colour})
  --png FILE                 write the picture as PNG
  --svg FILE                 write the picture as SVG
  --size WxH                 picture size in pixels (default {size}, the window's picture); the
                             scene is fitted to W x (H - {band})
  --no-text                  leave the text block off the picture
  --json                     print the results as one JSON object instead of text, as described
                             by docs/report.schema.json
  --advice                   add the layer advisor's lines after the result lines (with --json:
                             "bestLayer" with its placements [x, y, along x, along y], listed
                             when there are at most 262144 ("placementsListed"), "timedOut" and
                             "searchSkipped" when the search stopped short or was left out, and
                             "overhangAdvice", "incomplete" when a search behind it stopped short;
                             the JSON always has "twoBlockLayer", its placements in the same form
                             from the footprint's corner, listed up to 100000)
  --best-png FILE            write the picture of the load with the advisor's best layer as PNG
  --best-svg FILE            the same as SVG
  --svg-visible-only         the SVG gets only the polygons that can be seen (the same picture,
                             fewer polygons) instead of every polygon of every bundle
  --pdf FILE                 write the one-page A4 report: inputs, results, picture, layer plans
  --plan-svg FILE            write the plan of one layer (top view, millimetres) as SVG
  --plan-png FILE            the same as PNG (1200 x 1200 pixels at most, or --size)
  --best-plan-svg FILE       the plan of the advisor's best layer as SVG
  --best-plan-png FILE       the same as PNG
  --alternate                the plans show the mirrored layer for alternating layers beside it;
                             the pattern mirrors its even layers
  --pallet NAME              a standard or own pallet by name instead of LxW, without spaces and in
                             any case (EUR, EUR2, ind1200); its tare counts unless
                             --pallet-weight is given
  --list-pallets             list the pallets --pallet knows (with --settings, the own ones too)
  --box-weight G             weight of one box, g (with --per-bundle, gives the bundle's)
  --bundle-weight KG         weight of one bundle, kg
  --pallet-weight KG         tare of the empty pallet, kg              (default 25)
  --max-gross KG             maximum weight of a loaded pallet, kg: fewer layers when a full
                             stack would weigh more
  --pattern-csv FILE         write the palletiser's pattern: every bundle of every layer of a
                             full pallet in placing order, one CSV row each (columns in the guide)
  --pattern-json FILE        the same as JSON, as described by docs/pattern.schema.json
  --pattern-origin ORIGIN    the pattern's x and y at each bundle's corner or centre
                             (default corner)
  --pattern-layer LAYER      two-block, or best: the advisor's best layer where it holds more
                             than two blocks (default two-block)
  --labels FILE              write a PDF of pallet labels, one per pallet of the order (needs
                             --bundles, or --boxes with --box)
  --label-size SIZE          the page of one label: A6, A5 or 100x150 mm   (default A6)
  --order TEXT               the order's number on the labels and in their pallet code (Latin
                             letters, digits, spaces and punctuation, at most 20)
  --customer TEXT            the customer on the labels, or of the product --save-product stores
  --product-code TEXT        the product's code on the labels
  --product-name TEXT        the product's name on the labels
  --truck NAME               plan the vehicles the order takes: a vehicle by name or key, without
                             spaces and in any case (trailer, mega, swap, 20ft, 40ft, 40hc, or an
                             own one); the lines follow the weights, "trucks" in the JSON
  --truck LxWxH              a vehicle by its inner length, width and height in mm, taken at
                             exactly those sizes, with an optional payload in kg after a colon
                             (13600x2480x2700:24000)
  --stack N                  1 or 2: whether loaded pallets may stand two high (default 1); a
                             second tier stands only where two fit under the inner height
  --side-loading             the vehicle is loaded from the side: any arrangement of the pallets
                             on its floor, not only rows through the doors
  --list-trucks              list the vehicles --truck knows (with --settings, the own ones too)
  --truck-plan-svg FILE      write the vehicle plan (top view, millimetres) as SVG
  --truck-plan-png FILE      the same as PNG (1200 x 1200 pixels at most, or --size)
  --catalogue FILE           the product catalogue, an SQLite file
                             (default $XDG_DATA_HOME/stowly/catalogue.sqlite)
  --product CODE             take the inputs from the catalogue's product; the options given beside
                             it replace what it holds
  --save-product CODE        store the inputs given as the product CODE (replacing one of that
                             code), then report as usual
  --name TEXT                the name of the product --save-product stores
  --list-products            list the catalogue's products, one a line: code, name, customer, sizes
  --import-products FILE     add the products of a CSV file (columns in the guide), all or none
  --export-products FILE     write the catalogue's products as a CSV file
  --orders FILE              calculate every order of an order list, CSV or XLSX (columns in the
                             guide): a line per order and a summary, or with --json one object as
                             described by docs/orders.schema.json; the options apply to every
                             row, and --pdf writes a floor sheet per order, then a summary page;
                             with --truck each order's vehicles, with --labels every order's
                             pallet labels in one PDF; exit status 2 when any row was refused
  --csv FILE                 with --orders, write the results table as CSV
  --xlsx FILE                with --orders, write the results table as XLSX
  -h, --help                 show this help
  --version                  show the version

Exit status: 0 done, 1 no bundle size to calculate, 2 an input or usage error.
)";

// The defaults the help names, as the calculation and the picture have them.
struct UsageDefaults {
    std::string PalletLength, PalletWidth, MaxHeight, FluteProfile, Colour;
    int PictureWidth = 0, PictureHeight = 0, TextBand = 0;
};

// The help of the report with its defaults.
std::string Usage(const UsageDefaults& defaults);

inline constexpr const char* NoBundleSize = "no bundle size: give a length, width and height "
                                            "other than 0 (see --help)";

// An option's mistake: the option and its value (an empty one as ''), then what is wrong with
// it. Every option error reads "stowly-cli: --option value: problem".
std::string OptionError(const std::string& option, const std::string& value,
                        const std::string& problem);
// A mistake of the option itself: "--option: problem".
std::string OptionError(const std::string& option, const std::string& problem);
inline constexpr const char* Negative = "must not be negative";
inline constexpr const char* NotAtLeastOne = "must be at least 1";
inline constexpr const char* BothSizes = "give both sizes, length x width, such as 1200x800";
inline constexpr const char* BoxesAndBundles = "give either --boxes or --bundles, not both";
inline constexpr const char* OnlyWithBox = "counts boxes, so it needs --box instead of a bundle "
                                           "size";
inline constexpr const char* UnknownColour =
    "unknown colour: give a name such as silver or clRed, #RRGGBB, $00BBGGRR or a number";
inline constexpr const char* NoThickness =
    "the profile has no thickness: end it with the board thickness in mm, such as \"C - 3.7\"";
inline constexpr const char* NegativeThickness =
    "the profile's thickness is negative: put a space after the sign, such as \"B - 3.1\"";
inline constexpr const char* NoBundleHeight =
    "the bundle height is not set: give --per-bundle with --box";
inline constexpr const char* BundleAndBox = "give either a bundle size or --box, not both";
inline constexpr const char* MissingValue = "needs a value";
inline constexpr const char* UnknownOption = "unknown option (see --help)";
inline constexpr const char* TooManySizes = "too many bundle size arguments";
inline constexpr const char* BadPictureSize = "the picture size must be W x H, at least 1 x 1 "
                                              "and at most 20000 x 20000";
inline constexpr const char* NoSettingsFile = "no such file";
inline constexpr const char* CannotWrite = "cannot write ";
inline constexpr const char* NotAWeight = "must be a weight, a number of at least 0";
inline constexpr const char* NotAWeightLimit = "must be a weight limit, a number above 0";
inline constexpr const char* BoxAndBundleWeight =
    "give either --box-weight or --bundle-weight, not both";
inline constexpr const char* UnknownPallet = "no such pallet (see --list-pallets)";
inline constexpr const char* UnknownTruck =
    "no such vehicle (see --list-trucks); or give its inner sizes, such as 13600x2480x2700";
inline constexpr const char* TruckSizes =
    "give the inner length x width x height in mm, such as 13600x2480x2700, and optionally "
    "the payload in kg after a colon (:24000)";
inline constexpr const char* TruckSizeRange = "each size must be above 0 and at most 200000 mm";
inline constexpr const char* TruckPayload = "the payload after the colon must be a weight above 0";
inline constexpr const char* StackTiers = "give 1 or 2 tiers";
inline constexpr const char* NeedsTruck = "needs --truck";
inline constexpr const char* StandardOutput = "standard output";
inline constexpr const char* UnknownOrigin = "the origin is corner or centre";
inline constexpr const char* UnknownLayer = "the layer is two-block or best";
inline constexpr const char* UnknownLabelSize = "the label size is A6, A5 or 100x150";
inline constexpr const char* OnlyWithPattern =
    "shapes the pattern, so it needs --pattern-csv or --pattern-json";
inline constexpr const char* OnlyWithLabels = "goes on the labels, so it needs --labels";
inline constexpr const char* OnlyWithLabelsOrProduct =
    "goes on the labels or with a product saved, so it needs --labels or --save-product";
inline constexpr const char* OnlyWithSaveProduct = "names the product saved, so it needs "
                                                   "--save-product";
inline constexpr const char* LabelsNeedOrder =
    "a label per pallet of the order needs the order: give --bundles, or --boxes with --box";

} // namespace Texts::Report

// The product catalogue's messages, as the report prints them after "stowly-cli: ". Each names
// the file, so a planner with two catalogues knows which one answered.
namespace Texts::Catalogue {

std::string NotOpened(const std::string& path, const std::string& reason);
inline constexpr const char* Locked =
    "in use by another program that keeps it locked; try again when it has finished";
inline constexpr const char* ReadOnly = "the file is read-only, so nothing can be saved in it";
inline constexpr const char* Damaged =
    "damaged or not a database; it is left as it is (restore a copy or choose another file)";
inline constexpr const char* NotACatalogue =
    "a database, but not a product catalogue; it is left as it is";
inline constexpr const char* Newer = "made by a newer version of the program; it is left as it is";
inline constexpr const char* NoFile = "no such file";
inline constexpr const char* NotAFile = "not a regular file (a folder, a pipe or a device)";
inline constexpr const char* NoFolder = "its folder cannot be made";
inline constexpr const char* DiskFull = "the disk is full, so nothing was saved";
inline constexpr const char* CannotOpen =
    "the file or its folder cannot be opened (no permission, or the folder is not there)";
inline constexpr const char* DiskError = "the disk could not be read or written";
// A failure of the database the catalogue has no words of its own for: what was being done and
// the database's reason.
std::string Failed(const std::string& step, const std::string& reason);
// A product the catalogue does not hold.
std::string UnknownProduct(const std::string& code);
inline constexpr const char* EmptyCode = "a product needs a code";
inline constexpr const char* NoSizes =
    "a product needs the bundle sizes, or the box sizes with the boxes per bundle";
inline constexpr const char* NoProfile =
    "a product with a box needs its flute profile, such as B - 3.1";
inline constexpr const char* UnknownPallet = "no such pallet (see --list-pallets)";
// The product CSV: a row the import refuses (the file's line), and the file as a whole.
std::string ImportRow(std::int64_t line, const std::string& problem);
inline constexpr const char* ImportNoCode = "the header has no column code";
inline constexpr const char* NotAFlag = "give 1 or 0";
inline constexpr const char* NotAColour = "give a colour as #RRGGBB";
inline constexpr const char* ImportRefused = "nothing was imported";
std::string ImportDuplicate(const std::string& code);
std::string Imported(std::int64_t products);
// A line of --list-products: the code, name and customer, then the bundle or the box sizes.
std::string ListLine(const std::string& code, const std::string& name, const std::string& customer,
                     bool box, const std::string& length, const std::string& width,
                     const std::string& height);

} // namespace Texts::Catalogue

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

// The result lines beside the picture and in its text block. Sizes arrive as the fields or the
// number format give them.
namespace Texts::Result {

std::string Total(std::int64_t bundles);
std::string Layers(std::int64_t layers, std::int64_t perLayer);
inline constexpr const char* BundleOffPallet = "Пачка не помещается на поддон.";
std::string Overhangs(std::int64_t alongLength, std::int64_t alongWidth);
std::string Pallets(std::int64_t pallets);
inline constexpr const char* PalletsUndetermined = "Количество поддонов: не определено";
std::string PalletSize(const std::string& length, const std::string& width);
std::string LoadedHeight(const std::string& height);
std::string BundleSize(const std::string& length, const std::string& width);
std::string LastPallet(std::int64_t bundles);

} // namespace Texts::Result

// The layer advisor's block, menu item and button.
namespace Texts::Advice {

inline constexpr const char* ShowBestLayer = "Показать лучшую схему слоя";
inline constexpr const char* ShowBestButton = "Лучшая схема";

// The advice block while the advisor works, which takes up to a few tenths of a second.
inline constexpr const char* Searching = "Ищу лучшую схему слоя…";
inline constexpr const char* NotWholeMillimetres =
    "Совет по схеме слоя: размеры пачки должны быть целыми миллиметрами.";
inline constexpr const char* NoLayerFits = "Пачка не помещается на поддон ни в одной схеме слоя.";
std::string BetterLayer(std::int64_t count, std::int64_t twoBlockCount);
inline constexpr const char* BetterLayerOptimal =
    "Больше пачек в слое не уложить: схема оптимальна.";
std::string BetterLayerNotProven(std::int64_t upperBound);
// The load with the better layer; the pallets an order fills when there is an order.
std::string BetterLayerTotal(std::int64_t total, std::optional<std::int64_t> pallets);
// A layer with more bundles that the weight limit leaves with no more a pallet.
std::string BetterLayerDoesNotHelp(std::int64_t count, std::int64_t twoBlockCount,
                                   std::int64_t total, std::int64_t twoBlockTotal);
std::string TwoBlocksOptimal(std::int64_t count);
std::string NoBetterLayer(std::int64_t count, std::int64_t upperBound);
// The search spent its work budget; the clock's variant: the safety net stopped it first, on a
// machine too slow or too busy for the budget.
inline constexpr const char* SearchStopped = "Поиск схемы остановлен: исчерпан лимит перебора.";
inline constexpr const char* SearchStoppedByClock = "Поиск схемы остановлен по времени.";
std::string MoreOverhangAlongLength(std::int64_t extraMm, std::int64_t count);
std::string MoreOverhangAlongWidth(std::int64_t extraMm, std::int64_t count);
inline constexpr const char* OverhangAdviceIncomplete =
    "Совет по свесам неполный: поиск остановлен.";
inline constexpr const char* OverhangAdviceStoppedByClock =
    "Совет по свесам неполный: поиск остановлен по времени.";

} // namespace Texts::Advice

// The floor sheet: the layer plan, the PDF report, printing and saving the picture.
namespace Texts::Sheet {

// Window
inline constexpr const char* SaveReport = "Сохранить отчёт (PDF)…";
inline constexpr const char* Print = "Печать…";
inline constexpr const char* SavePicture = "Сохранить рисунок…";
inline constexpr const char* ShowPlan = "План слоя";
inline constexpr const char* Alternate = "Слои чередуются";
inline constexpr const char* PdfFilter = "Отчёт PDF (*.pdf)";
inline constexpr const char* PictureFilter = "Рисунок PNG (*.png);;Рисунок SVG (*.svg)";
// The names the save dialogs offer: the stem, a space and the bundle size ("укладка 410x310x100").
inline constexpr const char* LoadFileStem = "укладка";
inline constexpr const char* PlanFileStem = "план слоя";
// A report, print, picture or plan asked for while the fields differ from the results shown.
inline constexpr const char* ResultsOutdated =
    "Данные изменены после расчета: отчёт, печать, рисунок и план слоя делаются только по "
    "результатам, которые видны в окне. Нажмите «Расчет».";
inline constexpr const char* CannotWriteFile = "Не удалось записать файл ";
inline constexpr const char* PrintFailed = "Печать не удалась";
inline constexpr const char* NoPlan = "Плана слоя нет: пачка не помещается на поддон";

// The layer plan
inline constexpr const char* TwoBlockTitle = "План слоя: схема двух блоков";
inline constexpr const char* BestTitle = "План слоя: лучшая схема";
inline constexpr const char* OddLayers = "Слои 1, 3, 5…";
inline constexpr const char* EvenLayers = "Слои 2, 4, 6… (зеркально)";
inline constexpr const char* MirrorSame =
    "Отражения и поворот слоя ставят каждую пачку на пачку под ней: слои не перевязываются.";
inline constexpr const char* Lengthwise = "вдоль поддона";
inline constexpr const char* Turned = "поперек (повернута)";
inline constexpr const char* OverhangPrefix = "свес ";
inline constexpr const char* InsetPrefix = "отступ ";
inline constexpr const char* TooManyBundles = "Слишком много пачек в слое, чтобы показать каждую";
std::string BundleLegend(const std::string& length, const std::string& width);
std::string PlanCaption(std::int64_t perLayer, std::int64_t layers, std::int64_t total);
std::string BestBeatsTwoBlocks(std::int64_t best, std::int64_t twoBlocks);

// The report page
inline constexpr const char* ReportTitle = "Укладон: расчет укладки";
inline constexpr const char* InputsHeading = "Исходные данные";
inline constexpr const char* ResultHeading = "Результат";
inline constexpr const char* BestResultHeading = "Результат: лучшая схема слоя";
std::string OuterSizeLine(const std::string& length, const std::string& width,
                          const std::string& height);
std::string BoxesPerPalletLine(std::int64_t boxes);
std::string BoxesOnLastPalletLine(std::int64_t boxes);
std::string PalletPresetLine(const std::string& name);
std::string TareLine(const std::string& kg);
std::string MaxGrossLine(const std::string& kg);
std::string BoxesInOrderLine(const std::string& boxes);
inline constexpr const char* AdviceHeading = "Совет по схеме слоя";
std::string BoxLine(const std::string& length, const std::string& width, const std::string& height,
                    const std::string& profile, const std::string& perBundle);
std::string BundleLine(const std::string& length, const std::string& width,
                       const std::string& height);
std::string PalletLine(const std::string& length, const std::string& width);
std::string MaxHeightLine(const std::string& height, bool includesPallet);
std::string MaxOverhangLine(const std::string& alongLength, const std::string& alongWidth);
std::string OrderLine(const std::string& bundles);

} // namespace Texts::Sheet

// Pallet presets and weights: the menu items, the two dialogs and the weight lines.
namespace Texts::Weights {

inline constexpr const char* MenuPallet = "Поддон";
inline constexpr const char* MenuOwnPallets = "Свои поддоны…";
inline constexpr const char* MenuWeights = "Масса…";

// The "Масса" dialog.
inline constexpr const char* WeightsTitle = "Масса";
inline constexpr const char* BoxGrams = "Масса ящика, г";
inline constexpr const char* BundleKg = "Масса пачки, кг";
inline constexpr const char* TareKg = "Масса поддона, кг";
inline constexpr const char* MaxGrossKg = "Макс. масса поддона с грузом, кг";
inline constexpr const char* WeightsHint =
    "Укажите массу ящика или массу пачки. Без максимальной массы число слоев не ограничено.";

// The "Свои поддоны" dialog.
inline constexpr const char* OwnPalletsTitle = "Свои поддоны";
inline constexpr const char* PalletName = "Название";
inline constexpr const char* PalletLength = "Длина, мм";
inline constexpr const char* PalletWidth = "Ширина, мм";
inline constexpr const char* AddPallet = "Добавить";
inline constexpr const char* RemovePallet = "Удалить";
inline constexpr const char* OwnPalletsHint =
    "Поддоны хранятся в stowly.ini рядом с программой, если этот файл есть.";
inline constexpr const char* EmptyPalletName = "Введите название поддона.";
inline constexpr const char* BadPalletSize = "Длина и ширина поддона должны быть числами больше 0.";
std::string PalletNameTaken(const std::string& name);

// A menu item: the name, then the size.
std::string PalletItem(const std::string& name, const std::string& length,
                       const std::string& width);

// A line of the own pallets' list: the menu item and the tare.
std::string OwnPalletItem(const std::string& item, const std::string& tareKg);

// Input errors, naming the field.
std::string NotAWeight(const std::string& field, const std::string& text);
std::string NotAWeightLimit(const std::string& field, const std::string& text);
std::string BundleTooHeavy(const std::string& grossKg, const std::string& maxGrossKg);

// The weight lines after the result lines.
inline constexpr const char* BundleWeightUnknown =
    "Масса пачки не определена: укажите количество в пачке";
std::string BundleLine(const std::string& kg);
std::string LayersCutLine(const std::string& maxGrossKg);
inline constexpr const char* FullPallet = "Полный поддон";
inline constexpr const char* LastPallet = "Последний поддон";
inline constexpr const char* WholeOrder = "Весь заказ";
inline constexpr const char* Net = "нетто";
inline constexpr const char* Gross = "брутто";
inline constexpr const char* Kg = "кг";
// "Полный поддон: нетто 360 кг, брутто 385 кг"
std::string RowLine(const std::string& label, const std::string& netKg, const std::string& grossKg);

} // namespace Texts::Weights

// The palletiser's pattern of a full pallet.
namespace Texts::Pattern {

inline constexpr const char* NothingFits =
    "Схема для укладчика не записана: пачка не помещается на поддон";
std::string TooManyBundles(std::int64_t bundles, std::int64_t most);

// The window's "Схема для укладчика…" and its small dialog.
inline constexpr const char* MenuPattern = "Схема для укладчика…";
inline constexpr const char* DialogTitle = "Схема для укладчика";
inline constexpr const char* OriginHeading = "Координаты x и y пачки отсчитываются";
inline constexpr const char* OriginCorner = "от угла пачки";
inline constexpr const char* OriginCentre = "от центра пачки";
inline constexpr const char* DialogHint =
    "Формат — по расширению имени файла: CSV или JSON. Слои — как в окне: лучшая схема, если "
    "она показана, зеркальные слои — если включено «Слои чередуются».";
inline constexpr const char* FileFilter = "Схема CSV (*.csv);;Схема JSON (*.json)";
inline constexpr const char* FileStem = "схема";

} // namespace Texts::Pattern

// The pallet labels: what a label says and why none were made.
namespace Texts::Labels {

inline constexpr const char* DocumentTitle = "Этикетки поддонов";
std::string PalletOf(std::int64_t number, std::int64_t count); // "Поддон 3 из 12"
std::string Product(const std::string& codeAndName);
std::string Customer(const std::string& customer);
std::string Order(const std::string& order);
std::string Bundles(std::int64_t bundles);
std::string Boxes(std::int64_t boxes);
std::string Weight(const std::string& netKg, const std::string& grossKg);
std::string Height(const std::string& heightMm);
std::string Date(const std::string& date);
std::string PalletCode(const std::string& code);

inline constexpr const char* NoOrder =
    "Этикетки не сделаны: не задано количество пачек в заказе, поэтому неизвестно, сколько "
    "поддонов маркировать";
inline constexpr const char* NothingFits = "Этикетки не сделаны: пачка не помещается на поддон";
std::string TooManyPallets(std::int64_t pallets, std::int64_t most);
inline constexpr const char* OrderNotForBarcode =
    "Этикетки не сделаны: номер заказа входит в штрихкод поддона, поэтому в нем допустимы только "
    "латинские буквы, цифры, пробел и знаки препинания";
std::string OrderTooLong(std::size_t most);
inline constexpr const char* TooMuchForQr =
    "Этикетки не сделаны: данные этикетки не помещаются в QR-код, сократите названия";

// The window's "Этикетки…" and its dialog.
inline constexpr const char* MenuLabels = "Этикетки…";
inline constexpr const char* DialogTitle = "Этикетки поддонов";
inline constexpr const char* OrderField = "Заказ";
inline constexpr const char* CustomerField = "Заказчик";
inline constexpr const char* ProductCodeField = "Код изделия";
inline constexpr const char* ProductNameField = "Изделие";
inline constexpr const char* SizeField = "Размер этикетки";
inline constexpr const char* SizeA6 = "A6 (105 x 148 мм)";
inline constexpr const char* SizeA5 = "A5 (148 x 210 мм)";
inline constexpr const char* SizeThermal = "100 x 150 мм (термопринтер)";
inline constexpr const char* SaveButton = "Сохранить PDF…";
inline constexpr const char* PrintButton = "Печать…";
inline constexpr const char* DialogHint =
    "По одной этикетке на каждый поддон заказа. Номер заказа входит в штрихкод: латинские "
    "буквы, цифры и знаки препинания.";
inline constexpr const char* FileFilter = "Этикетки PDF (*.pdf)";
inline constexpr const char* FileStem = "этикетки";

} // namespace Texts::Labels

// Shipping: the vehicles an order takes and how the pallets stand in them.
namespace Texts::Vehicles {

inline constexpr const char* Heading = "Транспорт";
// The loaded pallets as the vehicle plan counts them: "1 поддон", "2 поддона", "5 поддонов".
std::string Pallets(std::int64_t count);
// "Машина: Полуприцеп 13,6 м, внутри 13600 x 2480 x 2700 мм, грузоподъемность 24000 кг"; the
// payload left out when none is known.
std::string VehicleLine(const std::string& name, const std::string& length,
                        const std::string& width, const std::string& height,
                        const std::optional<std::string>& payloadKg);
// The footprint the plan stands on the floor, and its loaded height.
std::string PalletLine(std::int64_t length, std::int64_t width, const std::string& height);
// "На полу: 33 поддона: 11 рядов вдоль по 3"; the rows in loading order, groups of one kind.
struct RowGroup {
    bool Crosswise = false;
    std::int64_t Rows = 0, PalletsPerRow = 0;
};
std::string FloorLine(std::int64_t pallets, const std::vector<RowGroup>& groups);
// A floor loaded from the side: any arrangement, proven or not.
std::string SideFloorLine(std::int64_t pallets, bool proven, std::int64_t upperBound);
// The rows of a rear-loaded floor against an arrangement loaded from the side.
std::string SideWouldTake(std::int64_t pallets);
inline constexpr const char* OneTier = "Ярусов: 1";
inline constexpr const char* TwoTiers = "Ярусов: 2";
std::string SecondTierRefused(const std::string& loadedHeight, const std::string& innerHeight);
std::string PerVehicleLine(std::int64_t pallets, const char* limit);
inline constexpr const char* LimitFloor = "предел: пол";
inline constexpr const char* LimitHeight = "предел: высота";
inline constexpr const char* LimitPayload = "предел: грузоподъемность";
std::string PayloadLine(const std::string& grossKg, std::int64_t pallets);
inline constexpr const char* PayloadNotChecked =
    "Грузоподъемность не проверена: масса поддона не задана";
// "Машин: 3 (последняя: 12 поддонов)"
std::string VehiclesLine(std::int64_t vehicles, std::int64_t palletsOnLast);

// Why a vehicle takes no pallet: no figure is given then.
std::string PalletOffFloor(const std::string& name, std::int64_t length, std::int64_t width,
                           std::int64_t floorLength, std::int64_t floorWidth);
std::string PalletTooTall(const std::string& name, const std::string& loadedHeight,
                          const std::string& innerHeight);
std::string PalletTooHeavy(const std::string& name, const std::string& grossKg,
                           const std::string& payloadKg);
inline constexpr const char* EmptyPallet =
    "На поддон не помещается ни одной пачки: машины не рассчитаны";
std::string BadVehicle(const std::string& name);

// A line of --list-trucks: the key, the name, the inner sizes, the payload and the clearance.
std::string ListItem(const std::string& key, const std::string& name, const std::string& length,
                     const std::string& width, const std::string& height,
                     const std::optional<std::string>& payloadKg, std::int32_t clearance);

// The window's "Транспорт…" dialog.
inline constexpr const char* MenuShipping = "Транспорт…";
inline constexpr const char* DialogTitle = "Транспорт";
inline constexpr const char* VehicleLabel = "Машина";
inline constexpr const char* NoVehicle = "Не рассчитывать";
inline constexpr const char* BySizes = "Свой кузов по размерам";
inline constexpr const char* SizesLabel = "Кузов Д x Ш x В, мм[:кг]";
inline constexpr const char* SizesExample = "13600x2480x2700:24000";
inline constexpr const char* TwoTiersOption = "Поддоны в два яруса, если позволяет высота";
inline constexpr const char* SideLoadingOption = "Загрузка сбоку (тент открыт): любая расстановка";
inline constexpr const char* DialogHint =
    "Свои машины хранятся в stowly.ini рядом с программой (раздел MYTRUCKS).";
inline constexpr const char* SizesMissing = "Введите размеры кузова, например 13600x2480x2700.";
inline constexpr const char* SizesUnread =
    "Размеры кузова — три числа через x, в миллиметрах: длина, ширина и высота; после двоеточия "
    "можно указать грузоподъемность в килограммах.";
inline constexpr const char* SizesOutOfRange =
    "Каждый размер кузова должен быть больше 0 и не больше 200000 мм.";
inline constexpr const char* PayloadUnread =
    "Грузоподъемность после двоеточия должна быть больше 0.";
// A vehicle kept in the settings that is no longer there: the figures stand, the vehicles not.
std::string VehicleUnknown(const std::string& text);
// The window's heading of the vehicle figures: "Транспорт: Полуприцеп 13,6 м".
std::string ShortHeading(const std::string& name);
// An item of the dialog's list: the name and the inner sizes.
std::string ChoiceItem(const std::string& name, const std::string& length, const std::string& width,
                       const std::string& height);

// The vehicle plan's picture.
std::string PlanTitle(const std::string& name);
inline constexpr const char* FrontWall = "передняя стенка";
inline constexpr const char* Doors = "двери";
inline constexpr const char* LengthwiseLegend = "поддон вдоль машины";
inline constexpr const char* CrosswiseLegend = "поддон поперек (повернут)";
inline constexpr const char* TooManyPallets = "Слишком много поддонов, чтобы показать каждый";
std::string PlanCaption(std::int64_t floorPallets, std::int32_t tiers, std::int64_t perVehicle);

} // namespace Texts::Vehicles

// The window's product catalogue: "Изделия…", its list and the form of one product.
namespace Texts::Products {

inline constexpr const char* MenuProducts = "Изделия…";
inline constexpr const char* DialogTitle = "Изделия";
inline constexpr const char* SearchLabel = "Поиск";
inline constexpr const char* SearchHint = "код, название или заказчик";

// The list's columns; the first three name the form's fields too.
inline constexpr const char* Code = "Код";
inline constexpr const char* Name = "Название";
inline constexpr const char* Customer = "Заказчик";
inline constexpr const char* Size = "Размер, мм";
inline constexpr const char* Pallet = "Поддон";
inline constexpr const char* HeightColumn = "Высота, мм";
inline constexpr const char* WeightColumn = "Масса";
// The cells: "ящик 400×300×200", "пачка 410×310×100", "EUR 2, 1200×1000", "1800 без поддона",
// "ящик 350 г".
std::string BoxSize(const std::string& length, const std::string& width, const std::string& height);
std::string BundleSize(const std::string& length, const std::string& width,
                       const std::string& height);
std::string PalletSize(const std::string& name, const std::string& length,
                       const std::string& width);
std::string Height(const std::string& height, bool includesPallet);
std::string Weight(const std::string& boxGrams, const std::string& bundleKg);

inline constexpr const char* Choose = "Выбрать";
inline constexpr const char* Add = "Добавить…";
inline constexpr const char* Edit = "Изменить…";
inline constexpr const char* Remove = "Удалить";
inline constexpr const char* SaveCurrent = "Сохранить как изделие…";
inline constexpr const char* Close = "Закрыть";
// Under the list: how many it shows, and where the catalogue lives.
std::string Count(std::int64_t shown, bool searched);
inline constexpr const char* Empty =
    "Каталог пуст: добавьте изделие или сохраните данные окна кнопкой «Сохранить как изделие…».";
std::string File(const std::string& path);
std::string RemoveQuestion(const std::string& code, const std::string& name);
std::string ReplaceQuestion(const std::string& code);

// The form of one product.
inline constexpr const char* NewTitle = "Новое изделие";
inline constexpr const char* EditTitle = "Изделие";
inline constexpr const char* SaveCurrentTitle = "Сохранить как изделие";
inline constexpr const char* ProductGroup = "Изделие";
inline constexpr const char* BundleGroup = "Пачка";
inline constexpr const char* BoxGroup = "Ящик (вместо размеров пачки)";
inline constexpr const char* WeightGroup = "Масса (ящика или пачки)";
inline constexpr const char* PalletGroup = "Поддон";
inline constexpr const char* StackGroup = "Укладка";
inline constexpr const char* PalletName = "Название поддона";
inline constexpr const char* FormHint =
    "Изделие рассчитывается так же, как те же данные, введенные в окне; код — единственный в "
    "каталоге.";

} // namespace Texts::Products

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
