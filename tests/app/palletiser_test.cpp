#include "adviceshown.h"
#include "app/SDIMAIN.h"
#include "fakedesktop.h"
#include "shell/calculation.h"
#include "shell/pattern.h"
#include "shell/patterntext.h"
#include "shell/texts.h"
#include "tests/support/calculatetexts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// The palletiser's pattern from the window.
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

TEST_F(Palletiser, CancelledPatternWritesNothing) {
    Calculate("1000");
    desktop.savePath = Path("never.csv");
    form.N28->trigger(); // the origin dialog cancelled
    EXPECT_TRUE(desktop.saveFilters.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.errors.isEmpty());
}

} // namespace
