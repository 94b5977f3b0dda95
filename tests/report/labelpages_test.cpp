#include "report/labelpages.h"

#include "shell/errorreport.h"
#include "tests/report/pdftools.h"
#include "tests/support/calculatetexts.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>

namespace {

// 410 x 300 x 100 on the euro pallet, 50 mm overhang along the length: 126 bundles a pallet.
Calculation OrderOf(const char* bundles) {
    CalculationInputs in;
    in.BundleLength = "410";
    in.BundleWidth = "300";
    in.BundleHeight = "100";
    in.LengthOverhang = "50";
    in.BundlesInOrder = bundles;
    in.Weights.BundleKg = "12.5";
    return CalculateTexts(in, '.', AdviceWanted::No);
}

LabelOrder Romashka() {
    LabelOrder order;
    order.Order = "A-1507";
    order.Customer = "ООО «Ромашка»";
    order.ProductCode = "4711";
    order.ProductName = "Ящик 400x300x200";
    order.Date = "01.03.2026";
    return order;
}

class LabelPdf : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Page `page` (from 1) at a resolution an office scanner sees a print at.
    QString PagePng(const std::string& pdf, int page) const {
        const QString stem = dir.filePath(QString("page%1").arg(page));
        ToolOutput("pdftoppm",
                   {"-png", "-r", "300", "-f", QString::number(page), "-l", QString::number(page),
                    "-singlefile", QString::fromStdString(pdf), stem});
        return stem + ".png";
    }
};

TEST_F(LabelPdf, APageOfTheLabelsSizeForEveryPalletWhoseCodesScanWithItsNumber) {
    const struct {
        LabelSize size;
        const char* pageSize; // as pdfinfo gives it, in points
    } sizes[] = {
        {LabelSize::A6, "29[78](\\.\\d+)? x 4(19|20)(\\.\\d+)?"},
        {LabelSize::A5, "4(19|20)(\\.\\d+)? x 595(\\.\\d+)?"},
        {LabelSize::Thermal100x150, "283(\\.\\d+)? x 425(\\.\\d+)?"},
    };
    // 300 bundles: two full pallets of 126 and a last one of 48.
    const Calculation c = OrderOf("300");
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.pageSize);
        const std::string pdf = Path("labels.pdf");
        ASSERT_TRUE(WriteLabelsPdf(c, Romashka(), s.size, pdf));
        const std::string info = PdfInfo(pdf);
        EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +3\n"))) << info;
        EXPECT_TRUE(std::regex_search(
            info, std::regex(std::string("\nPage size: +") + s.pageSize + " pts")))
            << info;
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            const QString png = PagePng(pdf, n);
            const std::string code = "A-1507-00" + std::to_string(n);
            EXPECT_EQ(Scanned(png, "code128"), code);
            const std::string qr = Scanned(png, "qrcode");
            EXPECT_NE(qr.find("Поддон " + std::to_string(n) + " из 3\n"), std::string::npos) << qr;
            EXPECT_NE(qr.find("Код поддона: " + code), std::string::npos) << qr;
            EXPECT_NE(qr.find(n == 3 ? "Пачек на поддоне: 48" : "Пачек на поддоне: 126"),
                      std::string::npos)
                << qr;
        }
    }
}

