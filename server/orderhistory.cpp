/*
 * Writes and reads the order history table. KeepHistory joins each order of a run's JSON with what
 * the list said of that line and inserts one row per order. KeepEarlierHistory finds done lists
 * without rows and rebuilds their rows from the stored upload. SearchHistory totals what a search
 * matches and returns one page, newest first, with a cursor (CursorText, CursorFrom) to resume
 * after it. Every query uses positional placeholders, so the conditions and their values must
 * always be appended in step.
 */
#include "server/orderhistory.h"

#include "catalogue/searchfold.h"

#include "server/orderlistupload.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QVariant OptionalText(const std::optional<std::string>& text) {
    // A null QVariant typed as a string binds as SQL NULL rather than as an empty text.
    return text ? QVariant(Text(*text)) : QVariant(QMetaType(QMetaType::QString));
}

// The day a list was sent on, as the plant's clock reads it (the lists keep UTC).
QString SentDay(const QString& sentAt) {
    // Stored UTC is moved to local time before the day is taken, so "2026-12-14T23:30:00Z" at
    // UTC+1 gives 2026-12-15; a text that does not parse falls back to its first ten characters.
    const QDateTime when = QDateTime::fromString(sentAt, Qt::ISODateWithMs);
    return when.isValid() ? when.toLocalTime().date().toString(Qt::ISODate) : sentAt.left(10);
}

// Only integer JSON numbers count: 3.0 or "3" give none.
std::optional<std::int64_t> Whole(const nlohmann::json& value) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

// A non-object, a missing member and a JSON null all give nullptr.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

QVariant Number(const std::optional<std::int64_t>& value) {
    return value ? QVariant::fromValue<qlonglong>(*value)
                 : QVariant(QMetaType(QMetaType::LongLong));
}

// The search's conditions, without where a page starts, and their values in order.
struct Conditions {
    QStringList Sql;
    QVariantList Values;
};

// Customer and Order are matched with LIKE against the searchable *_key columns, using the pattern
// ContainsPattern makes, with backslash as the escape. From and To compare texts, which order
// correctly because days are YYYY-MM-DD.
Conditions Matching(const HistorySearch& search) {
    Conditions where;
    if (!search.Customer.empty()) {
        where.Sql << "h.customer_key LIKE ? ESCAPE '\\'";
        where.Values << ContainsPattern(search.Customer);
    }
    if (!search.Order.empty()) {
        where.Sql << "h.order_key LIKE ? ESCAPE '\\'";
        where.Values << ContainsPattern(search.Order);
    }
    if (search.From) {
        where.Sql << "h.day >= ?";
        where.Values << Text(*search.From);
    }
    if (search.To) {
        where.Sql << "h.day <= ?";
        where.Values << Text(*search.To);
    }
    return where;
}

QString Where(const QStringList& conditions) {
    // The leading space lets the result follow the FROM clause directly; no conditions gives an
    // empty text.
    return conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ");
}

} // namespace

