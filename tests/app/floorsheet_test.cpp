#include "adviceshown.h"
#include "app/SDIMAIN.h"
#include "app/picturebox.h"
#include "app/planview.h"
#include "canvas/imagecanvas.h"
#include "fakedesktop.h"
#include "report/planpicture.h"
#include "shell/calculation.h"
#include "sheets/layerplans.h"
#include "shell/resultpicture.h"
#include "shell/texts.h"
#include "sheets/vehicledrawing.h"
#include "shell/vehicleplan.h"
#include "tests/report/pdftools.h"
#include "tests/support/calculatetexts.h"
#include "tests/support/recordingcanvas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

class FloorSheet : public ::testing::Test {
  protected:
    void Calculate(const char* length, const char* width, const char* height) {
        ASSERT_TRUE(PressCalculate(form, desktop, length, width, height));
    }
    QString Path(const char* name) const { return dir.filePath(name); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }

    // The plan the window should show, drawn as the window draws it.
    QImage ExpectedPlan(const PlanPicture& plan) const {
        const QImage shown = form.Image2->Image();
        ImageCanvas canvas(shown.width(), shown.height());
        DrawPlanView(canvas, plan, shown.width(), shown.height());
        return canvas.Image();
    }
    ::Calculation Calculated(const char* length, const char* width, const char* height) const {
        CalculationInputs inputs;
        inputs.BundleLength = length;
        inputs.BundleWidth = width;
        inputs.BundleHeight = height;
        return CalculateTexts(inputs, '.', AdviceWanted::Yes);
    }

    QTemporaryDir dir;
    FakeDesktop desktop;
    TSDIAppForm form{desktop, {}};
};

TEST_F(FloorSheet, CommandsWaitForACalculation) {
    for (QAction* item : {form.N22, form.N23, form.N24, form.N25, form.N26, form.N28, form.N29})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    form.N22->trigger();
    form.N23->trigger();
    EXPECT_EQ(desktop.printDialogs, 0);
    EXPECT_TRUE(desktop.saveFilters.isEmpty());
    Calculate("600", "400", "300");
    for (QAction* item : {form.N22, form.N23, form.N24, form.N25, form.N26, form.N28, form.N29})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
}

TEST_F(FloorSheet, SavesTheReportWithTheLinesTheWindowShows) {
    form.MaskEdit13->setText("1000");
    Calculate("410", "310", "100");
    desktop.savePath = Path("report.pdf");
    // Straight after "Расчет" the advice is still being worked out: the report waits for it.
    ASSERT_TRUE(form.AdvicePending());
    form.N22->trigger();
    EXPECT_FALSE(form.AdvicePending());
    EXPECT_TRUE(form.Label21->text().startsWith(QString::fromUtf8("Лучшая схема слоя: 6 пачек")));
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    const std::string text = PdfText(Path("report.pdf").toStdString());
    for (const QString& label :
         {form.Label10->text(), form.Label11->text(), form.Label12->text(), form.Label19->text()})
        EXPECT_NE(text.find(label.toStdString()), std::string::npos) << label.toStdString();
    // The advisor beats two blocks here: its line and its plan are on the page.
    // (The column may wrap the advice line.)
    EXPECT_NE(text.find("Лучшая схема слоя: 6 пачек"), std::string::npos) << text;
    EXPECT_NE(text.find("План слоя: лучшая схема"), std::string::npos) << text;
}

TEST_F(FloorSheet, ACancelledDialogWritesNothingAndAFailedWriteNamesTheFile) {
    Calculate("600", "400", "300");
    desktop.savePath.reset();
    form.N22->trigger();
    form.N24->trigger();
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(desktop.errors.isEmpty());

    const QString blocked = Path("file") + "/report.pdf";
    QFile(Path("file")).open(QIODevice::WriteOnly);
    desktop.savePath = blocked;
    form.N22->trigger();
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].contains(blocked)) << desktop.errors[0].toStdString();
    form.N24->trigger();
    EXPECT_EQ(desktop.errors.size(), 2);
    EXPECT_EQ(Files(), QStringList{"file"});
}

