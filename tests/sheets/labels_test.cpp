#include "sheets/labels.h"

#include "numbers/sscc.h"
#include "shell/errorreport.h"
#include "tests/support/calculatetexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// 410 x 300 x 100 on the euro pallet with 50 mm overhang along the length: 7 bundles a layer,
// 18 layers, 126 bundles a pallet.
CalculationInputs Order(const char* bundles) {
    CalculationInputs in;
    in.BundleLength = "410";
    in.BundleWidth = "300";
    in.BundleHeight = "100";
    in.LengthOverhang = "50";
    in.BundlesInOrder = bundles;
    return in;
}

std::vector<PalletLabel> LabelsOf(const CalculationInputs& in, const LabelOrder& order = {}) {
    return PalletLabels(CalculateTexts(in, '.', AdviceWanted::No), order);
}

bool HasLine(const PalletLabel& label, const std::string& line) {
    return std::find(label.Lines.begin(), label.Lines.end(), line) != label.Lines.end();
}

TEST(PalletLabels, OneAPalletTheLastWithWhatIsLeftAndStandingLower) {
    const struct {
        const char* bundles;
        std::int64_t pallets, onLast;
        const char* lastHeight;
    } orders[] = {
        {"1000", 8, 118, "Высота с поддоном: 1850 мм"}, // 17 layers, the top one short
        {"252", 2, 126, "Высота с поддоном: 1950 мм"},  // divides evenly: the last is full
        {"1", 1, 1, "Высота с поддоном: 250 мм"},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(o.bundles);
        const std::vector<PalletLabel> labels = LabelsOf(Order(o.bundles));
        ASSERT_EQ(static_cast<std::int64_t>(labels.size()), o.pallets);
        for (std::int64_t n = 1; n <= o.pallets; ++n) {
            const PalletLabel& label = labels[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(label.Number, n);
            EXPECT_EQ(label.Count, o.pallets);
            EXPECT_EQ(label.Title,
                      "Поддон " + std::to_string(n) + " из " + std::to_string(o.pallets));
            const bool last = n == o.pallets;
            EXPECT_TRUE(
                HasLine(label, "Пачек на поддоне: " + std::to_string(last ? o.onLast : 126)));
            if (!last) {
                EXPECT_TRUE(HasLine(label, "Высота с поддоном: 1950 мм"));
            }
        }
        EXPECT_TRUE(HasLine(labels.back(), o.lastHeight));
    }
}

TEST(PalletLabels, TheOrderGivenInBoxesPutsTheBoxesItHasOnTheLastPallet) {
    // 1001 boxes, 10 a bundle: 101 bundles, the last one holding a single box.
    CalculationInputs in;
    in.BoxLength = "400";
    in.BoxWidth = "300";
    in.BoxHeight = "200";
    in.BoxesPerBundle = "10";
    in.BoxesInOrder = "1001";
    DeriveBundleFromBox(in, '.');
    const std::vector<PalletLabel> labels = LabelsOf(in);
    ASSERT_GE(labels.size(), 2u);
    std::int64_t boxes = 0;
    for (const PalletLabel& label : labels)
        for (const std::string& line : label.Lines)
            if (line.rfind("Ящиков на поддоне: ", 0) == 0)
                boxes += std::stoll(line.substr(line.find(": ") + 2));
    EXPECT_EQ(boxes, 1001);

    // Bundles typed over the derived count: whole bundles of boxes, pallet by pallet.
    in.BundlesInOrder = "101";
    in.BoxesInOrder = "";
    const std::vector<PalletLabel> bundled = LabelsOf(in);
    boxes = 0;
    for (const PalletLabel& label : bundled)
        for (const std::string& line : label.Lines)
            if (line.rfind("Ящиков на поддоне: ", 0) == 0)
                boxes += std::stoll(line.substr(line.find(": ") + 2));
    EXPECT_EQ(boxes, 1010);
}

TEST(PalletLabels, WeightsOfAFullAndOfTheLastPalletWhenTheBundleWeightIsKnown) {
    CalculationInputs in = Order("1000");
    in.Weights.BundleKg = "12,5";
    const std::vector<PalletLabel> labels =
        PalletLabels(CalculateTexts(in, ',', AdviceWanted::No), {});
    // 126 x 12,5 = 1575 kg, with the pallet's 25; the last 118 x 12,5 = 1475.
    EXPECT_TRUE(HasLine(labels.front(), "Масса: нетто 1575 кг, брутто 1600 кг"));
    EXPECT_TRUE(HasLine(labels.back(), "Масса: нетто 1475 кг, брутто 1500 кг"));
    // Without a weight, no weight line at all.
    const std::vector<PalletLabel> unweighed = LabelsOf(Order("1000"));
    for (const std::string& line : unweighed.front().Lines)
        EXPECT_EQ(line.find("Масса"), std::string::npos) << line;
}

TEST(PalletLabels, PalletCodesCarryTheOrderAndSortInPalletOrder) {
    LabelOrder order;
    order.Order = "A-1507";
    std::vector<PalletLabel> labels = LabelsOf(Order("1000"), order);
    EXPECT_EQ(labels.front().PalletCode, "A-1507-001");
    EXPECT_EQ(labels.back().PalletCode, "A-1507-008");
    std::set<std::string> codes;
    for (const PalletLabel& label : labels)
        codes.insert(label.PalletCode);
    EXPECT_EQ(codes.size(), labels.size());
    // Enough digits for the count: 1150 pallets of one bundle each.
    CalculationInputs single = Order("1150");
    single.PalletLength = "410";
    single.PalletWidth = "300";
    single.LengthOverhang = "0";
    single.MaxHeight = "250";
    labels = LabelsOf(single);
    ASSERT_EQ(labels.size(), 1150u);
    EXPECT_EQ(labels[6].PalletCode, "0007");
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
        return a.PalletCode < b.PalletCode;
    }));
}

