#include "orders/orderlabels.h"

#include "shell/errorreport.h"
#include "shell/texts.h"

std::optional<RowProblem> OrderListLabels::Add(const OrderResult& result) {
    if (!result.Result)
        return std::nullopt;
    const OrderRow& row = result.Row;
    const LabelOrder order{
        row.Order, row.Customer, row.Code, "", row.Date.empty() ? LabelDate() : row.Date, prefix};
    try {
        std::vector<PalletLabel> made = PalletLabels(*result.Result, order);
        const auto count = static_cast<std::int64_t>(labels.size() + made.size());
        if (count > MaxLabels)
            throw TooManyLabelsError(Texts::Labels::TooManyPallets(count, MaxLabels));
        // The order's own sheets are checked here, so that labels too large for their QR code
        // refuse this row and not the whole list.
        std::vector<PalletLabel> trial = made;
        if (!prefix.empty())
            NumberSsccs(trial, prefix, 0);
        LabelSheets(std::move(trial));
        for (PalletLabel& label : made)
            labels.push_back(std::move(label));
    } catch (const CommandFailure& refused) {
        return RowProblem{row.Line, {}, std::nullopt, refused.what()};
    }
    return std::nullopt;
}

std::vector<LabelSheet> OrderListLabels::Sheets(const TakeSerials& take) const {
    return LabelSheets(labels, prefix, take);
}
