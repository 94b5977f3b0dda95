#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The product catalogue's messages, in the window and as the report prints them after
// "stowly-cli: ", and what the form and the import say is wrong with a product. A message about
// the file names it, so a planner with two catalogues knows which one answered.
namespace Texts::Catalogue {

std::string NotOpened(const std::string& path, const std::string& reason);
inline constexpr const char* Locked =
    "открыт другой программой, которая его заперла; повторите, когда она закончит";
inline constexpr const char* ReadOnly = "файл только для чтения, сохранить в нем ничего нельзя";
inline constexpr const char* Damaged = "поврежден или не является базой данных; файл оставлен как "
                                       "есть (восстановите копию или выберите другой файл)";
inline constexpr const char* NotACatalogue =
    "это база данных, но не каталог изделий; файл оставлен как есть";
inline constexpr const char* Newer = "создан более новой версией программы; файл оставлен как есть";
inline constexpr const char* NoFile = "такого файла нет";
inline constexpr const char* NotAFile = "это не обычный файл (папка, канал или устройство)";
inline constexpr const char* NoFolder = "не удается создать его папку";
inline constexpr const char* DiskFull = "диск заполнен, ничего не сохранено";
inline constexpr const char* CannotOpen =
    "не удается открыть файл или его папку (нет прав, или папки нет)";
inline constexpr const char* DiskError = "ошибка чтения или записи диска";
// A failure of the database the catalogue has no words of its own for: what was being done and
// the database's reason.
std::string Failed(const std::string& step, const std::string& reason);
// A product saved from the form while another planner saved or removed it since the form read
// it: nothing is saved, and the planner opens it again to see the other's change.
std::string Conflict(const std::string& code);
// A PostgreSQL catalogue whose server does not answer or refuses the connection, with the
// driver's reason.
std::string Unreachable(const std::string& reason);

// Why a copy of one catalogue into another left a product or a serial counter out.
inline constexpr const char* SkippedSame = "такое же изделие уже есть в базе";
inline constexpr const char* SkippedOther =
    "в базе уже есть другое изделие с этим кодом; оставлено изделие базы";
inline constexpr const char* SkippedNotAPrefix = "это не префикс GS1; счетчик не перенесен";

// A catalogue's name (--catalogue, --database, the settings) that names neither a SQLite file
// nor a PostgreSQL database, and why.
std::string BadDatabaseName(const std::string& text, const std::string& why);
inline constexpr const char* EmptyDatabaseName = "имя пустое";
inline constexpr const char* NoDatabase = "не названа база данных (…/ИМЯ или dbname=ИМЯ)";
inline constexpr const char* BadPort = "порт должен быть целым числом от 1 до 65535";
inline constexpr const char* BadHost = "адрес сервера записан неверно";
inline constexpr const char* BadPercent = "неверная последовательность %XX";
inline constexpr const char* NotAKeyword = "ожидалось ключ=значение";
inline constexpr const char* UnclosedValue = "кавычка значения не закрыта";
std::string UnknownKeyword(const std::string& key);

// A product the catalogue does not hold.
std::string UnknownProduct(const std::string& code);

// What keeps a product from being calculated, said beside the form's field or the import's
// column it concerns.
inline constexpr const char* NeedsCode = "у изделия должен быть код";
inline constexpr const char* NeedsSizes =
    "нужны размеры пачки или размеры ящика с количеством в пачке";
inline constexpr const char* NeedsBoxSizes = "нужны длина, ширина и высота ящика";
inline constexpr const char* NeedsProfile = "для ящика нужна высота гофра, например B - 3.1";
// A profile whose text gives no board thickness makes a bundle 0 mm high.
inline constexpr const char* NoThickness =
    "не дает толщины гофрокартона; нужна высота гофра, например B - 3.1";
inline constexpr const char* NeedsPerBundle = "для ящика нужно количество ящиков в пачке";
inline constexpr const char* NotWhole = "не целое число";
inline constexpr const char* NotANumber = "не число";
inline constexpr const char* NotAWeight = "масса должна быть числом не меньше 0";
inline constexpr const char* NotAbove0 = "должно быть больше 0";
inline constexpr const char* Negative = "не может быть меньше 0";
inline constexpr const char* BoxWeightWithoutBox =
    "масса ящика бывает только у изделия с ящиком; для пачки укажите массу пачки";
inline constexpr const char* UnknownPallet =
    "такого поддона нет ни среди стандартных, ни среди своих";
inline constexpr const char* OffPallet = "пачка не помещается на поддон";
// A failure of the calculation itself, with its report.
std::string WillNotCalculate(const std::string& report);

// The product CSV: a row the import refuses, and the file as a whole.
inline constexpr const char* ImportNoCode = "в заголовке нет столбца code";
inline constexpr const char* NotAFlag = "нужно 1 или 0";
inline constexpr const char* NotAColour = "нужен цвет в виде #RRGGBB";
inline constexpr const char* CodeTwice = "этот код уже есть в файле выше";
inline constexpr const char* UnclosedQuote =
    "открытая здесь кавычка не закрыта (кавычка внутри ячейки пишется дважды: \"\")";
std::string WrongWidth(std::size_t cells, std::size_t headerCells);
inline constexpr const char* ImportRefused = "nothing was imported";
std::string FileTooLarge(std::size_t megabytes);
// A copy that would bring a second catalogue numbering a prefix's SSCCs from this one's digit.
std::string RangeClash(const std::string& prefix, int extension);
// --save-product with a product that would not calculate: what is wrong, as the form and the
// import say it, the field at fault where one is, and the product not saved.
std::string SaveRefused(const std::string& code, const std::string& column,
                        const std::optional<std::string>& text, const std::string& what);
std::string Imported(std::int64_t products);
// A line of --list-products: the code, name and customer, then the bundle or the box sizes.
std::string ListLine(const std::string& code, const std::string& name, const std::string& customer,
                     bool box, const std::string& length, const std::string& width,
                     const std::string& height);

} // namespace Texts::Catalogue
