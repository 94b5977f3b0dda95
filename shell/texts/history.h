#pragma once

#include <string>

// The plant's order history: every order of every list the server calculated, searched by
// customer, order and date. The server's refusals of a search and the page's words for it.
namespace Texts::History {

// A search's parameters that do not read, each named by the parameter.
inline std::string BadDate(const std::string& parameter, const std::string& value) {
    return parameter + ": «" + value +
           "» — не дата; нужна дата в виде ГГГГ-ММ-ДД, например 2026-12-14.";
}
inline constexpr const char* DatesReversed = "to: дата конца поиска раньше даты начала (from).";
inline constexpr const char* BadAfter =
    "after: это не значение next страницы истории; начните поиск сначала.";

// The page's section.
inline constexpr const char* Heading = "История заказов";
inline constexpr const char* Customer = "Заказчик";
inline constexpr const char* Order = "Заказ";
inline constexpr const char* From = "С даты";
inline constexpr const char* To = "По дату";
inline constexpr const char* Find = "Найти";
inline constexpr const char* More = "Ещё";
inline constexpr const char* None = "Заказы не найдены";
inline constexpr const char* Date = "Дата";
inline constexpr const char* Code = "Код";
inline constexpr const char* Quantity = "Количество";
inline constexpr const char* Bundles = "Пачек";
inline constexpr const char* Pallets = "Поддонов";
inline constexpr const char* List = "Список";
inline constexpr const char* Problem = "Отказ";
inline constexpr const char* InBoxes = "ящ.";
inline constexpr const char* InBundles = "пач.";
// "Найдено заказов: 12, из них с отказом: 1; поддонов: 34": the server's totals of the search.
inline constexpr const char* Totals =
    "Найдено заказов: {orders}, из них с отказом: {refused}; поддонов: {pallets}";

} // namespace Texts::History
