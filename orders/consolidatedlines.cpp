/*
 * Gives a day's consolidation two outputs: report lines worded by Texts::Orders, and a JSON array
 * written by hand into a string stream. Both walk the shared-pallet list, whose entries name a
 * group and a pallet in that group's answer. Both map each pallet's segment indices back to the
 * group's remainders to reach order lines and quantities.
 */
#include "orders/consolidatedlines.h"

#include "numbers/numbertext.h"
#include "reportcore/jsonoutput.h"
#include "shell/texts.h"

#include <cstdint>
#include <sstream>
#include <vector>

// The consolidated pallets as the report's lines: each pallet with its orders bottom to top,
// a group the search could not prove best, and the pallets before and after.
std::string ConsolidatedText(const DayConsolidation& day) {
    std::string text;
    for (std::size_t g = 0; g < day.Groups.size(); ++g) {
        const ConsolidatedGroup& group = day.Groups[g];
        // For each group, all shared pallets are scanned and those of this group are kept, so
        // pallets come out in group order. A group whose pallets all carry a single remainder
        // prints no pallet line.
        for (const DayConsolidation::SharedPallet& shared : day.Shared) {
            if (shared.Group != g)
                continue;
            const ConsolidatedPallet& pallet = day.PalletOf(shared);
            std::vector<std::int64_t> lines;
            for (const std::size_t k : pallet.Segments)
                lines.push_back(group.Remainders[k].Line);
            text += Texts::Orders::ConsolidatedLine(shared.Number, group.Customer, group.Date,
                                                    lines, pallet.HeightMm, pallet.GrossKg) +
                    "\n";
        }
        // An unproven group gets its line even when none of its pallets is shared, giving the
        // pallets found against the search's lower bound.
        if (!group.Answer.Proven)
            text += Texts::Orders::ConsolidatedUnproven(
                        group.Customer, group.Date,
                        static_cast<std::int64_t>(group.Answer.Pallets.size()),
                        static_cast<std::int64_t>(group.Answer.LowerBound)) +
                    "\n";
    }
    // The before-and-after totals always close the text, even for a day with no groups.
    text += Texts::Orders::ConsolidatedSummary(day.PalletsSeparate, day.PalletsConsolidated) + "\n";
    // Consolidate sets both vehicle counts together or neither, so this line appears only when a
    // vehicle was chosen for every order.
    if (day.VehiclesSeparate && day.VehiclesConsolidated)
        text +=
            Texts::Orders::ConsolidatedVehicles(*day.VehiclesSeparate, *day.VehiclesConsolidated) +
            "\n";
    return text;
}

// The consolidated pallets as the orders' JSON holds them (docs/orders.schema.json).
std::string ConsolidatedJson(const DayConsolidation& day) {
    std::ostringstream json;
    json << "[";
    for (const DayConsolidation::SharedPallet& shared : day.Shared) {
        const ConsolidatedGroup& group = day.GroupOf(shared);
        const ConsolidatedPallet& pallet = day.PalletOf(shared);
        // Shared numbers run 1, 2, 3 in list order, so only the first object goes without a
        // leading comma.
        json << (shared.Number > 1 ? "," : "") << "{\"pallet\":" << shared.Number
             << ",\"customer\":" << JsonString(group.Customer)
             << ",\"date\":" << JsonString(group.Date) << ",\"heightMm\":" << pallet.HeightMm
             << ",\"grossKg\":"
             << (pallet.GrossKg ? FormatGeneral(*pallet.GrossKg, '.') : std::string("null"))
             << ",\"proven\":" << (group.Answer.Proven ? "true" : "false")
             << ",\"lowerBound\":" << group.Answer.LowerBound << ",\"segments\":[";
        for (std::size_t k = 0; k < pallet.Segments.size(); ++k) {
            const OrderRemainder& r = group.Remainders[pallet.Segments[k]];
            // Segments follow the pallet's order, bottom to top, each giving its remainder's
            // bundles, layers, stack height and layer extent.
            json << (k > 0 ? "," : "") << "{\"line\":" << r.Line
                 << ",\"order\":" << JsonString(r.Order) << ",\"code\":" << JsonString(r.Code)
                 << ",\"bundles\":" << r.Bundles << ",\"layers\":" << r.FullLayers
                 << ",\"partialBundles\":" << r.PartialBundles
                 << ",\"heightMm\":" << r.Stack.HeightMm
                 << ",\"extent\":{\"lengthMm\":" << r.Stack.LayerLength
                 << ",\"widthMm\":" << r.Stack.LayerWidth << "}}";
        }
        json << "]}";
    }
    json << "]";
    return json.str();
}