TEST_F(FloorSheet, PrintsThePageThroughTheDesktopAndACancelChangesNothing) {
    Calculate("600", "400", "300");
    const QImage shown = form.Image2->Image();
    desktop.printOutcome = Desktop::PrintOutcome::Cancelled;
    form.N23->trigger();
    EXPECT_EQ(desktop.printDialogs, 1);
    EXPECT_TRUE(desktop.printedPage.isNull());
    EXPECT_TRUE(desktop.errors.isEmpty());
    EXPECT_EQ(form.Image2->Image(), shown);

    desktop.printOutcome = Desktop::PrintOutcome::Printed;
    form.N23->trigger();
    ASSERT_FALSE(desktop.printedPage.isNull());
    // The loaded pallet stands in the picture's box at the top right, in the load's silver.
    int silver = 0;
    const QImage& page = desktop.printedPage;
    for (int y = page.height() / 10; y < page.height() * 4 / 10; ++y)
        for (int x = page.width() / 2; x < page.width(); ++x)
            silver += page.pixelColor(x, y) != QColor(Qt::white) &&
                      page.pixelColor(x, y).red() == page.pixelColor(x, y).blue();
    EXPECT_GT(silver, 1000);

    desktop.printOutcome = Desktop::PrintOutcome::Failed;
    form.N23->trigger();
    EXPECT_EQ(desktop.errors.size(), 1);
}

// 410 x 310 x 100 with 1000 bundles of 10 kg: two blocks lay 90 a pallet on 12 pallets, the
// best layer 108 on 10. With "Лучшая схема" on, every panel and the sheet tell the best layer.
TEST_F(FloorSheet, EveryPanelAndTheSheetDescribeTheLayerShown) {
    form.MaskEdit13->setText("1000");
    desktop.editedWeights = WeightFields{"", "10", "", ""};
    form.N20->trigger(); // "Масса…" recalculates nothing before a bundle is there
    Calculate("410", "310", "100");
    ASSERT_TRUE(AdviceShown(form));
    EXPECT_EQ(form.Label10->text().toStdString(), "Всего в укладке 90 пачек.");

    form.Button3->click();
    EXPECT_EQ(form.Label10->text().toStdString(), "Всего в укладке 108 пачек.");
    EXPECT_EQ(form.Label11->text().toStdString(), "18 слоев по 6 пачек.");
    EXPECT_EQ(form.Label19->text().toStdString(), "Количество поддонов: 10");
    EXPECT_NE(form.Label23->text().indexOf(QString::fromUtf8("1080")), -1)
        << form.Label23->text().toStdString();
    desktop.savePath = Path("best.pdf");
    form.N22->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    const std::string text = PdfText(Path("best.pdf").toStdString());
    EXPECT_NE(text.find("Результат: лучшая схема слоя"), std::string::npos) << text;
    EXPECT_NE(text.find("Всего в укладке 108 пачек."), std::string::npos) << text;
    EXPECT_EQ(text.find("Всего в укладке 90 пачек."), std::string::npos) << text;

    // Back to two blocks, the panels tell two blocks again.
    form.Button3->click();
    EXPECT_EQ(form.Label10->text().toStdString(), "Всего в укладке 90 пачек.");
    EXPECT_EQ(form.Label19->text().toStdString(), "Количество поддонов: 12");
}

TEST_F(FloorSheet, PlanViewShowsTheLayerFollowingTheBestLayerButton) {
    Calculate("410", "310", "100");
    ASSERT_TRUE(AdviceShown(form));
    const QImage loadPicture = form.Image2->Image();
    const ::Calculation result = Calculated("410", "310", "100");

    form.N25->trigger();
    EXPECT_EQ(form.Image2->Image(), ExpectedPlan(TwoBlockPlanPicture(result, Alternation::Off)));
    form.N26->trigger();
    EXPECT_EQ(form.Image2->Image(), ExpectedPlan(TwoBlockPlanPicture(result, Alternation::On)));
    form.N26->trigger();

    form.Button3->click();
    EXPECT_EQ(form.Image2->Image(), ExpectedPlan(*BestPlanPicture(result, Alternation::Off)));
    form.N2->trigger(); // the clipboard takes what is shown
    EXPECT_EQ(desktop.clipboardImage, form.Image2->Image());
    form.Button3->click();
    EXPECT_EQ(form.Image2->Image(), ExpectedPlan(TwoBlockPlanPicture(result, Alternation::Off)));

    form.N25->trigger();
    EXPECT_EQ(form.Image2->Image(), loadPicture);
}

