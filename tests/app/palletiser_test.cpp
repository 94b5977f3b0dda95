#include "adviceshown.h"
#include "app/SDIMAIN.h"
#include "fakedesktop.h"
#include "report/labelpages.h"
#include "shell/calculation.h"
#include "sheets/pattern.h"
#include "sheets/patterntext.h"
#include "shell/texts.h"
#include "tests/report/pdftools.h"
#include "tests/support/calculatetexts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The floor's two files from the window: the palletiser's pattern and the pallet labels.
class Palletiser : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void Calculate(const char* bundlesInOrder) {
        form.MaskEdit13->setText(bundlesInOrder);
        ASSERT_TRUE(PressCalculate(form, desktop, "410", "310", "100"));
        ASSERT_TRUE(AdviceShown(form));
    }
    static ::Calculation Expected() {
        CalculationInputs inputs;
        inputs.BundleLength = "410";
        inputs.BundleWidth = "310";
        inputs.BundleHeight = "100";
        inputs.BundlesInOrder = "1000";
        return CalculateTexts(inputs, '.', AdviceWanted::Yes);
    }
    QString Path(const char* name) const { return dir.filePath(name); }
    static std::string Content(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    static int Pages(const std::string& pdf) {
        std::smatch found;
        const std::string info = PdfInfo(pdf);
        if (!std::regex_search(info, found, std::regex("Pages:\\s+(\\d+)")))
            return -1;
        return std::stoi(found[1]);
    }
    LabelChoice Labels(LabelChoice::Output goes, LabelSize size) const {
        LabelChoice choice;
        choice.Order = {"A-17", "Заказчик", "K-5", "Ящик", "", ""};
        choice.Size = size;
        choice.Goes = goes;
        return choice;
    }

    QTemporaryDir dir;
    FakeDesktop desktop;
    TSDIAppForm form{desktop, {}};
};

TEST_F(Palletiser, PatternIsTheLayerShownWithTheChosenOriginInTheFormatOfTheName) {
    Calculate("1000");
    const ::Calculation expected = Expected();
    desktop.chosenOrigin = PatternOrigin::Centre;
    desktop.savePath = Path("pattern.json");
    form.N28->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    EXPECT_EQ(desktop.saveSuggested.last(), QString::fromUtf8("схема 410x310x100.csv"));
    EXPECT_EQ(Content(Path("pattern.json")),
              PatternJson(PatternOf(expected, PatternLayer::TwoBlock, Alternation::Off),
                          PatternOrigin::Centre));

    // The best layer, alternating: the file follows the window; the origin chosen before is
    // offered again, and the next dialog starts where the last file went.
    form.Button3->click();
    form.N26->trigger();
    desktop.chosenOrigin = PatternOrigin::Corner;
    desktop.savePath = Path("pattern.csv");
    form.N28->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    ASSERT_EQ(desktop.originsShown.size(), 2u);
    EXPECT_EQ(desktop.originsShown[1], PatternOrigin::Centre);
    EXPECT_EQ(desktop.saveSuggested.last(), Path("схема 410x310x100.csv"));
    EXPECT_EQ(Content(Path("pattern.csv")),
              PatternCsv(PatternOf(expected, PatternLayer::Best, Alternation::On),
                         PatternOrigin::Corner));
}

TEST_F(Palletiser, CancelledPatternOrLabelsWriteNothing) {
    Calculate("1000");
    desktop.savePath = Path("never.csv");
    form.N28->trigger(); // the origin dialog cancelled
    form.N29->trigger(); // the labels dialog cancelled
    EXPECT_TRUE(desktop.saveFilters.isEmpty());
    EXPECT_EQ(desktop.labelPrintSizes.size(), 0u);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.errors.isEmpty());
}

TEST_F(Palletiser, LabelsAreSavedOneAPalletOfTheLayerShown) {
    Calculate("1000");
    desktop.chosenLabels = Labels(LabelChoice::Output::Pdf, LabelSize::A5);
    desktop.savePath = Path("labels.pdf");
    form.N29->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    EXPECT_EQ(desktop.saveSuggested.last(), QString::fromUtf8("этикетки 410x310x100.pdf"));
    const std::string pdf = Path("labels.pdf").toStdString();
    EXPECT_EQ(Pages(pdf), 12);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(Texts::Labels::PalletOf(12, 12)), std::string::npos) << text;
    EXPECT_NE(text.find("Заказчик"), std::string::npos) << text;
    // A5 is 148 x 210 mm: 420 x 595 points.
    EXPECT_NE(PdfInfo(pdf).find("420 x 595"), std::string::npos) << PdfInfo(pdf);

    // With the best layer the pallets are fuller, and fewer; the texts typed are offered again.
    form.Button3->click();
    form.N29->trigger();
    ASSERT_EQ(desktop.labelsShown.size(), 2u);
    EXPECT_EQ(desktop.labelsShown[1].Order.Order, "A-17");
    EXPECT_EQ(desktop.labelsShown[1].Size, LabelSize::A5);
    EXPECT_EQ(Pages(pdf), 10);
}

TEST_F(Palletiser, LabelsArePrintedOnPagesOfTheirSizeAndAFailedPrintSaysSo) {
    Calculate("1000");
    desktop.chosenLabels = Labels(LabelChoice::Output::Printer, LabelSize::Thermal100x150);
    form.N29->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    ASSERT_EQ(desktop.labelPrintSizes, std::vector<LabelSize>{LabelSize::Thermal100x150});
    const QString printed = Path("printed.pdf");
    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(desktop.labelPrint);
    file.close();
    EXPECT_EQ(Pages(printed.toStdString()), 12);
    EXPECT_TRUE(desktop.saveFilters.isEmpty());

    desktop.printOutcome = Desktop::PrintOutcome::Failed;
    form.N29->trigger();
    EXPECT_EQ(desktop.errors,
              QStringList{QString::fromStdString(Texts::ErrorReport(Texts::Sheet::PrintFailed))});
}

TEST_F(Palletiser, LabelsWithoutAnOrderAreRefusedBeforeAFileIsChosen) {
    Calculate("");
    desktop.chosenLabels = Labels(LabelChoice::Output::Pdf, LabelSize::A6);
    desktop.savePath = Path("labels.pdf");
    form.N29->trigger();
    EXPECT_EQ(desktop.errors,
              QStringList{QString::fromStdString(Texts::ErrorReport(Texts::Labels::NoOrder))});
    EXPECT_TRUE(desktop.saveFilters.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("labels.pdf")));
}

} // namespace
