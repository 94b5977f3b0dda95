/*
 * Drives the main window's commands against a fake desktop and checks what ends up in its fields,
 * labels and picture, and what the desktop was asked to do. Each test gets a fresh, shown window
 * from SetUp. Helpers fill the box fields, join field texts with spaces so a whole row compares as
 * one string, and call a handler through the window's RunCommand. The tests cover the bundle
 * calculator, size pasting, overflow refusal, the combined paste-calculate-copy commands, copying,
 * the text option, help, colour choice and pallet choice.
 */
#include "app/SDIMAIN.h"
#include "app/colourcombo.h"
#include "app/picturebox.h"
#include "fakedesktop.h"
#include "shell/texts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Commands : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test builds its own window, with no command-line arguments, so no fields or desktop
        // records carry over from another test.
        form = std::make_unique<TSDIAppForm>(desktop, QStringList{});
        form->FormShow();
    }

    // Fills the box fields in length, width, height order, the same order in which the box paste
    // writes them.
    void Box(const char* length, const char* width, const char* height) {
        form->MaskEdit9->setText(length);
        form->MaskEdit10->setText(width);
        form->MaskEdit11->setText(height);
    }

    // Joins with single spaces, so empty fields still leave their separators: three empty fields
    // give "  " (two spaces), as BundleCalculatorNeedsAWholeBox expects.
    QString Fields(std::initializer_list<QLineEdit*> fields) {
        QStringList texts;
        for (QLineEdit* field : fields)
            texts << field->text();
        return texts.join(' ');
    }

    QString BundleFields() { return Fields({form->MaskEdit1, form->MaskEdit2, form->MaskEdit3}); }

    // Takes a pointer to member so each test names its handler and the call still goes through
    // RunCommand. The tests that expect messages in desktop.errors run their handlers this way.
    void Run(void (TSDIAppForm::*command)()) {
        form->RunCommand([this, command] { (form.get()->*command)(); });
    }

    // Declared before form, so it is built first and destroyed last, after the window made with
    // it.
    FakeDesktop desktop;
    std::unique_ptr<TSDIAppForm> form;
};

// With no boxes per bundle, only length and width are filled (705 and 506 from 400 x 300 x 200).
// After 10 per bundle and 1001 in MaskEdit14, the height becomes 62 and MaskEdit13 becomes 101.
TEST_F(Commands, BundleCalculatorFillsTheBundleFromTheBox) {
    Box("400", "300", "200");
    Run(&TSDIAppForm::Button2Click);
    EXPECT_EQ(Fields({form->MaskEdit1, form->MaskEdit2}), "705 506");
    EXPECT_FALSE(form->Button1->isEnabled()); // the height is still missing

    form->MaskEdit12->setText("10");
    form->MaskEdit14->setText("1001");
    Run(&TSDIAppForm::Button2Click);
    EXPECT_EQ(BundleFields(), "705 506 62");
    EXPECT_EQ(form->MaskEdit13->text(), "101");
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->N6->isEnabled());
    EXPECT_TRUE(desktop.errors.isEmpty());
}

// Height 77 and count 9 are set first so the test can see that they survive. Length and width are
// still rewritten, here to 712 and 514 with the combo text set.
TEST_F(Commands, BundleCalculatorWithoutBoxesPerBundleLeavesHeightAndCount) {
    form->MaskEdit3->setText("77");
    form->MaskEdit13->setText("9");
    form->MaskEdit14->setText("1000");
    form->ComboBox1->setEditText("B+C - 7");
    Box("401", "300", "200");
    // An empty entry and a zero entry must behave the same: both leave the height and the count as
    // they were.
    for (const char* perBundle : {"", "0"}) {
        form->MaskEdit12->setText(perBundle);
        Run(&TSDIAppForm::Button2Click);
        EXPECT_EQ(BundleFields(), "712 514 77");
        EXPECT_EQ(form->MaskEdit13->text(), "9");
    }
}

// The error comes after length and width are already written. The test expects exactly one
// message, with those two fields kept.
TEST_F(Commands, BundleCalculatorFailureKeepsWhatItWroteBefore) {
    Box("400", "300", "200");
    form->MaskEdit12->setText("ten");
    Run(&TSDIAppForm::Button2Click);
    EXPECT_EQ(desktop.errors, QStringList{"'ten' is not a valid integer value."});
    EXPECT_EQ(Fields({form->MaskEdit1, form->MaskEdit2}), "705 506");
}

