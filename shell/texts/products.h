#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
// The products file stowly-cli's --import-products and the server take, all of it or nothing.
inline constexpr const char* Import = "Загрузить из CSV…";
inline constexpr const char* ImportFilter = "Изделия CSV (*.csv *.txt);;Все файлы (*)";
// The file's rows that keep it out, each as the import words it.
std::string ImportRefused(const std::vector<std::string>& rows);
std::string Imported(std::int64_t products);
inline constexpr const char* Close = "Закрыть";
// Under the list: how many it shows, and where the catalogue lives.
std::string Count(std::int64_t shown, bool searched);
inline constexpr const char* Empty =
    "Каталог пуст: добавьте изделие или сохраните данные окна кнопкой «Сохранить как изделие…».";
std::string File(const std::string& path);
std::string Database(const std::string& shown);
// Where the catalogue is: empty for the planner's own file, or a database named as the command
// lines name it.
inline constexpr const char* CatalogueLabel = "Каталог";
inline constexpr const char* CatalogueHint =
    "свой файл; или путь, sqlite:ПУТЬ, postgresql://ПОЛЬЗОВАТЕЛЬ@СЕРВЕР:ПОРТ/БАЗА, host=ПАПКА "
    "dbname=БАЗА";
inline constexpr const char* OpenCatalogue = "Открыть";
inline constexpr const char* OwnCatalogue = "Свой файл";
// Another catalogue that could not be opened: the catalogue's own words, and the one still used.
std::string NotSwitched(const std::string& problem, const std::string& kept);
// The catalogue chosen that cannot be read just now: the list is empty until it can.
std::string NotRead(const std::string& problem);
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
// What keeps the product from being stored, said under the form: the field's label, its text
// when worth repeating, and what is wrong ("Длина ящика, мм: '40a0': не целое число"); without
// a field, what is wrong alone, as a sentence.
std::string FieldProblem(const std::string& label, const std::optional<std::string>& text,
                         const std::string& what);
inline constexpr const char* FormHint =
    "Изделие рассчитывается так же, как те же данные, введенные в окне; код — единственный в "
    "каталоге.";

} // namespace Texts::Products
