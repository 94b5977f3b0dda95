/*
 * Collects the pallet labels of an order list before any is written. Add makes each calculated
 * order's labels and tries them on sheets alone, so that a label its QR code cannot hold refuses
 * only that row. It then appends them and notes, in lastOf, the index of the order's last label.
 * Consolidated uses lastOf to drop each such last label in favour of one label per shared pallet,
 * appended after the rest, and then clears lastOf. Sheets makes the final sheets from whatever
 * labels remain.
 */
#include "orders/orderlabels.h"

#include "shell/errorreport.h"
#include "shell/texts.h"

std::optional<RowProblem> OrderListLabels::Add(const OrderResult& result) {
    // A refused order has nothing to label and is no problem here.
    if (!result.Result)
        return std::nullopt;
    const OrderRow& row = result.Row;
    std::string name;
    if (products && !row.Code.empty())
        if (const std::optional<Product> product = products(row.Code))
            name = product->Name;
    // A row without a date takes LabelDate() instead.
    const LabelOrder order{
        row.Order, row.Customer, row.Code, name, row.Date.empty() ? LabelDate() : row.Date, prefix};
    try {
        std::vector<PalletLabel> made = PalletLabels(*result.Result, order);
        // The count includes the labels already held, so the limit covers the whole list: with 990
        // held and 20 made, 1010 is tested against MaxLabels.
        const auto count = static_cast<std::int64_t>(labels.size() + made.size());
        if (count > MaxLabels)
            throw TooManyLabelsError(Texts::Labels::TooManyPallets(count, MaxLabels));
        // The order's own sheets are checked here, so that labels too large for their QR code
        // refuse this row and not the whole list.
        std::vector<PalletLabel> trial = made;
        // The copy is numbered from 0 only so that the trial sheets carry an SSCC as the real ones
        // will; the labels kept in `made` stay unnumbered until Sheets.
        if (!prefix.empty())
            NumberSsccs(trial, prefix, 0);
        LabelSheets(std::move(trial));
        for (PalletLabel& label : made)
            labels.push_back(std::move(label));
        if (!made.empty())
            lastOf[row.Line] = labels.size() - 1;
    } catch (const CommandFailure& refused) {
        return RowProblem{row.Line, {}, std::nullopt, refused.what()};
    }
    return std::nullopt;
}

std::vector<std::string> OrderListLabels::Consolidated(const DayConsolidation& day) {
    std::vector<std::string> refused;
    // Marks, by their index in labels, the order labels that a consolidated pallet's label
    // replaces.
    std::vector<bool> given(labels.size(), false);
    std::vector<PalletLabel> made;
    for (const DayConsolidation::SharedPallet& shared : day.Shared) {
        const ConsolidatedGroup& group = day.GroupOf(shared);
        const ConsolidatedPallet& pallet = day.PalletOf(shared);
        ConsolidatedLoad load{shared.Number,   group.Customer, group.Date, {},
                              pallet.HeightMm, pallet.GrossKg};
        std::vector<std::size_t> last;
        for (const std::size_t k : pallet.Segments) {
            const OrderRemainder& r = group.Remainders[k];
            const auto found = lastOf.find(r.Line);
            // An order whose labels were refused has no last label to give up; its part is
            // still on the pallet and on its label.
            load.Parts.push_back(
                {r.Line, r.Order, r.Code, r.Bundles, r.OrderPallets, r.OrderPallets});
            if (found != lastOf.end())
                last.push_back(found->second);
        }
        PalletLabel label = ConsolidatedLabel(load, ',');
        // A trial as in Add: a label the sheets refuse is reported by its title, and its orders'
        // last labels stay unmarked, so they keep their place.
        try {
            std::vector<PalletLabel> trial = {label};
            if (!prefix.empty())
                NumberSsccs(trial, prefix, 0);
            LabelSheets(std::move(trial));
        } catch (const CommandFailure& failure) {
            refused.push_back(label.Title + ": " + failure.what());
            continue;
        }
        // Only once the consolidated label is accepted do its orders' last labels give way.
        for (const std::size_t k : last)
            given[k] = true;
        made.push_back(std::move(label));
    }
    // The orders' labels keep their order, and the consolidated ones follow in the order of
    // day.Shared.
    std::vector<PalletLabel> kept;
    kept.reserve(labels.size() + made.size());
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (!given[k])
            kept.push_back(std::move(labels[k]));
    for (PalletLabel& label : made)
        kept.push_back(std::move(label));
    labels = std::move(kept);
    // The indices in lastOf pointed into the old vector and mean nothing after the rebuild.
    lastOf.clear();
    return refused;
}

std::vector<LabelSheet> OrderListLabels::Sheets(const TakeSerials& take) const {
    return LabelSheets(labels, prefix, take);
}