// Neither an empty width nor a zero width writes anything or reports an error, so all three bundle
// fields stay empty.
TEST_F(Commands, BundleCalculatorNeedsAWholeBox) {
    Box("400", "", "200");
    Run(&TSDIAppForm::Button2Click);
    Box("400", "0", "200");
    Run(&TSDIAppForm::Button2Click);
    EXPECT_EQ(BundleFields(), "  ");
    EXPECT_TRUE(desktop.errors.isEmpty());
}

// A clipboard text and the space-joined field texts it should produce.
struct PasteCase {
    const char* clipboard;
    const char* fields;
};

// Each text must give the same result in the bundle fields and in the box fields. The cases cover
// Cyrillic х, Latin x, * and whitespace as separators; one number copied into all three fields;
// two numbers repeating the second; a trailing separator giving 0; a leading word that puts 0
// first; decimals kept; см values multiplied by ten; minus signs dropped; and empty text giving
// zeros.
const PasteCase pasteCases[] = {
    {"1200х800х150", "1200 800 150"},
    {"1200x800x150", "1200 800 150"},
    {"1200*800*150", "1200 800 150"},
    {"1200 x 800 x 150", "1200 800 150"},
    {"1200 800 150", "1200 800 150"},
    {"1200\t800\t150\r\n", "1200 800 150"},
    {"1200", "1200 1200 1200"},
    {"1200х800", "1200 800 800"},
    {"1200х800х", "1200 800 0"},
    {"размер 1200х800х150", "0 1200 800"},
    {"12.5х8х3.5", "12.5 8 3.5"},
    {"60 см х 40 см х 30 см", "600 400 300"},
    {"-1200х800х-150", "1200 800 150"},
    {"", "0 0 0"},
    // Past the double range: what was read, not the largest double.
    {"13 46E1900", "13 INF INF"},
};

// Both pastes read the same clipboard text. Since text is always present here, no information
// message is expected.
TEST_F(Commands, PastingSizesFillsTheBundleOrTheBoxFields) {
    for (const PasteCase& c : pasteCases) {
        desktop.clipboardText = QString::fromUtf8(c.clipboard);
        Run(&TSDIAppForm::N1Click);
        EXPECT_EQ(BundleFields(), c.fields) << c.clipboard;
        Run(&TSDIAppForm::N13Click);
        EXPECT_EQ(Fields({form->MaskEdit9, form->MaskEdit10, form->MaskEdit11}), c.fields)
            << c.clipboard;
    }
    EXPECT_TRUE(desktop.informations.isEmpty());
}

// A load whose count no 64-bit integer holds is refused through the error report; the result
// lines never show a wrapped-around number.
TEST_F(Commands, CalculationBeyondSixtyFourBitsIsRefused) {
    struct Case {
        const char* bundle[3];
        const char* pallet[2];
        const char* maxHeight;
    };
    const Case cases[] = {
        {{"1", "1", "1"}, {"1000000", "1000000"}, "2000000000"},
        {{"600", "400", "300"}, {"1200", "800"}, "1e300"},
    };
    for (const Case& c : cases) {
        // Cleared on each pass so that each case must produce exactly one message of its own.
        desktop.errors.clear();
        form->MaskEdit1->setText(c.bundle[0]);
        form->MaskEdit2->setText(c.bundle[1]);
        form->MaskEdit3->setText(c.bundle[2]);
        form->MaskEdit4->setText(c.pallet[0]);
        form->MaskEdit5->setText(c.pallet[1]);
        form->MaskEdit6->setText(c.maxHeight);
        Run(&TSDIAppForm::Button1Click);
        EXPECT_EQ(desktop.errors,
                  QStringList{QString::fromUtf8("Количество пачек или слоев слишком велико для "
                                                "расчета: проверьте размеры поддона, пачки и "
                                                "высоту укладки.")})
            << c.maxHeight;
        EXPECT_FALSE(form->Label10->text().contains("7751490039368425472"));
    }
}

// With clipboardText unset, each paste shows its own message naming the expected format. The "5"
// typed earlier stays and the other fields stay empty.
TEST_F(Commands, PastingWithoutTextOnTheClipboardAsksForTheFormAndChangesNothing) {
    form->MaskEdit1->setText("5");
    Run(&TSDIAppForm::N1Click);
    Run(&TSDIAppForm::N13Click);
    ASSERT_EQ(desktop.informations.size(), 2);
    EXPECT_TRUE(desktop.informations[0].contains(QString::fromUtf8("пачки")));
    EXPECT_EQ(desktop.informations[1],
              QString::fromUtf8("Для вставки размеров ящика в буфере должен быть текст формата: "
                                "длина х ширина х высота"));
    for (const QString& message : desktop.informations)
        EXPECT_TRUE(message.contains(QString::fromUtf8("длина х ширина х высота")));
    EXPECT_EQ(BundleFields(), "5  ");
}

