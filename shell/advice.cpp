/*
 * Turns the advisor's result into the advice block's lines, and decides whether the best layer is
 * worth a view of its own.
 */
#include "shell/advice.h"

#include "planning/loadplan.h"
#include "shell/texts.h"

std::vector<std::string> AdviceLines(const LayerAdvice& advice, std::int64_t twoBlockTotal,
                                     std::optional<std::int64_t> bundlesInOrder) {
    namespace Say = Texts::Advice;
    // When advice is not available, that single line is the whole block, without the search or
    // overhang notes.
    if (!advice.Available)
        return {Say::NotWholeMillimetres};
    const BestLayer& best = advice.Best;
    std::vector<std::string> lines;
    // The cases are tried in this order: no layer fits, a better layer that the weight limit makes
    // useless, a better layer that helps, and then a best count no higher than two blocks, either
    // proven optimal or bounded by UpperBound.
    if (best.Count == 0) {
        lines.push_back(Say::NoLayerFits);
    } else if (best.Count > advice.TwoBlockCount && !BestLayerHelps(advice)) {
        lines.push_back(Say::BetterLayerDoesNotHelp(best.Count, advice.TwoBlockCount,
                                                    advice.BestPlan.Total, twoBlockTotal));
    } else if (best.Count > advice.TwoBlockCount) {
        const std::int64_t total = advice.BestPlan.Total;
        lines.push_back(Say::BetterLayer(best.Count, advice.TwoBlockCount));
        lines.push_back(best.Optimal ? Say::BetterLayerOptimal
                                     : Say::BetterLayerNotProven(best.UpperBound));
        std::optional<std::int64_t> pallets;
        // Pallets are counted only with an order size and a positive total, so PalletsForOrder is
        // never given a zero total.
        if (bundlesInOrder && total > 0)
            pallets = PalletsForOrder(*bundlesInOrder, total);
        lines.push_back(Say::BetterLayerTotal(total, pallets));
    } else if (best.Optimal) {
        lines.push_back(Say::TwoBlocksOptimal(best.Count));
    } else {
        lines.push_back(Say::NoBetterLayer(best.Count, best.UpperBound));
    }
    // The search and overhang notes follow whichever case line was chosen above.
    if (best.TimedOut)
        lines.push_back(best.ClockStopped ? Say::SearchStoppedByClock : Say::SearchStopped);
    if (const auto& step = advice.Overhang.AlongLength)
        lines.push_back(Say::MoreOverhangAlongLength(step->ExtraMm, step->Count));
    if (const auto& step = advice.Overhang.AlongWidth)
        lines.push_back(Say::MoreOverhangAlongWidth(step->ExtraMm, step->Count));
    if (advice.Overhang.Incomplete)
        lines.push_back(advice.Overhang.ClockStopped ? Say::OverhangAdviceStoppedByClock
                                                     : Say::OverhangAdviceIncomplete);
    return lines;
}

bool BestLayerWorthShowing(const LayerAdvice& advice) {
    // For example, with best 12, two blocks 12 and Optimal set, twoBlockOptimal is true and there
    // is nothing to show. A TotalGain below zero means the weight cut leaves the best plan with
    // fewer bundles.
    const bool twoBlockOptimal = advice.Best.Optimal && advice.Best.Count <= advice.TwoBlockCount;
    return advice.Available && advice.Best.Count > 0 && !twoBlockOptimal && advice.TotalGain >= 0;
}