void KeepHistory(const StoreConnection& connection, const std::string& listId,
                 const std::string& ordersJson, const std::vector<OrderRow>& rows) {
    QSqlQuery sent = connection.Run("SELECT sent_at FROM order_lists WHERE id = ?", {Text(listId)});
    if (!sent.next())
        throw OrderListStoreError("order list " + listId + " is not in the database");
    const QString sentAt = sent.value(0).toString();
    const QString sentDay = SentDay(sentAt);
    // Rows are keyed by line; two rows with one line leave the later one.
    std::map<std::int64_t, const OrderRow*> rowOf;
    for (const OrderRow& row : rows)
        rowOf[row.Line] = &row;

    // Parsing without exceptions gives a discarded value for unreadable JSON, which is then
    // reported as OrderListStoreError.
    const nlohmann::json answer = nlohmann::json::parse(ordersJson, nullptr, false);
    if (answer.is_discarded() || !answer.contains("orders") || !answer["orders"].is_array())
        throw OrderListStoreError("the orders' JSON of list " + listId + " does not read");
    QSqlQuery insert = connection.Query();
    // A row that conflicts with one already kept is skipped rather than failing the transaction.
    if (!insert.prepare("INSERT INTO order_history (list_id, line, sent_at, day, order_number, "
                        "order_key, customer, customer_key, order_date, code, quantity, unit, "
                        "pallets, bundles, gross_kg, problem) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                        // Two servers starting at once may both fill in an earlier list.
                        "ON CONFLICT DO NOTHING"))
        throw OrderListStoreError(insert.lastError().text().toStdString());
    // An order whose line is not among the rows is kept with the list's fields empty.
    const OrderRow unknown;
    for (const nlohmann::json& order : answer["orders"]) {
        const std::optional<std::int64_t> line = Whole(order.value("line", nlohmann::json()));
        // Orders without an integer line keep no row.
        if (!line)
            continue;
        const auto found = rowOf.find(*line);
        const OrderRow& row = found == rowOf.end() ? unknown : *found->second;
        const std::optional<std::string> iso = IsoDate(row.Date);
        // The order's date is kept as ISO when it reads as one, as written otherwise, and NULL
        // when the list gave none.
        const std::optional<std::string> date = iso                ? iso
                                                : row.Date.empty() ? std::nullopt
                                                                   : std::optional(row.Date);
        std::optional<std::int64_t> pallets, bundles;
        std::optional<double> gross;
        std::optional<std::string> problem;
        // With a report, the order's pallets, bundles and gross kilograms are taken and any error
        // is ignored; only without one does an error text become the problem.
        if (const nlohmann::json* report = Member(order, "report")) {
            if (const nlohmann::json* counts = Member(*report, "order")) {
                pallets = Whole(counts->value("pallets", nlohmann::json()));
                bundles = Whole(counts->value("bundles", nlohmann::json()));
            }
            if (const nlohmann::json* weights = Member(*report, "weights"))
                if (const nlohmann::json* all = Member(*weights, "order"))
                    if (const nlohmann::json* kg = Member(*all, "grossKg"); kg && kg->is_number())
                        gross = kg->get<double>();
        } else if (const nlohmann::json* error = Member(order, "error");
                   error && error->is_string()) {
            problem = error->get<std::string>();
        }
        // These values follow the INSERT's column order. The day is the order's ISO date, or else
        // the list's sending day. The key columns hold SearchFolded forms for the LIKE search.
        const QVariantList values = {Text(listId),
                                     QVariant::fromValue<qlonglong>(*line),
                                     sentAt,
                                     iso ? Text(*iso) : sentDay,
                                     Text(row.Order),
                                     SearchFolded(row.Order),
                                     Text(row.Customer),
                                     SearchFolded(row.Customer),
                                     OptionalText(date),
                                     Text(row.Code),
                                     Text(row.Quantity),
                                     QString(row.Boxes ? "boxes" : "bundles"),
                                     Number(pallets),
                                     Number(bundles),
                                     gross ? QVariant(*gross)
                                           : QVariant(QMetaType(QMetaType::Double)),
                                     OptionalText(problem)};
        for (const QVariant& value : values)
            insert.addBindValue(value);
        if (!insert.exec())
            throw OrderListStoreError(insert.lastError().text().toStdString());
    }
}

namespace {

// A CatalogueError from reading the name becomes OrderListStoreError.
StoreConnection ConnectionTo(const std::string& databasePath, const char* use) {
    DatabaseName name;
    try {
        name = ParseDatabaseName(databasePath);
    } catch (const CatalogueError& error) {
        throw OrderListStoreError(error.what());
    }
    return StoreConnection(name, use);
}

} // namespace

std::vector<OrderRow> HistoryRows(const OrderList& list) {
    std::vector<OrderRow> rows;
    rows.reserve(list.Size());
    for (std::size_t k = 0; k < list.Size(); ++k)
        rows.push_back(list.Row(k));
    return rows;
}