TEST_F(FloorSheet, SavesThePictureShownAsPngOrSvgByTheName) {
    Calculate("600", "400", "300");
    desktop.savePath = Path("load.png");
    form.N24->trigger();
    EXPECT_EQ(QImage(Path("load.png")), form.Image2->Image().convertToFormat(QImage::Format_RGB32));
    desktop.savePath = Path("load.svg");
    form.N24->trigger();
    QFile load(Path("load.svg"));
    ASSERT_TRUE(load.open(QIODevice::ReadOnly));
    const QByteArray loadSvg = load.readAll();
    EXPECT_TRUE(loadSvg.contains("<polygon"));
    EXPECT_FALSE(loadSvg.contains("class=\"bundle\""));

    form.N25->trigger();
    desktop.savePath = Path("plan.svg");
    form.N24->trigger();
    QFile plan(Path("plan.svg"));
    ASSERT_TRUE(plan.open(QIODevice::ReadOnly));
    EXPECT_EQ(plan.readAll().count("class=\"bundle\""), 4); // 4 bundles of 600 x 400 a layer
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
}

// A sheet goes to the floor and is acted on: none is made from results the fields no longer
// give, and the window says what to do instead.
TEST_F(FloorSheet, NoSheetIsMadeFromResultsTheFieldsNoLongerGive) {
    Calculate("600", "400", "300");
    const QImage shown = form.Image2->Image();
    desktop.savePath = Path("sheet");
    form.MaskEdit3->setText("150");
    const QStringList told{QString::fromUtf8(Texts::Sheet::ResultsOutdated)};
    desktop.chosenOrigin = PatternOrigin::Corner;
    desktop.chosenLabels = LabelChoice{};
    for (QAction* command : {form.N22, form.N23, form.N24, form.N25, form.N28, form.N29}) {
        SCOPED_TRACE(command->text().toStdString());
        desktop.informations.clear();
        command->trigger();
        EXPECT_EQ(desktop.informations, told);
    }
    EXPECT_TRUE(desktop.saveFilters.isEmpty());
    EXPECT_EQ(desktop.printDialogs, 0);
    EXPECT_TRUE(desktop.originsShown.empty());
    EXPECT_TRUE(desktop.labelsShown.empty());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_FALSE(form.N25->isChecked());
    EXPECT_EQ(form.Image2->Image(), shown);

    // The plan shown before the change keeps its alternation: a new one would be the old load's.
    form.MaskEdit3->setText("300");
    form.Button1->click();
    form.N25->trigger();
    const QImage plan = form.Image2->Image();
    form.MaskEdit3->setText("150");
    desktop.informations.clear();
    form.N26->trigger();
    EXPECT_EQ(desktop.informations, told);
    EXPECT_FALSE(form.N26->isChecked());
    EXPECT_EQ(form.Image2->Image(), plan);
    form.N25->trigger(); // back to the picture is no sheet
    EXPECT_FALSE(form.N25->isChecked());

    form.Button1->click();
    desktop.informations.clear();
    form.N22->trigger();
    EXPECT_TRUE(desktop.informations.isEmpty());
    EXPECT_EQ(Files(), QStringList{"sheet"});
}