// Even without clipboard text, the combined command still calculates and copies: one message,
// visible results, and exactly the shown picture on the clipboard.
TEST_F(Commands, PasteCalculateCopyRunsOnWithoutClipboardText) {
    form->MaskEdit1->setText("600");
    form->MaskEdit2->setText("400");
    form->MaskEdit3->setText("300");
    Run(&TSDIAppForm::N3Click);
    EXPECT_EQ(desktop.informations.size(), 1);
    EXPECT_FALSE(form->Label10->isHidden());
    EXPECT_EQ(desktop.imagesCopied, 1);
    EXPECT_EQ(desktop.clipboardImage, form->Image2->Image());
}

// The fake's SetClipboardImage drops the text, which is why clipboardText has no value afterwards.
// The copied image is 417 wide and as tall as the picture.
TEST_F(Commands, PasteCalculateCopyReplacesTheTextWithThePicture) {
    desktop.clipboardText = QString::fromUtf8("600х400х300");
    form->N3->trigger();
    EXPECT_EQ(form->Label10->text(), QString::fromUtf8("Всего в укладке 24 пачек."));
    EXPECT_FALSE(desktop.clipboardText.has_value());
    EXPECT_EQ(desktop.clipboardImage.size(), QSize(417, form->Image2->height()));
}

// 400х300х200 with 10 per bundle gives the same 705 506 62 as the calculator test. The command
// then goes on to calculate and copy.
TEST_F(Commands, BoxPasteDerivesTheBundleCalculatesAndCopies) {
    desktop.clipboardText = QString::fromUtf8("400х300х200");
    form->MaskEdit12->setText("10");
    form->N14->trigger();
    EXPECT_EQ(BundleFields(), "705 506 62");
    EXPECT_FALSE(form->Label10->isHidden());
    EXPECT_EQ(desktop.imagesCopied, 1);
}

// The pasted height is written before the calculation rejects it as not an integer. The command
// stops there, so nothing is copied.
TEST_F(Commands, AFailingStepEndsTheCombinedCommandBeforeTheCopy) {
    desktop.clipboardText = QString::fromUtf8("600х400х150.5");
    form->N3->trigger();
    EXPECT_EQ(form->MaskEdit3->text(), "150.5");
    EXPECT_EQ(desktop.errors, QStringList{"'150.5' is not a valid integer value."});
    EXPECT_EQ(desktop.imagesCopied, 0);
}

// Before any calculation there is no picture, so neither copy command touches the clipboard text
// or counts an image.
TEST_F(Commands, CopyingBeforeAnyPictureLeavesTheClipboardAlone) {
    desktop.clipboardText = "keep me";
    form->N2->trigger();
    form->N11->trigger();
    EXPECT_EQ(desktop.imagesCopied, 0);
    EXPECT_EQ(desktop.clipboardText, "keep me");
}

TEST_F(Commands, DoubleClickOnThePictureCopiesIt) {
    desktop.clipboardText = QString::fromUtf8("600х400х300");
    form->N1->trigger();
    form->Button1->click();
    // A double click on the picture widget copies the image as it is shown.
    QTest::mouseDClick(form->Image2, Qt::LeftButton);
    EXPECT_EQ(desktop.imagesCopied, 1);
    EXPECT_EQ(desktop.clipboardImage, form->Image2->Image());
}

TEST_F(Commands, TextOptionTogglesAndDecidesTheTextBlock) {
    // The option starts checked. Calling the handler directly flips it each time.
    ASSERT_TRUE(form->N12->isChecked());
    form->N12Click();
    EXPECT_FALSE(form->N12->isChecked());
    form->N12Click();
    EXPECT_TRUE(form->N12->isChecked());
    // The menu item turns its own mark, as the handler does.
    form->N12->trigger();
    EXPECT_FALSE(form->N12->isChecked());

    form->MaskEdit1->setText("600");
    form->MaskEdit2->setText("400");
    form->MaskEdit3->setText("300");
    form->Button1->click();
    const QImage withoutText = form->Image2->Image();
    form->N12Click();
    EXPECT_TRUE(form->N12->isChecked());
    // Toggling redraws the results at once with the text block; a calculation draws the same.
    const QImage withText = form->Image2->Image();
    EXPECT_FALSE(form->ResultsStale());
    form->Button1->click();
    EXPECT_EQ(form->Image2->Image(), withText);
    // Rows 0–79 must differ between the two images, while the 300 rows from row 120 down stay
    // identical: the text block changes only the top of the picture.
    EXPECT_NE(withText.copy(0, 0, 417, 80), withoutText.copy(0, 0, 417, 80));
    EXPECT_EQ(withText.copy(0, 120, 417, 300), withoutText.copy(0, 120, 417, 300));
}