std::int64_t KeepEarlierHistory(const std::string& databasePath) {
    const StoreConnection connection = ConnectionTo(databasePath, "order-history");
    std::vector<std::string> lists;
    {
        // Ids are gathered and this query is closed before any list is read, so only one list's
        // upload and JSON are held at a time.
        QSqlQuery without = connection.Run(
            "SELECT l.id FROM order_lists l WHERE l.state = 'done' AND l.orders_json IS NOT NULL "
            "AND NOT EXISTS (SELECT 1 FROM order_history h WHERE h.list_id = l.id)");
        while (without.next())
            lists.push_back(without.value(0).toString().toStdString());
    }
    std::int64_t kept = 0;
    for (const std::string& id : lists) {
        // One list's file and answer in memory at a time.
        QSqlQuery list = connection.Run(
            "SELECT kind, upload, orders_json FROM order_lists WHERE id = ?", {Text(id)});
        // A list removed since the ids were gathered is skipped.
        if (!list.next())
            continue;
        const QByteArray upload = list.value(1).toByteArray();
        const QByteArray json = list.value(2).toByteArray();
        std::vector<OrderRow> rows;
        try {
            // The rows come from reading the stored upload again as the kind it was stored as.
            rows = HistoryRows(OrderList(
                UploadTable(list.value(0).toString().toStdString(), upload.toStdString())));
        } catch (const std::exception&) {
            // The list was run from these very bytes; one that no longer reads keeps no history
            // rather than a wrong one.
            continue;
        }
        // Each list is kept in a transaction of its own; the count is of lists, not orders.
        connection.Atomically([&] { KeepHistory(connection, id, json.toStdString(), rows); });
        ++kept;
    }
    return kept;
}

std::optional<std::string> IsoDate(const std::string& written) {
    // Month and day may have one or two digits. In the day-first form, \2 requires both separators
    // to be the same, so "14.12/2026" reads as no date; "4/1/26" gives 2026-01-04.
    static const QRegularExpression iso(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)");
    static const QRegularExpression dayFirst(R"(^(\d{1,2})([./])(\d{1,2})\2(\d{4}|\d{2})$)");
    const QString text = Text(written).trimmed();
    int year = 0, month = 0, day = 0;
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else if (const QRegularExpressionMatch m = dayFirst.match(text); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        year = m.captured(4).toInt();
        // "14.12.26": this century's, as every list of the plant's means it.
        if (m.captured(4).size() == 2)
            year += 2000;
    } else {
        return std::nullopt;
    }
    // QDate refuses days that do not exist, so "31.02.2026" or month 13 gives none.
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date.toString(Qt::ISODate).toStdString();
}

