#pragma once

#include "numbers/sscc.h"
#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
// The result lines of the text block as the sheet prints them, their nouns agreeing with their
// numbers ("9 слоев по 3 пачки."); the window and stowly-cli keep their own fixed words.
std::string TotalLine(std::int64_t bundles);
std::string LayersLine(std::int64_t layers, std::int64_t perLayer);
std::string LastPalletLine(std::int64_t bundles);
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
// A consolidated pallet's label: its number, then its orders' last pallets bottom to top,
// "1) Заказ A-1, изделие A-1507: пачек 4 (поддон 2 из 2)", the parts an order leaves empty
// left out, its load's height and the gross weight when known.
std::string ConsolidatedTitle(std::int64_t number);
inline constexpr const char* BottomToTop = "Снизу вверх:";
std::string ConsolidatedPart(std::int64_t position, std::int64_t line, const std::string& order,
                             const std::string& code, std::int64_t bundles, std::int64_t pallet,
                             std::int64_t pallets);
// The side view's name of a part: "3) Заказ A-3", or its line where it has no order.
std::string ConsolidatedShort(std::int64_t position, std::int64_t line, const std::string& order);
// The sheet's word on a part's layers: "4 слоя по 12 пачек", "2 слоя по 10 пачек и 5 пачек
// сверху", "3 пачки в неполном слое".
std::string ConsolidatedLayers(std::int64_t fullLayers, std::int64_t perLayer,
                               std::int64_t partBundles);
// Whether the count of the group's consolidated pallets is the least there can be.
inline constexpr const char* ConsolidatedCountProven = "наименьшее число поддонов (доказано)";
std::string ConsolidatedCountBestFound(std::int64_t lowerBound);
std::string Gross(const std::string& grossKg);

inline constexpr const char* NoOrder =
    "Этикетки не сделаны: не задано количество пачек в заказе, поэтому неизвестно, сколько "
    "поддонов маркировать";
inline constexpr const char* NothingFits = "Этикетки не сделаны: пачка не помещается на поддон";
std::string TooManyPallets(std::int64_t pallets, std::int64_t most);
// "SSCC: (00) 106141411234567897", the QR code's line of the SSCC.
std::string Sscc(const std::string& caption);
// What is wrong with a GS1 company prefix, as the dialog says it beside the field.
std::string PrefixProblem(Gs1PrefixProblem problem);
// A prefix that is none refuses the labels.
std::string NotAPrefix(const std::string& prefix, Gs1PrefixProblem problem);
// The serial numbers of the catalogue's range of a prefix are used up.
std::string SerialsUsedUp(const std::string& prefix, int extension);
// The SSCC's extension digit a catalogue numbers a prefix from (catalogue/serials.h).
std::string NotAnExtension(int extension);
std::string ExtensionTaken(const std::string& prefix, int extension);
std::string NoFreeExtension(const std::string& prefix);
inline constexpr const char* ExtensionField = "Цифра расширения SSCC";
inline constexpr const char* ExtensionDefault = "как закреплена за каталогом";
// Under the field, for a prefix: the digit the catalogue numbers from and the next serial, or
// the digit its first labels will fix; the digits other catalogues use; and a move asked for.
std::string ExtensionFixed(const std::string& prefix, int extension, std::int64_t next);
std::string ExtensionToFix(const std::string& prefix, int extension);
std::string ExtensionsTaken(const std::vector<int>& taken);
std::string ExtensionMove(int from, int to);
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
inline constexpr const char* Gs1PrefixField = "Префикс GS1";
inline constexpr const char* Gs1PrefixPlaceholder = "не задан: штрихкод с кодом поддона";
inline constexpr const char* DialogHint =
    "По одной этикетке на каждый поддон заказа. С префиксом компании GS1 каждый поддон получает "
    "свой код SSCC (штрихкод GS1-128); номера не повторяются. Каждый каталог с одним префиксом "
    "нумерует поддоны своей цифрой расширения: у базы завода и у своих файлов планировщиков "
    "цифры должны быть разными.";
inline constexpr const char* FileFilter = "Этикетки PDF (*.pdf)";
inline constexpr const char* FileStem = "этикетки";

} // namespace Texts::Labels