TEST_F(FloorSheet, SaveDialogsOfferTheLoadsNameInTheLastFolderUsed) {
    form.MaskEdit13->setText("1000");
    Calculate("410", "310", "100");
    const auto offered = [this] { return desktop.saveSuggested.last(); };
    form.N22->trigger(); // cancelled: the home folder stays the start
    EXPECT_EQ(offered(), QString::fromUtf8("укладка 410x310x100.pdf"));
    form.N24->trigger();
    EXPECT_EQ(offered(), QString::fromUtf8("укладка 410x310x100.png"));

    ASSERT_TRUE(QDir(dir.path()).mkdir("sheets"));
    desktop.savePath = Path("sheets/report.pdf");
    form.N22->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    desktop.savePath.reset();
    form.N24->trigger();
    EXPECT_EQ(offered(), Path("sheets/") + QString::fromUtf8("укладка 410x310x100.png"));
    form.N25->trigger();
    form.N24->trigger();
    EXPECT_EQ(offered(), Path("sheets/") + QString::fromUtf8("план слоя 410x310x100.png"));
    // The next load names the next file.
    form.N25->trigger();
    Calculate("600", "400", "300");
    form.N22->trigger();
    EXPECT_EQ(offered(), Path("sheets/") + QString::fromUtf8("укладка 600x400x300.pdf"));
}

// Side by side in the tall picture area the two plans were drawn with text of 5 pixels and no
// bundle numbers at all; under a vehicle plan, one above the other, they lost their numbers
// again. Alone, every bundle of both layers has its number and every word stays readable; above
// a trailer's or a container's plan, which takes a quarter of the height at most, the numbers
// and words stay at least at the smallest size the layer plan writes.
TEST_F(FloorSheet, AlternatingPlansInTheWindowKeepTheirNumbersReadable) {
    const ::Calculation result = Calculated("410", "310", "100");
    const PlanPicture plan = TwoBlockPlanPicture(result, Alternation::On);
    ASSERT_EQ(plan.Layers.size(), 2u);
    struct Case {
        const char* Vehicle;
        int SmallestNumber, Smallest;
    };
    for (const auto& [key, leastNumber, least] :
         {Case{"", 7, 6}, Case{"trailer", 5, 5}, Case{"20ft", 5, 5}, Case{"40ft", 5, 5}}) {
        SCOPED_TRACE(key);
        std::optional<VehicleFloorDrawing> vehicle;
        if (*key != '\0') {
            const VehicleChoice choice{*FindVehicle(StandardVehicles(), key), 1, false};
            vehicle = VehicleDrawingOf(std::get<VehiclePlan>(PlanVehicles(result, choice)));
        }
        RecordingCanvas canvas;
        DrawPlanView(canvas, plan, ResultPictureWidth, ResultPictureHeight,
                     vehicle ? &*vehicle : nullptr);
        // The vehicle plan stands under the layers, from its title down.
        int vehicleTop = ResultPictureHeight;
        for (const CanvasOp& op : canvas.ops)
            if (vehicle && op.kind == CanvasOp::Kind::Label && op.text == vehicle->Texts.Title)
                vehicleTop = op.rect[1];
        int numbers = 0, smallestNumber = 1000, smallest = 1000;
        for (const CanvasOp& op : canvas.ops) {
            if (op.kind != CanvasOp::Kind::Label || op.rect[1] >= vehicleTop)
                continue;
            smallest = std::min(smallest, op.style.Height);
            if (op.text.size() == 1 && op.text[0] >= '1' && op.text[0] <= '5') {
                ++numbers;
                smallestNumber = std::min(smallestNumber, op.style.Height);
            }
        }
        EXPECT_EQ(numbers, 2 * 5);
        EXPECT_GE(smallestNumber, leastNumber);
        EXPECT_GE(smallest, least);
        // Both titles and the caption are there.
        const auto drawn = [&](const std::string& text) {
            return std::any_of(canvas.ops.begin(), canvas.ops.end(),
                               [&](const CanvasOp& op) { return op.text == text; });
        };
        for (const std::string& title : plan.Texts.Titles)
            EXPECT_TRUE(drawn(title)) << title;
        for (const std::string& line : plan.Texts.Caption)
            EXPECT_TRUE(drawn(line)) << line;
    }
}

} // namespace