std::string CursorText(const HistoryCursor& cursor) {
    // The four fields are joined with "|", as UTF-8, in unpadded base64url; CursorFrom splits on
    // the same "|".
    const QByteArray joined = (Text(cursor.Day) + "|" + Text(cursor.SentAt) + "|" +
                               Text(cursor.ListId) + "|" + QString::number(cursor.Line))
                                  .toUtf8();
    return joined.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

std::optional<HistoryCursor> CursorFrom(const std::string& text) {
    // Texts over 200 characters are refused before decoding.
    if (text.empty() || text.size() > 200)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(text),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // Only the form CursorText writes is accepted: a day, a time of 10 to 40 ISO characters, a
    // 24-digit hex list id and a line of up to 15 digits.
    static const QRegularExpression form(
        R"(^(\d{4}-\d{2}-\d{2})\|([0-9T:.Z+-]{10,40})\|([0-9a-f]{24})\|(\d{1,15})$)");
    const QRegularExpressionMatch m = form.match(QString::fromUtf8(*decoded));
    if (!m.hasMatch())
        return std::nullopt;
    return HistoryCursor{m.captured(1).toStdString(), m.captured(2).toStdString(),
                         m.captured(3).toStdString(), m.captured(4).toLongLong()};
}

HistoryPage SearchHistory(const std::string& databasePath, const HistorySearch& search) {
    const StoreConnection connection = ConnectionTo(databasePath, "order-history");
    const Conditions matching = Matching(search);
    HistoryPage page;
    // The totals of everything matched: the page's question ("how many pallets?") at once.
    QSqlQuery totals = connection.Run("SELECT COUNT(*), COUNT(h.problem), SUM(h.pallets) "
                                      "FROM order_history h" +
                                          Where(matching.Sql),
                                      matching.Values);
    if (totals.next()) {
        page.Orders = totals.value(0).toLongLong();
        page.Refused = totals.value(1).toLongLong();
        page.Pallets = totals.value(2).toLongLong();
    }

    QStringList conditions = matching.Sql;
    QVariantList values = matching.Values;
    if (search.After) {
        const HistoryCursor& after = *search.After;
        // Only rows after the cursor in the ORDER BY below are kept: an earlier day, sent time or
        // list id, since those run descending, or a greater line within the same list, since lines
        // run ascending.
        conditions << "(h.day < ? OR (h.day = ? AND (h.sent_at < ? OR (h.sent_at = ? AND "
                      "(h.list_id < ? OR (h.list_id = ? AND h.line > ?))))))";
        values << Text(after.Day) << Text(after.Day) << Text(after.SentAt) << Text(after.SentAt)
               << Text(after.ListId) << Text(after.ListId)
               << QVariant::fromValue<qlonglong>(after.Line);
    }
    // One row more than Limit is fetched, to learn whether a next page exists.
    values << (search.Limit + 1);
    QSqlQuery rows = connection.Run(
        "SELECT h.list_id, h.sent_at, l.sent_by, l.name, h.line, h.order_number, h.customer, "
        "h.order_date, h.code, h.quantity, h.unit, h.pallets, h.bundles, h.gross_kg, h.problem, "
        "h.day FROM order_history h JOIN order_lists l ON l.id = h.list_id" +
            Where(conditions) +
            " ORDER BY h.day DESC, h.sent_at DESC, h.list_id DESC, h.line LIMIT ?",
        values);
    const auto optionalText = [](const QVariant& value) {
        return value.isNull() ? std::nullopt : std::optional(value.toString().toStdString());
    };
    const auto optionalWhole = [](const QVariant& value) {
        return value.isNull() ? std::nullopt : std::optional<std::int64_t>(value.toLongLong());
    };
    std::string lastDay;
    while (rows.next()) {
        // With Limit 2 and three rows, the third row is dropped and only sets Next from the second
        // row.
        if (static_cast<int>(page.Entries.size()) == search.Limit) {
            // One more matches: the page ends before it, and the next starts after the last.
            const HistoryEntry& last = page.Entries.back();
            page.Next = HistoryCursor{lastDay, last.SentAt, last.ListId, last.Line};
            break;
        }
        HistoryEntry entry;
        entry.ListId = rows.value(0).toString().toStdString();
        entry.SentAt = rows.value(1).toString().toStdString();
        entry.SentBy = rows.value(2).toString().toStdString();
        entry.ListName = rows.value(3).toString().toStdString();
        entry.Line = rows.value(4).toLongLong();
        entry.Order = rows.value(5).toString().toStdString();
        entry.Customer = rows.value(6).toString().toStdString();
        entry.Date = optionalText(rows.value(7));
        entry.Code = rows.value(8).toString().toStdString();
        entry.Quantity = rows.value(9).toString().toStdString();
        entry.Boxes = rows.value(10).toString() == "boxes";
        entry.Pallets = optionalWhole(rows.value(11));
        entry.Bundles = optionalWhole(rows.value(12));
        if (!rows.value(13).isNull())
            entry.GrossKg = rows.value(13).toDouble();
        entry.Problem = optionalText(rows.value(14));
        // The day is not part of the entry; it is kept only for the cursor of the last row taken.
        lastDay = rows.value(15).toString().toStdString();
        page.Entries.push_back(std::move(entry));
    }
    return page;
}
