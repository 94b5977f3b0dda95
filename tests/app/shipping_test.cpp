#include "adviceshown.h"
#include "app/SDIMAIN.h"
#include "app/picturebox.h"
#include "app/planview.h"
#include "canvas/imagecanvas.h"
#include "report/planpicture.h"
#include "shell/calculation.h"
#include "shell/texts.h"
#include "sheets/vehicledrawing.h"
#include "shell/vehicleplan.h"
#include "tests/report/pdftools.h"
#include "tests/support/calculatetexts.h"
#include "windowfixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The 13.6 m semi-trailer, as the dialog names it.
const Vehicle& Trailer() {
    return StandardVehicles().front();
}

class Shipping : public WindowFixture {
  protected:
    // A settings file with `content` after the overhangs, which a file must give to calculate.
    void PutSettings(const char* content) {
        QFile file(dir.filePath("stowly.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[OVERHANG]\r\nL=0\r\nB=0\r\n");
        file.write(content);
    }
    std::string Settings() const {
        QFile file(dir.filePath("stowly.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    static void Bundle(TSDIAppForm& form) {
        form.MaskEdit1->setText("410");
        form.MaskEdit2->setText("310");
        form.MaskEdit3->setText("100");
        form.MaskEdit13->setText("1000");
    }
    // The calculation the window makes of Bundle, with its advice.
    static ::Calculation Expected() {
        CalculationInputs inputs;
        inputs.BundleLength = "410";
        inputs.BundleWidth = "310";
        inputs.BundleHeight = "100";
        inputs.BundlesInOrder = "1000";
        return CalculateTexts(inputs, '.', AdviceWanted::Yes);
    }
    static VehiclePlan PlanOf(const ::Calculation& calculation, const VehicleChoice& choice) {
        VehicleOutcome outcome = PlanVehicles(calculation, choice);
        if (const auto* failure = std::get_if<VehicleFailure>(&outcome))
            throw std::runtime_error(failure->Message);
        return std::get<VehiclePlan>(std::move(outcome));
    }
    static QString Joined(const std::vector<std::string>& lines) {
        QStringList joined;
        for (const std::string& line : lines)
            joined << QString::fromStdString(line);
        return joined.join('\n');
    }
};

// 410 x 310 x 100, 1000 bundles: two blocks fill 12 pallets, the best layer 10; one trailer
// takes either, and the window says how many it takes of the layer shown.
TEST_F(Shipping, ChosenVehicleGivesItsLinesForTheLayerShownAndItsPlanUnderTheLayer) {
    const auto form = Start();
    Bundle(*form);
    desktop.chosenVehicle = VehicleFields{Trailer().Name, 1, false};
    form->N27->trigger(); // a choice from the menu calculates at once, like a pallet
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    ASSERT_TRUE(AdviceShown(*form));
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();

    const ::Calculation twoBlocks = Expected();
    const VehicleChoice choice{Trailer(), 1, false};
    const VehiclePlan plan = PlanOf(twoBlocks, choice);
    EXPECT_FALSE(form->Label24->isHidden());
    EXPECT_EQ(form->Label24->toolTip(), Joined(plan.Lines));
    EXPECT_TRUE(
        form->Label24->text().endsWith(QString::fromUtf8(Texts::Vehicles::VehiclesLine(1, 12))))
        << form->Label24->text().toStdString();

    const VehiclePlan best = PlanOf(WithBestLayer(twoBlocks), choice);
    form->Button3->click();
    EXPECT_EQ(form->Label24->toolTip(), Joined(best.Lines));
    EXPECT_TRUE(
        form->Label24->text().endsWith(QString::fromUtf8(Texts::Vehicles::VehiclesLine(1, 10))))
        << form->Label24->text().toStdString();

    // The plan view stands the vehicle's plan of the layer shown under that layer.
    form->N25->trigger();
    const QImage shown = form->Image2->Image();
    ImageCanvas expected(shown.width(), shown.height());
    const VehicleFloorDrawing drawing = VehicleDrawingOf(best);
    DrawPlanView(expected, *BestPlanPicture(twoBlocks, Alternation::Off), shown.width(),
                 shown.height(), &drawing);
    EXPECT_EQ(shown, expected.Image());
    // Drawn again for the text option, it keeps the vehicle's plan.
    form->N12->toggle();
    EXPECT_EQ(form->Image2->Image(), expected.Image());

    // The report of the layer shown carries the same vehicles.
    desktop.savePath = dir.filePath("report.pdf");
    form->N22->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    const std::string text = PdfText(desktop.savePath->toStdString());
    EXPECT_NE(text.find(Texts::Vehicles::VehiclesLine(1, 10)), std::string::npos) << text;
    EXPECT_EQ(text.find(Texts::Vehicles::VehiclesLine(1, 12)), std::string::npos) << text;
}

// Under weights cut by the maximum gross weight the column beside the advice is short: the
// vehicle's heading and its answer with what limits it still show whole, clear of the weights,
// of the advice and of "Расчет".
TEST_F(Shipping, EveryVehicleLineStaysInSightUnderWeightsCutByALimit) {
    PutSettings("[WEIGHT]\r\nBUNDLEKG=20\r\nMAXGROSSKG=700\r\n");
    const auto form = Start();
    form->MaskEdit1->setText("600");
    form->MaskEdit2->setText("400");
    form->MaskEdit3->setText("150");
    form->MaskEdit13->setText("3706");
    const Vehicle& box = *FindVehicle(StandardVehicles(), "20ft");
    desktop.chosenVehicle = VehicleFields{box.Name, 1, false};
    form->N27->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    ASSERT_TRUE(AdviceShown(*form));
    ASSERT_FALSE(form->Label23->isHidden());
    ASSERT_NE(form->Label23->text().indexOf(QString::fromUtf8("Слоев меньше")), -1);

    const QString text = form->Label24->text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(Texts::Vehicles::ShortHeading(box.Name))))
        << text.toStdString();
    EXPECT_NE(text.indexOf(QString::fromUtf8(
                  Texts::Vehicles::PerVehicleLine(11, Texts::Vehicles::LimitFloor))),
              -1)
        << text.toStdString();
    const QRect vehicles = form->Label24->geometry();
    EXPECT_LE(form->Label24->heightForWidth(vehicles.width()), vehicles.height());
    EXPECT_FALSE(vehicles.intersects(form->Label23->geometry()));
    EXPECT_FALSE(vehicles.intersects(form->Button1->geometry()));
    const QRect advice = form->Label21->geometry();
    EXPECT_TRUE(!vehicles.intersects(advice) ||
                vehicles.top() >= advice.top() + form->Label21->heightForWidth(advice.width()));
}

TEST_F(Shipping, VehicleThatTakesNoPalletSaysWhyAndGivesNoFigure) {
    const auto form = Start();
    Bundle(*form);
    desktop.chosenVehicle = VehicleFields{"1000x500x2000", 1, false};
    form->N27->trigger();
    ASSERT_TRUE(AdviceShown(*form));
    ASSERT_EQ(desktop.errors.size(), 1);
    const std::string why = Texts::Vehicles::PalletOffFloor("1000x500x2000", 1200, 800, 1000, 500);
    EXPECT_EQ(desktop.errors[0].toStdString(), Texts::ErrorReport(why));
    EXPECT_EQ(form->Label24->text().toStdString(), why);
    // The load's own figures stand; the report has no vehicle section to pass for one.
    EXPECT_EQ(form->Label10->text().toStdString(), "Всего в укладке 90 пачек.");
    desktop.savePath = dir.filePath("report.pdf");
    form->N22->trigger();
    const std::string text = PdfText(desktop.savePath->toStdString());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("Машин"), std::string::npos) << text;
}