TEST(PalletLabels, TheQrTextHoldsEveryLineOfTheLabelAndItsCode) {
    LabelOrder order;
    order.Order = "A-1507";
    order.Customer = "ООО «Ромашка»";
    order.ProductCode = "4711";
    order.ProductName = "Ящик 400x300x200";
    order.Date = "01.03.2026";
    const PalletLabel label = LabelsOf(Order("1000"), order)[2];
    EXPECT_EQ(label.QrText, "Поддон 3 из 8\n"
                            "Изделие: 4711 Ящик 400x300x200\n"
                            "Заказчик: ООО «Ромашка»\n"
                            "Заказ: A-1507\n"
                            "Пачек на поддоне: 126\n"
                            "Высота с поддоном: 1950 мм\n"
                            "Дата: 01.03.2026\n"
                            "Код поддона: A-1507-003");
}

TEST(PalletLabels, TypedLineBreaksAndBrokenBytesStayOnTheirLine) {
    LabelOrder order;
    order.Customer = "ООО\n«Ромашка»\t\xFF";
    const PalletLabel label = LabelsOf(Order("10"), order).front();
    EXPECT_TRUE(HasLine(label, "Заказчик: ООО «Ромашка» \xEF\xBF\xBD")) << label.QrText;
}

TEST(PalletLabels, RefusedWithTheReason) {
    const auto refusal = [](const CalculationInputs& in, const LabelOrder& order) {
        try {
            LabelsOf(in, order);
        } catch (const CommandFailure& failure) {
            return std::string(failure.what());
        }
        return std::string("no refusal");
    };
    LabelOrder letters, shortPrefix, fine;
    letters.Gs1Prefix = "40063S1";
    shortPrefix.Gs1Prefix = "40063";
    fine.Order = std::string(20, '7');
    CalculationInputs tooMany = Order("2001");
    tooMany.PalletLength = "410";
    tooMany.PalletWidth = "300";
    tooMany.LengthOverhang = "0";
    tooMany.MaxHeight = "250";
    const struct {
        const char* name;
        CalculationInputs in;
        LabelOrder order;
        const char* says;
    } cases[] = {
        {"no order", Order(""), fine, "не задано количество пачек"},
        {"an empty order", Order("0"), fine, "не задано количество пачек"},
        {"nothing fits",
         [] {
             CalculationInputs in = Order("10");
             in.BundleHeight = "3000";
             return in;
         }(),
         fine, "не помещается"},
        {"too many pallets", tooMany, fine, "2001 поддон, а за один раз печатается не больше 2000"},
        {"a letter in the GS1 prefix", Order("10"), letters,
         "префикс GS1 «40063S1» не подходит: в префиксе компании GS1 только цифры"},
        {"a GS1 prefix too short", Order("10"), shortPrefix,
         "префикс GS1 «40063» не подходит: в префиксе компании GS1 от 6 до 12 цифр"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusal(c.in, c.order).find(c.says), std::string::npos)
            << c.name << ": " << refusal(c.in, c.order);
    EXPECT_EQ(LabelsOf(Order("10"), fine).size(), 1u);
}

// The planner's order number in any script: printed and put into the QR code as typed, spelled
// in the pallet code with the characters a Code 128 carries.
TEST(PalletLabels, OrderNumbersInAnyScriptArePrintedAsTypedAndSpelledInThePalletCode) {
    const struct {
        const char* typed;
        const char* code;
    } orders[] = {
        {"А-1507", "A-1507"}, // the Cyrillic А of the sample list
        {"З-113", "Z-113"},     {"Жёлтый щит/юг", "ZHeltyi shchit/iug"}, {"ЦЕХ-Ъ 5ь", "TSEKH-IE 5"},
        {"Ґанок-Ї", "Ganok-I"}, {"订单7", "%E8%AE%A2%E5%8D%957"},        {"50% A", "50%25 A"},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(o.typed);
        EXPECT_EQ(OrderForBarcode(o.typed), o.code);
        LabelOrder order;
        order.Order = o.typed;
        const std::vector<PalletLabel> labels = LabelsOf(Order("300"), order);
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_TRUE(HasLine(labels[1], std::string("Заказ: ") + o.typed));
        EXPECT_EQ(labels[1].PalletCode, std::string(o.code) + "-002");
        EXPECT_NE(labels[1].QrText.find(std::string("\nЗаказ: ") + o.typed + "\n"),
                  std::string::npos)
            << labels[1].QrText;
        for (const char c : labels[1].PalletCode)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << labels[1].PalletCode;
    }
}

// A long order number is printed whole; its pallet code keeps a length a scanner reads, and two
// long numbers that differ only at the end still get codes of their own.
TEST(PalletLabels, LongOrderNumbersArePrintedWholeAndKeepTheirCodesApart) {
    const std::string first = "ЗАКАЗ-2026-12-14/СЕВЕРНЫЙ СКЛАД/ВОРОТА 12/ПАРТИЯ 1";
    std::string second = first;
    second.back() = '2';
    LabelOrder order;
    order.Order = first;
    const PalletLabel label = LabelsOf(Order("10"), order).front();
    EXPECT_TRUE(HasLine(label, "Заказ: " + first));
    EXPECT_NE(label.QrText.find("Заказ: " + first + "\n"), std::string::npos);
    const std::string code = OrderForBarcode(first);
    EXPECT_EQ(code.size(), MaxOrderInPalletCode);
    EXPECT_EQ(code.substr(0, 16), "ZAKAZ-2026-12-14");
    EXPECT_EQ(code[16], '~');
    EXPECT_NE(OrderForBarcode(second), code);
    EXPECT_EQ(label.PalletCode, code + "-001");
    // At the limit the number is spelled out in full.
    const std::string limit(MaxOrderInPalletCode, '7');
    EXPECT_EQ(OrderForBarcode(limit), limit);
}

// The check digit against numbers the GS1 General Specifications print, an SSCC among them.
TEST(Sscc, CheckDigitsOfPublishedNumbers) {
    const char* published[] = {
        "376104250021234569", // the SSCC of the check digit calculation's example
        "106141411234567897", // the SSCC of the logistic label's example
        "4006381333931",      // a GTIN-13
        "036000291452",       // a GTIN-12
        "00012345600012",     // a GTIN-14
    };
    for (const std::string number : published) {
        SCOPED_TRACE(number);
        EXPECT_EQ(Gs1CheckDigit(std::string_view(number).substr(0, number.size() - 1)),
                  number.back() - '0');
    }
    // The extension digit 1, prefix 0614141, serial reference 123456789.
    EXPECT_EQ(Sscc("0614141", 1'123'456'789), "106141411234567897");
    EXPECT_EQ(Sscc("0614141", 0), "006141410000000005");
    EXPECT_EQ(SsccText(Sscc("0614141", 1'123'456'789)), "(00) 106141411234567897");
    // The counter runs on into the extension digit and ends with the prefix's room.
    EXPECT_EQ(Sscc("061414112345", 10'000), "106141411234500009");
    EXPECT_EQ(SsccCount("061414112345"), 100'000);
    EXPECT_EQ(SsccCount("061414"), 100'000'000'000);
    EXPECT_EQ(Sscc("061414112345", 99'999).substr(0, 1), "9");
    EXPECT_THROW(Sscc("061414112345", 100'000), std::invalid_argument);
}

TEST(Sscc, CompanyPrefixesAreSixToTwelveDigits) {
    const struct {
        const char* prefix;
        std::optional<Gs1PrefixProblem> problem;
    } prefixes[] = {
        {"061414", std::nullopt},
        {"061414112345", std::nullopt},
        {"06141", Gs1PrefixProblem::Length},
        {"0614141123456", Gs1PrefixProblem::Length},
        {"", Gs1PrefixProblem::Length},
        {"06141a1", Gs1PrefixProblem::NotDigits},
        {"0614 141", Gs1PrefixProblem::NotDigits},
        {"０６１４１４１", Gs1PrefixProblem::NotDigits}, // full-width digits
    };
    for (const auto& p : prefixes)
        EXPECT_EQ(CheckGs1Prefix(p.prefix), p.problem) << p.prefix;
}

TEST(PalletLabels, SsccsNumberThePalletsInOrderAndGoIntoTheQrCode) {
    LabelOrder order;
    order.Order = "А-1507";
    order.Gs1Prefix = "4006381";
    std::vector<PalletLabel> labels = LabelsOf(Order("300"), order);
    for (const PalletLabel& label : labels) {
        EXPECT_TRUE(label.Sscc.empty());
        EXPECT_EQ(BarcodeCaption(label), label.PalletCode);
    }
    NumberSsccs(labels, "4006381", 41);
    ASSERT_EQ(labels.size(), 3u);
    for (std::size_t n = 0; n < labels.size(); ++n) {
        const std::string sscc = Sscc("4006381", 41 + static_cast<std::int64_t>(n));
        EXPECT_EQ(labels[n].Sscc, sscc);
        EXPECT_EQ(BarcodeCaption(labels[n]), "(00) " + sscc);
        EXPECT_TRUE(labels[n].QrText.ends_with("\nКод поддона: A-1507-00" + std::to_string(n + 1) +
                                               "\nSSCC: (00) " + sscc))
            << labels[n].QrText;
    }
}

} // namespace

namespace {

// A consolidated pallet's label names every order on it bottom to top, in its lines and so in
// its QR code, with its height from the floor as every label gives it (the pallet with the load)
// and its gross, and a pallet code of its day and number.
TEST(ConsolidatedLabel, ListsEveryOrderBottomToTop) {
    ConsolidatedLoad load{12, "ООО «Ромашка»", "14.12.2026", {}, 800, 245.26};
    load.Parts = {{2, "A-1", "L-410", 4, 2, 2}, {7, "", "", 12, 3, 3}, {4, "Б-3", "", 6, 1, 1}};
    const PalletLabel label = ConsolidatedLabel(load, ',');
    EXPECT_EQ(label.Title, "Сборный поддон 12");
    EXPECT_EQ(label.Lines,
              (std::vector<std::string>{
                  "Заказчик: ООО «Ромашка»", "Снизу вверх:",
                  "1) Заказ A-1, изделие L-410: пачек 4 "
                  "(поддон 2 из 2)",
                  "2) строка 7: пачек 12 (поддон 3 из 3)", "3) Заказ Б-3: пачек 6 (поддон 1 из 1)",
                  "Высота с поддоном: 950 мм", "Масса: брутто 245,3 кг", "Дата: 14.12.2026"}));
    EXPECT_EQ(label.PalletCode, "SP-14.12.2026-012");
    for (const std::string& line : label.Lines)
        EXPECT_NE(label.QrText.find(line), std::string::npos) << line;

    load.GrossKg.reset();
    load.Date.clear();
    const PalletLabel bare = ConsolidatedLabel(load, ',');
    EXPECT_FALSE(HasLine(bare, "Масса: брутто 245,3 кг"));
    EXPECT_EQ(bare.PalletCode, "SP-012");
}

} // namespace