TEST_F(LabelPdf, TheRussianLinesReadBackFromEachPage) {
    const Calculation c = OrderOf("300");
    const std::string pdf = Path("labels.pdf");
    ASSERT_TRUE(WriteLabelsPdf(c, Romashka(), LabelSize::A6, pdf));
    const std::vector<PalletLabel> labels = PalletLabels(c, Romashka());
    ASSERT_EQ(labels.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const std::string text =
            ToolOutput("pdftotext", {"-f", QString::number(n), "-l", QString::number(n),
                                     QString::fromStdString(pdf), "-"});
        const PalletLabel& label = labels[static_cast<std::size_t>(n - 1)];
        EXPECT_NE(text.find(label.Title), std::string::npos) << text;
        EXPECT_NE(text.find(label.PalletCode), std::string::npos) << text;
        for (const std::string& line : label.Lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // Weights are on: the last pallet's own.
    EXPECT_NE(PdfText(pdf).find("Масса: нетто 600 кг, брутто 625 кг"), std::string::npos);
}

// A customer's full legal name runs over several lines: the lines shrink to their box and the
// barcodes below them still scan.
TEST_F(LabelPdf, LongNamesLeaveTheBarcodesReadable) {
    LabelOrder order = Romashka();
    order.Customer = "Общество с ограниченной ответственностью «Производственно-торговая компания "
                     "Ромашка и партнеры», склад готовой продукции № 3, ворота 12";
    order.ProductName = order.Customer;
    const std::string pdf = Path("labels.pdf");
    ASSERT_TRUE(WriteLabelsPdf(OrderOf("10"), order, LabelSize::Thermal100x150, pdf));
    const QString png = PagePng(pdf, 1);
    EXPECT_EQ(Scanned(png, "code128"), "A-1507-001");
    EXPECT_NE(Scanned(png, "qrcode").find("ворота 12"), std::string::npos);
}

// With a GS1 prefix the linear barcode is the pallet's SSCC in GS1-128: a scanner reads the
// application identifier 00 and the 18 digits printed under it; the QR code carries it too.
TEST_F(LabelPdf, SsccsScanAsGs1128WithTheirDigitsPrintedUnderThem) {
    LabelOrder order = Romashka();
    order.Gs1Prefix = "0614141";
    std::vector<PalletLabel> labels = PalletLabels(OrderOf("300"), order);
    NumberSsccs(labels, order.Gs1Prefix, 1'123'456'789);
    const std::string pdf = Path("labels.pdf");
    ASSERT_TRUE(WriteLabelsPdf(LabelSheets(labels), LabelSize::A6, pdf));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string sscc = labels[static_cast<std::size_t>(n - 1)].Sscc;
        const QString png = PagePng(pdf, n);
        EXPECT_EQ(Scanned(png, "code128"), "00" + sscc);
        EXPECT_NE(Scanned(png, "qrcode").find("SSCC: (00) " + sscc), std::string::npos);
        const std::string text =
            ToolOutput("pdftotext", {"-f", QString::number(n), "-l", QString::number(n),
                                     QString::fromStdString(pdf), "-"});
        EXPECT_NE(text.find("(00) " + sscc), std::string::npos) << text;
        // Its bars stand as tall as a logistic label's SSCC: 31.75 mm, 375 pixels at 300 dpi.
        const QImage page(png);
        int tallest = 0;
        for (int x = 0; x < page.width(); ++x)
            for (int y = 0, run = 0; y < page.height(); ++y) {
                run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
                tallest = std::max(tallest, run);
            }
        EXPECT_GE(tallest, 370);
    }
    EXPECT_EQ(labels.front().Sscc, "106141411234567897");
}

// An order number in Cyrillic, and one too long for a line: the page prints it whole, wrapped
// inside the label, the QR code holds it as typed and the Code 128 its Latin spelling.
TEST_F(LabelPdf, OrderNumbersInCyrillicAndLongOnesArePrintedWholeAndScan) {
    const std::string longOrder =
        "ЗАКАЗ-2026-12-14/СЕВЕРНЫЙ-СКЛАД/ВОРОТА-12/ПАРТИЯ-1/ПОСТАВКА-ПО-ДОГОВОРУ-77";
    // Without a place to break, the number wraps between any two characters.
    const std::string unbroken = "ЗАКАЗ20261214СЕВЕРНЫЙСКЛАДВОРОТА12ПАРТИЯ1ПОСТАВКАПОДОГОВОРУ77";
    for (const std::string& typed : {std::string("З-113"), longOrder, unbroken}) {
        SCOPED_TRACE(typed);
        LabelOrder order = Romashka();
        order.Order = typed;
        const std::string pdf = Path("labels.pdf");
        ASSERT_TRUE(WriteLabelsPdf(OrderOf("10"), order, LabelSize::A6, pdf));
        const QString png = PagePng(pdf, 1);
        EXPECT_EQ(Scanned(png, "code128"), OrderForBarcode(typed) + "-001");
        EXPECT_NE(Scanned(png, "qrcode").find("Заказ: " + typed + "\n"), std::string::npos);
        // Every word inside the page, and the number all there once the lines are joined.
        const std::string boxes =
            ToolOutput("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
        const std::regex word("<word xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" xMax=\"([-0-9.]+)\""
                              "[^>]*>([^<]*)</word>");
        std::string joined;
        for (auto at = std::sregex_iterator(boxes.begin(), boxes.end(), word);
             at != std::sregex_iterator(); ++at) {
            EXPECT_GE(std::stod((*at)[1]), 0) << (*at)[3];
            EXPECT_LE(std::stod((*at)[2]), 298) << (*at)[3]; // A6 is 298 points wide
            joined += (*at)[3];
        }
        EXPECT_NE(joined.find(typed), std::string::npos) << joined;
    }
}

TEST_F(LabelPdf, LabelsThatCannotBeMadeLeaveTheFileAsItWas) {
    const std::string pdf = Path("labels.pdf");
    {
        std::ofstream old(pdf);
        old << "old labels";
    }
    LabelOrder tooMuch = Romashka();
    tooMuch.ProductName = std::string(3000, 'W');
    const struct {
        const char* name;
        Calculation c;
        LabelOrder order;
        const char* says;
    } cases[] = {
        {"more than a QR code holds", OrderOf("10"), tooMuch, "не помещаются в QR-код"},
        {"no order", OrderOf(""), Romashka(), "не задано количество пачек"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            WriteLabelsPdf(c.c, c.order, LabelSize::A6, pdf);
            ADD_FAILURE() << "no refusal";
        } catch (const CommandFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.says), std::string::npos)
                << failure.what();
        }
        std::ifstream file(pdf);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "old labels");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "a leftover beside it";
    }
}

TEST(LabelSizeFromName, TheThreeSizesAsTypedAndNothingElse) {
    const struct {
        const char* name;
        std::optional<LabelSize> size;
    } names[] = {
        {"A6", LabelSize::A6},
        {"a5", LabelSize::A5},
        {"100x150", LabelSize::Thermal100x150},
        {"100X150", LabelSize::Thermal100x150},
        {"100х150", LabelSize::Thermal100x150}, // the Cyrillic letter
        {"100*150", LabelSize::Thermal100x150},
        {"150x100", std::nullopt},
        {"A4", std::nullopt},
        {"", std::nullopt},
        {"A6 ", std::nullopt},
    };
    for (const auto& n : names)
        EXPECT_EQ(LabelSizeFromName(n.name), n.size) << n.name;
    EXPECT_EQ(LabelPageSize(LabelSize::Thermal100x150).size(QPageSize::Millimeter),
              QSizeF(100, 150));
}

} // namespace
