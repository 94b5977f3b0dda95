#include "adviceshown.h"
#include "app/SDIMAIN.h"
#include "app/picturebox.h"
#include "app/planview.h"
#include "app/vehicledialog.h"
#include "canvas/imagecanvas.h"
#include "report/planpicture.h"
#include "sheets/vehicledrawing.h"
#include "shell/calculation.h"
#include "shell/vehicleplan.h"
#include "tests/report/pdftools.h"
#include "tests/support/calculatetexts.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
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
    // The trailer's lines for a loaded euro pallet 1950 mm high, either layer, before the
    // vehicles the order takes (stowly-cli 410x310x100 --bundles 1000 --truck trailer).
    static QString TrailerLines(const char* vehiclesLine) {
        return QString::fromUtf8("Машина: Полуприцеп 13,6 м, внутри 13600 x 2480 x 2700 мм, "
                                 "грузоподъемность 24000 кг\n"
                                 "Поддон с грузом: 1200 x 800 мм, высота 1950 мм\n"
                                 "На полу: 33 поддона — 11 рядов вдоль по 3\n"
                                 "Ярусов: 1\n"
                                 "Грузоподъемность не проверена: масса поддона не задана\n"
                                 "В машине: 33 поддона (предел: пол)\n") +
               QString::fromUtf8(vehiclesLine);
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

    EXPECT_FALSE(form->Label24->isHidden());
    EXPECT_EQ(form->Label24->toolTip(), TrailerLines("Машин: 1 (последняя: 12 поддонов)"));
    EXPECT_TRUE(
        form->Label24->text().endsWith(QString::fromUtf8("Машин: 1 (последняя: 12 поддонов)")))
        << form->Label24->text().toStdString();

    form->Button3->click();
    EXPECT_EQ(form->Label24->toolTip(), TrailerLines("Машин: 1 (последняя: 10 поддонов)"));
    EXPECT_TRUE(
        form->Label24->text().endsWith(QString::fromUtf8("Машин: 1 (последняя: 10 поддонов)")))
        << form->Label24->text().toStdString();

    // The plan view stands the vehicle's plan of the layer shown under that layer: the picture
    // the plan-view drawing makes of that layer's plan and vehicles.
    const ::Calculation twoBlocks = Expected();
    const VehiclePlan best = PlanOf(WithBestLayer(twoBlocks), {Trailer(), 1, false});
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
    EXPECT_NE(text.find("Машин: 1 (последняя: 10 поддонов)"), std::string::npos) << text;
    EXPECT_EQ(text.find("Машин: 1 (последняя: 12 поддонов)"), std::string::npos) << text;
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
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Транспорт: Контейнер 20 футов")))
        << text.toStdString();
    EXPECT_NE(text.indexOf(QString::fromUtf8("В машине: 11 поддонов (предел: пол)")), -1)
        << text.toStdString();
    const QRect vehicles = form->Label24->geometry();
    EXPECT_LE(form->Label24->heightForWidth(vehicles.width()), vehicles.height());
    EXPECT_FALSE(vehicles.intersects(form->Label23->geometry()));
    EXPECT_FALSE(vehicles.intersects(form->Button1->geometry()));
    const QRect advice = form->Label21->geometry();
    EXPECT_TRUE(!vehicles.intersects(advice) ||
                vehicles.top() >= advice.top() + form->Label21->heightForWidth(advice.width()));
}

// Ten pallets of 1945 kg stand in the trailer's first rows and overload its kingpin: the
// window says so in a few words beside the answer, all of it in sight, and the whole lines wait
// under the pointer.
TEST_F(Shipping, ALimitTheLoadBreaksStandsBesideTheAnswerInSight) {
    PutSettings("[WEIGHT]\r\nBUNDLEKG=40\r\n");
    const auto form = Start();
    form->MaskEdit1->setText("600");
    form->MaskEdit2->setText("400");
    form->MaskEdit3->setText("150");
    form->MaskEdit13->setText("480");
    desktop.chosenVehicle = VehicleFields{Trailer().Name, 1, false};
    form->N27->trigger();
    ASSERT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    ASSERT_TRUE(AdviceShown(*form));
    EXPECT_EQ(form->Label24->text().toStdString(),
              "Транспорт: Полуприцеп 13,6 м\n"
              "Перегружен шкворень: 20639 из 12000 кг\n"
              "В машине: 12 поддонов (предел: грузоподъемность)\n"
              "Машин: 1 (последняя: 10 поддонов)");
    EXPECT_NE(form->Label24->toolTip().indexOf(QString::fromUtf8(
                  "Превышена нагрузка на шкворень: 20639 кг, допустимо 12000 кг")),
              -1)
        << form->Label24->toolTip().toStdString();
    const QRect vehicles = form->Label24->geometry();
    EXPECT_LE(form->Label24->heightForWidth(vehicles.width()), vehicles.height());
    EXPECT_FALSE(vehicles.intersects(form->Label23->geometry()));
    EXPECT_FALSE(vehicles.intersects(form->Button1->geometry()));
}

TEST_F(Shipping, VehicleThatTakesNoPalletSaysWhyAndGivesNoFigure) {
    const auto form = Start();
    Bundle(*form);
    desktop.chosenVehicle = VehicleFields{"1000x500x2000", 1, false};
    form->N27->trigger();
    ASSERT_TRUE(AdviceShown(*form));
    ASSERT_EQ(desktop.errors.size(), 1);
    const std::string why = "Поддон с грузом 1200 x 800 мм не помещается на пол машины "
                            "«1000x500x2000» (1000 x 500 мм)";
    EXPECT_EQ(desktop.errors[0].toStdString(), why + ".");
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
        EXPECT_TRUE(form->Label24->text().startsWith(QString::fromUtf8("Транспорт: Фургон")));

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
              "Машины не рассчитаны: машина «Фургон» не найдена среди известных и своих. "
              "Выберите ее заново в «Транспорт…».");
    EXPECT_EQ(form->Label10->text().toStdString(), "Всего в укладке 90 пачек.");
    ASSERT_TRUE(AdviceShown(*form));
    EXPECT_TRUE(form->Label24->isHidden());
}

// The dialog says what the program takes the chosen vehicle to be: a container's doors, a
// trailer's axles, and nothing but sizes for a body typed by its sizes.
TEST_F(Shipping, TheDialogShowsTheChosenVehiclesDoorsAndAxles) {
    VehicleDialog dialog(VehicleFields{"Контейнер 20 футов", 1, false}, {}, ',');
    EXPECT_FALSE(dialog.Details->isHidden());
    EXPECT_TRUE(dialog.Details->text().startsWith(QString::fromUtf8("Проем дверей 2286 x 2261 мм")))
        << dialog.Details->text().toStdString();
    dialog.Vehicles->setCurrentIndex(1);
    EXPECT_NE(dialog.Details->text().indexOf(QString::fromUtf8("на оси до 24000 кг")), -1)
        << dialog.Details->text().toStdString();
    dialog.Vehicles->setCurrentIndex(0);
    EXPECT_TRUE(dialog.Details->isHidden());
    dialog.Vehicles->setCurrentIndex(dialog.Vehicles->count() - 1);
    EXPECT_TRUE(dialog.Details->isHidden());
    dialog.Sizes->setText("7700x2480x2600");
    EXPECT_EQ(dialog.Details->text().toStdString(),
              "Двери открывают все сечение кузова\nЗазоры для погрузчика не оставляются");
}

} // namespace
