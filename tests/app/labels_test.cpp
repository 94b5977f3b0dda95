#include "adviceshown.h"
#include "app/SDIMAIN.h"
#include "app/labelsdialog.h"
#include "catalogue/cataloguecopy.h"
#include "catalogue/serials.h"
#include "fakedesktop.h"
#include "numbers/sscc.h"
#include "shell/texts.h"
#include "tests/report/pdftools.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

QPushButton* Button(QDialog& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

// The dialog takes the order number as typed, however long and in whatever script, and keeps
// itself open over a GS1 prefix that is none, saying why with the prefix selected.
TEST(LabelsDialog, TakesAnyOrderNumberAndRefusesAPrefixThatIsNone) {
    LabelChoice initial;
    initial.Order.Gs1Prefix = "4006381";
    LabelsDialog dialog(initial);
    EXPECT_EQ(dialog.Gs1Prefix->text(), "4006381");
    const QString order = QString::fromUtf8("ЗАКАЗ-2026-12-14/СЕВЕРНЫЙ СКЛАД/ВОРОТА 12/ПАРТИЯ 1");
    dialog.Order->setText(order);
    QPushButton* save = Button(dialog, Texts::Labels::SaveButton);
    ASSERT_NE(save, nullptr);

    for (const char* wrong : {"40063", "40O6381"}) {
        SCOPED_TRACE(wrong);
        dialog.setResult(QDialog::Rejected);
        dialog.Gs1Prefix->setText(wrong);
        save->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.Problem->isHidden());
        EXPECT_TRUE(dialog.Problem->text().startsWith(QString::fromUtf8("Префикс GS1: ")))
            << dialog.Problem->text().toStdString();
        EXPECT_EQ(dialog.Gs1Prefix->selectedText(), wrong);
    }
    dialog.Gs1Prefix->setText(" 4006381 ");
    save->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const LabelChoice choice = dialog.Choice();
    EXPECT_EQ(choice.Order.Order, order.toStdString());
    EXPECT_EQ(choice.Order.Gs1Prefix, "4006381");
    EXPECT_EQ(choice.Goes, LabelChoice::Output::Pdf);
}

// Under the extension digit the dialog says what the catalogue holds for the prefix typed: the
// digit fixed for it and the next serial, or the digit its first labels will fix, the digits
// other catalogues use, and the move another digit asked for would make.
TEST(LabelsDialog, ShowsTheCataloguesDigitForThePrefix) {
    QTemporaryDir dir;
    const std::string catalogue = dir.filePath("own.sqlite").toStdString();
    const std::string other = dir.filePath("other.sqlite").toStdString();
    TakeSsccSerials(other, "4006381", 2);
    TakeSsccSerials(catalogue, "4006381", 3, 5000, 2);
    CopyCatalogue(other, catalogue);
    LabelChoice initial;
    initial.Catalogue = catalogue;
    initial.Order.Gs1Prefix = "4006381";
    LabelsDialog dialog(initial);
    const auto said = [&] { return dialog.Range->text().toStdString(); };
    EXPECT_FALSE(dialog.Range->isHidden());
    EXPECT_EQ(said(), "За этим каталогом закреплена цифра расширения 2 префикса 4006381; следующий "
                      "номер поддона в ней: 3. Заняты другими каталогами: 0.");
    dialog.Extension->setCurrentIndex(1 + 5);
    EXPECT_NE(said().find("Каталог перейдет с цифры 2 на цифру 5"), std::string::npos) << said();
    EXPECT_EQ(dialog.Choice().Extension, 5);
    EXPECT_EQ(dialog.Choice().Catalogue, catalogue);

    dialog.Extension->setCurrentIndex(0);
    EXPECT_FALSE(dialog.Choice().Extension);
    dialog.Gs1Prefix->setText("0614141");
    EXPECT_EQ(said(), "Префикс 0614141 в этом каталоге еще не использовался: первые этикетки "
                      "закрепят за ним цифру расширения 0.");
    dialog.Gs1Prefix->setText("06141");
    EXPECT_TRUE(dialog.Range->isHidden()) << "no prefix, nothing to say";
}

// From the window: with a prefix every pallet gets an SSCC from the catalogue's counter, the
// next labels number on, and the prefix is offered again, after a restart too, from the
// settings file.
class WindowLabels : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        QFile settings(dir.filePath("stowly.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[OVERHANG]\nL=0\nB=0\n");
        settings.close();
    }
    // The SSCCs read off the labels saved into `name`.
    std::vector<std::string> SavedSsccs(TSDIAppForm& form, const char* name) {
        desktop.savePath = dir.filePath(name);
        form.N29->trigger();
        EXPECT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
        const QString pages = dir.filePath(QString(name) + ".pages");
        QDir().mkpath(pages);
        std::vector<std::string> ssccs;
        for (const QString& png : PdfPagePngs(desktop.savePath->toStdString(), pages, 200))
            ssccs.push_back(Scanned(png, "code128"));
        return ssccs;
    }
};

TEST_F(WindowLabels, EveryPalletGetsAnSsccThatTheNextLabelsNeverRepeat) {
    {
        std::unique_ptr<TSDIAppForm> form = Start();
        form->MaskEdit13->setText("300");
        ASSERT_TRUE(PressCalculate(*form, desktop, "410", "300", "100"));
        ASSERT_TRUE(AdviceShown(*form));
        LabelChoice choice;
        choice.Order.Order = "З-113";
        choice.Order.Gs1Prefix = "4006381";
        desktop.chosenLabels = choice;
        const std::vector<std::string> first = SavedSsccs(*form, "first.pdf");
        const std::vector<std::string> second = SavedSsccs(*form, "second.pdf");
        ASSERT_EQ(first.size(), 3u);
        ASSERT_EQ(second.size(), 3u);
        for (std::size_t n = 0; n < 3; ++n) {
            EXPECT_EQ(first[n], "00" + Sscc("4006381", static_cast<std::int64_t>(n)));
            EXPECT_EQ(second[n], "00" + Sscc("4006381", static_cast<std::int64_t>(n + 3)));
        }
    }
    // Another digit asked for: the next labels number from it.
    {
        std::unique_ptr<TSDIAppForm> form = Start();
        form->MaskEdit13->setText("300");
        ASSERT_TRUE(PressCalculate(*form, desktop, "410", "300", "100"));
        ASSERT_TRUE(AdviceShown(*form));
        LabelChoice choice;
        choice.Order.Order = "З-114";
        choice.Order.Gs1Prefix = "4006381";
        choice.Extension = 3;
        desktop.chosenLabels = choice;
        const std::vector<std::string> moved = SavedSsccs(*form, "moved.pdf");
        ASSERT_EQ(moved.size(), 3u);
        for (std::size_t n = 0; n < 3; ++n)
            EXPECT_EQ(moved[n], "00" + Sscc("4006381", 3 * SsccRangeSize("4006381") +
                                                           static_cast<std::int64_t>(n)));
    }
    // A window started afterwards offers the prefix kept in the settings file.
    desktop.chosenLabels.reset();
    std::unique_ptr<TSDIAppForm> again = Start();
    again->MaskEdit13->setText("300");
    ASSERT_TRUE(PressCalculate(*again, desktop, "410", "300", "100"));
    again->N29->trigger();
    ASSERT_FALSE(desktop.labelsShown.empty());
    EXPECT_EQ(desktop.labelsShown.back().Order.Gs1Prefix, "4006381");
}

} // namespace