TEST_F(Shipping, ChoiceIsKeptInTheSettingsWithTheOwnVehiclesTheWindowDoesNotEdit) {
    PutSettings("[MYTRUCKS]\r\nCOUNT=1\r\nT1=7700;2480;2600;12000;Фургон\r\n"
                "[TRUCK]\r\nNAME=Фургон\r\nSTACK=2\r\nSIDE=1\r\n");
    {
        const auto form = Start();
        form->N27->trigger(); // cancelled: nothing changes
        ASSERT_EQ(desktop.vehiclesShown.size(), 1u);
        EXPECT_EQ(desktop.vehiclesShown[0].Vehicle, "Фургон");
        EXPECT_EQ(desktop.vehiclesShown[0].Tiers, 2);
        EXPECT_TRUE(desktop.vehiclesShown[0].SideLoading);
        ASSERT_EQ(desktop.ownVehiclesOffered.size(), 1u);
        EXPECT_EQ(desktop.ownVehiclesOffered[0].Name, "Фургон");

        // The own vehicle is planned at exactly its sizes, loaded from the side as kept.
        Bundle(*form);
        form->Button1->click();
        ASSERT_TRUE(AdviceShown(*form));
        ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
        EXPECT_TRUE(form->Label24->text().startsWith(
            QString::fromUtf8(Texts::Vehicles::ShortHeading("Фургон"))));

        desktop.chosenVehicle = VehicleFields{Trailer().Name, 1, false};
        form->N27->trigger();
        form->close();
    }
    const std::string saved = Settings();
    EXPECT_NE(saved.find("T1=7700;2480;2600;12000;Фургон"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[TRUCK]\r\nNAME=" + Trailer().Name + "\r\nSTACK=1\r\nSIDE=0"),
              std::string::npos)
        << saved;
}

TEST_F(Shipping, KeptVehicleNoLongerKnownLeavesTheFiguresAndSaysSo) {
    PutSettings("[TRUCK]\r\nNAME=Фургон\r\n");
    const auto form = std::make_unique<TSDIAppForm>(desktop, QStringList{"410", "310", "100"});
    form->RunCommand([&form] { form->FormShow(); });
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_EQ(desktop.errors[0].toStdString(),
              Texts::ErrorReport(Texts::Vehicles::VehicleUnknown("Фургон")));
    EXPECT_EQ(form->Label10->text().toStdString(), "Всего в укладке 90 пачек.");
    ASSERT_TRUE(AdviceShown(*form));
    EXPECT_TRUE(form->Label24->isHidden());
}

} // namespace
