/*
 * Builds the order lists' messages and result lines from counts, codes and texts the caller has
 * already formatted. Russian plurals go through CountWith with the form tables below, and row and
 * column numbers are turned to text here. The English variants (RowProblem, CellProblem, InColumn,
 * WrongWidth, SameColumnTwice) serve the product import and the command line, and their Russian
 * counterparts serve the window and the sheets. No function keeps state.
 */
#include "shell/texts/orders.h"
#include "shell/plural.h"
#include "shell/texts.h"

#include "numbers/numbertext.h"

#include <cmath>

namespace Texts::Orders {

namespace {

// Each table lists the forms in the order that suits counts like 1, 2 and 5: "1 ячейка", "2
// ячейки", "5 ячеек".
const PluralForms Cells = {"ячейка", "ячейки", "ячеек"};
const PluralForms Orders = {"заказ", "заказа", "заказов"};
// After "по": "по 1 заказу", "по 2 заказам", "по 5 заказам".
const PluralForms OrdersAfterBy = {"заказу", "заказам", "заказам"};
const PluralForms Pallets = {"поддон", "поддона", "поддонов"};
// After "кроме": "кроме 1 заказа", "кроме 2 заказов".
const PluralForms OrdersGenitive = {"заказа", "заказов", "заказов"};
const PluralForms Vehicles = {"машина", "машины", "машин"};

} // namespace

// An empty argument means the option is not set for the list. The weights are joined by commas,
// and the vehicle follows after "; " only when some weight came before it. For example, bundleKg
// "12" and vehicle "Фура" give "Для всего списка: масса пачки 12 кг; транспорт: Фура".
std::string ListOptionsLine(const std::string& boxGrams, const std::string& bundleKg,
                            const std::string& tareKg, const std::string& maxGrossKg,
                            const std::string& vehicle) {
    std::vector<std::string> weights;
    if (!boxGrams.empty())
        weights.push_back("масса ящика " + boxGrams + " г");
    if (!bundleKg.empty())
        weights.push_back("масса пачки " + bundleKg + " кг");
    if (!tareKg.empty())
        weights.push_back("масса поддона " + tareKg + " кг");
    if (!maxGrossKg.empty())
        weights.push_back("макс. брутто " + maxGrossKg + " кг");
    if (weights.empty() && vehicle.empty())
        return "Масса и транспорт для всего списка не заданы: строки считаются по своим данным "
               "и изделиям";
    std::string line = "Для всего списка: ";
    for (std::size_t k = 0; k < weights.size(); ++k)
        line += (k > 0 ? ", " : "") + weights[k];
    if (!vehicle.empty())
        line += (weights.empty() ? "" : "; ") + std::string("транспорт: ") + vehicle;
    return line;
}

std::string CannotRead(const std::string& reason) {
    return "файл не удается прочитать: " + reason;
}

std::string FileProblem(const std::string& path, const std::string& problem) {
    return Quoted(path) + ": " + problem;
}

std::string RowProblem(std::int64_t line, const std::string& column, const std::string& text,
                       const std::string& problem) {
    return "line " + std::to_string(line) + ", " + CellProblem(column, text, problem);
}

std::string RowProblem(std::int64_t line, const std::string& problem) {
    return "line " + std::to_string(line) + ": " + problem;
}

std::string CellProblem(const std::string& column, const std::string& text,
                        const std::string& problem) {
    return "column " + column + ": " + Quoted(text) + ": " + problem;
}

std::string UnclosedQuoteInHeader(std::int64_t line) {
    return "строка " + std::to_string(line) +
           ": кавычка, открытая в заголовке, не закрыта (кавычку внутри ячейки пишут дважды: "
           "\"\")";
}

std::string FromTheBox(const std::string& size) {
    return "пачка из ящика получается размером " + size + " мм — слишком большой для расчета";
}

// Turns a 0-based index into the 1-based number a planner counts by, so index 6 gives "7".
std::string ColumnNumber(std::size_t index) {
    return std::to_string(index + 1);
}

std::string InColumn(const std::string& column, const std::string& problem) {
    return "column " + column + ": " + problem;
}

// Both positions are shown 1-based, and each name keeps the header's own spelling.
// ColumnNamedTwice below words the same refusal in Russian.
std::string SameColumnTwice(const std::string& first, std::size_t firstIndex,
                            const std::string& second, std::size_t secondIndex) {
    return "the header names one column twice: column " + std::to_string(firstIndex + 1) + " " +
           Quoted(first) + " and column " + std::to_string(secondIndex + 1) + " " + Quoted(second) +
           "; keep one of them";
}

std::string ColumnNamedTwice(const std::string& first, std::size_t firstIndex,
                             const std::string& second, std::size_t secondIndex) {
    return "в заголовке один столбец назван дважды: столбец " + std::to_string(firstIndex + 1) +
           " " + Quoted(first) + " и столбец " + std::to_string(secondIndex + 1) + " " +
           Quoted(second) + "; оставьте один из них";
}

namespace {

// Abbreviates the unit after the quantity, which is written exactly as the caller formatted it.
std::string QuantityText(const std::string& quantity, bool boxes) {
    return quantity + (boxes ? " ящ." : " пач.");
}

} // namespace

std::string OrderLine(std::int64_t line, const std::string& code, const std::string& customer,
                      const std::string& order, const std::string& quantity, bool boxes,
                      std::int64_t perLayer, std::int64_t layers, std::int64_t perPallet,
                      std::optional<std::int64_t> pallets, std::optional<std::int64_t> last,
                      std::optional<std::int64_t> bestPerLayer) {
    // The row's number always comes first, even when the row names no product, customer or order.
    std::string text = "строка " + std::to_string(line) + ":";
    std::string names;
    // The empty parts are skipped. The first present part gets a leading space and the others are
    // separated by commas, so code "A-1507", no customer and order "77" give " A-1507, заказ 77".
    // The quantity then follows after a space when nothing was named, and after a comma otherwise.
    for (const std::string& part :
         {code, customer, order.empty() ? std::string() : "заказ " + order})
        if (!part.empty())
            names += (names.empty() ? " " : ", ") + part;
    text += names + (names.empty() ? " " : ", ") + QuantityText(quantity, boxes) + ": " +
            std::to_string(layers) + " сл. по " + std::to_string(perLayer) + ", " +
            std::to_string(perPallet) + " пач. на поддоне";
    if (pallets)
        text += ", поддонов " + std::to_string(*pallets);
    if (last)
        text += ", на последнем " + std::to_string(*last);
    if (bestPerLayer)
        text += "; лучшая схема: " + std::to_string(*bestPerLayer) + " в слое";
    return text;
}

// One line per fact for the floor sheet's order section. The row number and the quantity are
// always written, and the code, customer, order and date only when the row gives them.
std::vector<std::string> SheetLines(std::int64_t line, const std::string& code,
                                    const std::string& customer, const std::string& order,
                                    const std::string& date, const std::string& quantity,
                                    bool boxes) {
    std::vector<std::string> lines = {"Строка списка: " + std::to_string(line)};
    if (!code.empty())
        lines.push_back("Изделие: " + code);
    if (!customer.empty())
        lines.push_back("Заказчик: " + customer);
    if (!order.empty())
        lines.push_back("Заказ: " + order);
    if (!date.empty())
        lines.push_back("Дата: " + date);
    lines.push_back("Количество: " + QuantityText(quantity, boxes));
    return lines;
}

std::string SummaryLine(std::int64_t rows, std::int64_t calculated, std::int64_t refused) {
    return "строк " + std::to_string(rows) + ", рассчитано " + std::to_string(calculated) +
           ", отказов " + std::to_string(refused);
}

std::string TotalsLine(std::int64_t orders, std::int64_t pallets,
                       const std::optional<std::string>& netKg,
                       const std::optional<std::string>& grossKg, std::int64_t weighed,
                       std::optional<std::int64_t> vehicles) {
    // The weights are shown only when both net and gross are given.
    std::string line = "Итого: " + CountWith(orders, Orders) + ", " + CountWith(pallets, Pallets);
    if (netKg && grossKg) {
        line += ", нетто " + *netKg + " кг, брутто " + *grossKg + " кг";
        // When fewer orders than all were weighed, the note says whose weight the totals cover.
        // For example, 1 of 2 orders gives " (по 1 заказу из 2)".
        if (weighed < orders)
            line +=
                " (по " + CountWith(weighed, OrdersAfterBy) + " из " + std::to_string(orders) + ")";
    }
    if (vehicles)
        line += ", " + CountWith(*vehicles, Vehicles);
    return line;
}

std::string PalletsWithBest(std::int64_t pallets, std::int64_t bestPallets) {
    return std::to_string(pallets) + " (лучшая: " + std::to_string(bestPallets) + ")";
}

// The heading counts the refused orders in the genitive ("кроме 2 заказов:"), and each refused
// row's text then follows on its own line.
std::string LabelsNotForAll(const std::vector<std::string>& refused) {
    std::string text = "Этикетки записаны, кроме " +
                       CountWith(static_cast<std::int64_t>(refused.size()), OrdersGenitive) + ":";
    for (const std::string& line : refused)
        text += "\n" + line;
    return text;
}

std::string LabelsRefusedLine(std::int64_t orders) {
    return "этикетки не сделаны для заказов: " + std::to_string(orders);
}

std::string PastedProblem(const std::string& problem) {
    return "Вставленный текст: " + problem;
}

// Reuses SummaryLine, so a stopped run reads like a finished one and then adds how many rows the
// whole list holds.
std::string StoppedLine(std::int64_t rows, std::int64_t calculated, std::int64_t refused,
                        std::int64_t listRows) {
    return SummaryLine(rows, calculated, refused) + "; расчет остановлен, строк в списке " +
           std::to_string(listRows);
}

// The sheet's prefix is joined directly to the path, which is not quoted here, unlike FileProblem.
std::string CannotWrite(const std::string& path, const std::string& reason) {
    return Texts::Sheet::CannotWriteFile + path + ": " + reason;
}

std::string MoreRefusals(std::size_t more) {
    return "…и еще " + std::to_string(more) + " (все — в таблице результатов)";
}

std::string WrongWidth(std::size_t cells, std::size_t headerCells) {
    return std::to_string(cells) + " cells where the header has " + std::to_string(headerCells);
}

// Uses the plural forms for the row's cells: 2 cells give "в строке 2 ячейки", and 5 give "5
// ячеек". The header's count is written as a bare number.
std::string RowWidth(std::size_t cells, std::size_t headerCells) {
    return "в строке " + CountWith(static_cast<std::int64_t>(cells), Cells) + ", а в заголовке " +
           std::to_string(headerCells);
}

std::string ConsolidatedLine(std::int64_t number, const std::string& customer,
                             const std::string& date, const std::vector<std::int64_t>& lines,
                             std::int64_t heightMm, std::optional<double> grossKg) {
    std::string text = "сборный поддон " + std::to_string(number) + ": " + customer;
    if (!date.empty())
        text += ", " + date;
    // The word agrees with the number of rows. The order "снизу вверх" is noted only when there
    // are several rows to order.
    text += lines.size() == 1 ? "; строка " : "; строки ";
    for (std::size_t k = 0; k < lines.size(); ++k)
        text += (k > 0 ? ", " : "") + std::to_string(lines[k]);
    if (lines.size() > 1)
        text += " снизу вверх";
    text += "; высота груза " + std::to_string(heightMm) + " мм";
    if (grossKg)
        text += "; брутто " + FormatGeneral(std::round(*grossKg * 10) / 10, ',') + " кг";
    return text;
}

std::string ConsolidatedUnproven(const std::string& customer, const std::string& date,
                                 std::int64_t pallets, std::int64_t lowerBound) {
    // The date and its comma are left out when the group has no date.
    return customer + (date.empty() ? "" : ", " + date) + ": сборных поддонов " +
           std::to_string(pallets) + ", нижняя граница " + std::to_string(lowerBound) +
           " (что меньше нельзя, не доказано)";
}

std::string ConsolidatedSummary(std::int64_t separate, std::int64_t consolidated) {
    return "Поддонов: " + std::to_string(separate) + " по отдельности, " +
           std::to_string(consolidated) + " со сборными";
}

std::string ConsolidatedVehicles(std::int64_t separate, std::int64_t consolidated) {
    return "Машин: " + std::to_string(separate) + " по отдельности, " +
           std::to_string(consolidated) +
           " со сборными (полные и сборные поддоны заказчика на одну дату едут вместе)";
}

std::string ConsolidationBestFound(std::int64_t lowerBound) {
    return "лучшее найденное, нижняя граница " + std::to_string(lowerBound);
}

} // namespace Texts::Orders
