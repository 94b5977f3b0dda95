#include "orders/consolidation.h"
#include "orders/orderlist.h"
#include "tables/table.h"

#include <gtest/gtest.h>

namespace {

std::vector<OrderResult> Calculated(const std::string& csv,
                                    const CalculationInputs& base = CalculationInputs{}) {
    const OrderList list(ReadCsvTable(csv));
    std::vector<OrderResult> results;
    CalculateOrders(
        list.Size(), [&](std::size_t row) { return list.Read(row, base, nullptr, nullptr, '.'); },
        AdviceWanted::No, 1, [&](OrderResult&& r) { results.push_back(std::move(r)); });
    return results;
}

// An order's remainder is what its last pallet carries: its full layers, its part layer, the
// extent of a full layer in the frame the pallet was given in (a plan that turned the pallet
// turns its layer back), and nothing for a full last pallet or an order without a customer.
TEST(OrderRemainders, AreWhatTheLastPalletCarries) {
    const std::vector<OrderResult> results =
        Calculated("заказ;заказчик;пачка;количество;поддон\n"
                   "A-1;ООО Ромашка;600x400x150;54;\n" // 4 a layer, 48 a pallet: 6 left
                   "A-2;ООО Ромашка;600x400x150;96;\n" // two full pallets
                   "A-3;;600x400x150;10;\n");          // nobody to ride with
    ASSERT_EQ(results.size(), 3u);
    const std::optional<OrderPallets> a1 = PalletsOf(results[0]);
    ASSERT_TRUE(a1 && a1->Remainder);
    EXPECT_EQ(a1->Pallets, 2);
    EXPECT_EQ(a1->Remainder->Bundles, 6);
    EXPECT_EQ(a1->Remainder->FullLayers, 1);
    EXPECT_EQ(a1->Remainder->PartialBundles, 2);
    EXPECT_EQ(a1->Remainder->Stack.HeightMm, 300);
    EXPECT_TRUE(a1->Remainder->Stack.PartLayer);
    EXPECT_EQ(a1->Remainder->Stack.LayerLength, 1200);
    EXPECT_EQ(a1->Remainder->Stack.LayerWidth, 800);

    const std::optional<OrderPallets> a2 = PalletsOf(results[1]);
    ASSERT_TRUE(a2);
    EXPECT_EQ(a2->Pallets, 2);
    EXPECT_FALSE(a2->Remainder);
    const std::optional<OrderPallets> a3 = PalletsOf(results[2]);
    ASSERT_TRUE(a3);
    EXPECT_FALSE(a3->Remainder);

    // 410x300 on 800x1200 with 50 mm over the width: the plan turns the pallet and lays a
    // layer 1230 mm along its length and 710 mm across, which is 710 along the typed length.
    const CalculationInputs overhang = [] {
        CalculationInputs inputs;
        inputs.WidthOverhang = std::to_string(50);
        return inputs;
    }();
    const std::vector<OrderResult> turned = Calculated("заказ;заказчик;пачка;количество;поддон\n"
                                                       "A-4;ООО Ромашка;410x300x100;7;800x1200\n",
                                                       overhang);
    ASSERT_EQ(turned.size(), 1u);
    ASSERT_TRUE(turned[0].Result && turned[0].Result->Plan.Turned);
    const std::optional<OrderPallets> a4 = PalletsOf(turned[0]);
    ASSERT_TRUE(a4 && a4->Remainder);
    EXPECT_EQ(a4->Remainder->Stack.LayerLength, 710);
    EXPECT_EQ(a4->Remainder->Stack.LayerWidth, 1230);
    EXPECT_FALSE(a4->Remainder->Stack.PartLayer);
}

// The day's count: a group's remainders that stack take one pallet, a remainder alone keeps
// its own, and the other days and customers are groups of their own.
TEST(DayConsolidator, CountsThePalletsBeforeAndAfter) {
    DayConsolidator day;
    for (const OrderResult& r :
         Calculated("заказ;заказчик;дата;пачка;количество\n"
                    "A-1;ООО Ромашка;14.12.2026;600x400x150;52\n" // one full layer left
                    "A-2;ООО Ромашка;14.12.2026;600x400x150;60\n" // three full layers left
                    "A-3;ООО Ромашка;14.12.2026;590x390x100;6\n"  // a part layer, on top
                    "A-4;ООО Ромашка;15.12.2026;600x400x150;52\n" // another day
                    "B-1;АО Север;14.12.2026;600x400x150;52\n"))  // another customer
        day.Add(r);
    const DayConsolidation answer = day.Consolidate();
    EXPECT_EQ(answer.PalletsSeparate, 2 + 2 + 1 + 2 + 2);
    EXPECT_EQ(answer.PalletsConsolidated, answer.PalletsSeparate - 2);
    EXPECT_EQ(answer.PalletOfLine(),
              (std::map<std::int64_t, std::int64_t>{{2, 1}, {3, 1}, {4, 1}}));
    ASSERT_EQ(answer.Shared.size(), 1u);
    // Bottom to top: the larger layers, the part layer last.
    EXPECT_EQ(answer.PalletOf(answer.Shared[0]).Segments.back(), 2u);
    ASSERT_EQ(answer.Groups.size(), 3u);
    EXPECT_TRUE(answer.Groups[0].Answer.Proven);
}

} // namespace