TEST_F(Commands, HelpOpensTheGuideBesideTheExecutable) {
    desktop.executableDir = "/opt/stowly";
    desktop.openable = QStringList{"/opt/stowly/guide.docx", "/opt/stowly/guide.html"};
    form->N8->trigger();
    QTest::keyClick(form.get(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(form.get(), Qt::Key_F2);
    // Of the menu item, Shift+F1 and F2, exactly two open the .docx. The .html is never tried
    // because the .docx opens.
    EXPECT_EQ(desktop.opened, QStringList({"/opt/stowly/guide.docx", "/opt/stowly/guide.docx"}));
    EXPECT_TRUE(desktop.informations.isEmpty());
}

// Without a program for .docx the web page opens; without either, the window says so and where
// the guide lies, instead of doing nothing.
TEST_F(Commands, HelpFallsBackOnTheWebPageAndSaysWhenNothingOpens) {
    desktop.executableDir = "/opt/stowly";
    const struct {
        const char* name;
        QStringList openable;
        QStringList tried;
        bool told;
    } cases[] = {
        {"a word processor", {"/opt/stowly/guide.docx"}, {"/opt/stowly/guide.docx"}, false},
        {"a browser only",
         {"/opt/stowly/guide.html"},
         {"/opt/stowly/guide.docx", "/opt/stowly/guide.html"},
         false},
        {"neither", {}, {"/opt/stowly/guide.docx", "/opt/stowly/guide.html"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.openable = c.openable;
        desktop.opened.clear();
        desktop.informations.clear();
        QTest::keyClick(form.get(), Qt::Key_F1);
        // OpenDocument records every attempt, so the order of tries is checked as well: always the
        // .docx first, then the .html.
        EXPECT_EQ(desktop.opened, c.tried);
        if (c.told)
            EXPECT_EQ(desktop.informations,
                      QStringList{QString::fromUtf8(Texts::GuideNotOpened) + "/opt/stowly"});
        else
            EXPECT_TRUE(desktop.informations.isEmpty());
    }
    EXPECT_TRUE(desktop.errors.isEmpty());
}

TEST_F(Commands, CustomColourIsPickedFromTheDialogAndDrawn) {
    ColourComboBox* colours = form->cxColorComboBox1;
    EXPECT_EQ(colours->SelectedColour(), clSilver);
    desktop.pickedColour = QColor(18, 52, 86);
    colours->setCurrentIndex(colours->count() - 1);
    // Qt emits activated only on user choice, not on setCurrentIndex, so the test emits it itself
    // to reach the dialog.
    emit colours->activated(colours->count() - 1);
    EXPECT_EQ(colours->SelectedColour(), MakeColour(18, 52, 86));
    // Cancelling the dialog keeps the colour.
    desktop.pickedColour.reset();
    emit colours->activated(colours->count() - 1);
    EXPECT_EQ(colours->SelectedColour(), MakeColour(18, 52, 86));
    EXPECT_NE(colours->currentIndex(), colours->count() - 1);
}

// A pallet chosen from the menu is a decision taken: with a bundle there the results follow it
// at once, as after "Расчет"; without one the fields are only filled.
TEST_F(Commands, ChoosingAPalletRecalculatesWhenThereIsABundle) {
    // Looks a preset up by name in StandardPallets. If the name is missing, it records a failure
    // and returns an empty preset so the test can go on.
    const auto pallet = [](const char* name) {
        for (const PalletPreset& preset : StandardPallets())
            if (preset.Name == name)
                return preset;
        ADD_FAILURE() << name;
        return PalletPreset{};
    };
    // With no bundle there yet, only the pallet fields change and the results stay hidden.
    form->ChoosePallet(pallet("EUR 6"));
    EXPECT_EQ(Fields({form->MaskEdit4, form->MaskEdit5}), "800 600");
    EXPECT_TRUE(form->Label10->isHidden());

    form->MaskEdit1->setText("600");
    form->MaskEdit2->setText("400");
    form->MaskEdit3->setText("300");
    form->Button1->click();
    const QString onEur6 = form->Label10->text();
    form->ChoosePallet(pallet("EUR/EPAL"));
    EXPECT_EQ(Fields({form->MaskEdit4, form->MaskEdit5}), "1200 800");
    // The pallet choice itself recalculates: the results are current without pressing the button
    // again.
    EXPECT_FALSE(form->ResultsStale());
    EXPECT_EQ(form->Label10->text(), QString::fromUtf8("Всего в укладке 24 пачек."));
    EXPECT_NE(form->Label10->text(), onEur6);
    EXPECT_TRUE(desktop.errors.isEmpty());
}

} // namespace
