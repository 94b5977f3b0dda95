/*
 * Drives the main window with real key events and checks its keyboard behaviour: Enter calculating
 * from any field, Ctrl+V filling the size group of the focused field from clipboard text, Ctrl+C
 * copying the selection or else the picture, Ctrl+A, Alt with a letter, F10, and the menu captions
 * with their mnemonics. StaleResults builds on the same fixture to check how results are marked
 * out of date once an input changes, and how only a new calculation clears that mark. Each test
 * gets a new form on a FakeDesktop. Assertions read the errors, informations, clipboard text and
 * image, and copy count that the FakeDesktop records, in place of real dialogs and a real
 * clipboard.
 */
#include "app/SDIMAIN.h"
#include "app/colourcombo.h"
#include "app/picturebox.h"
#include "fakedesktop.h"
#include "shell/texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// desktop is declared before form, so it is built first and outlives the form that SetUp creates
// from it.
class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts from a new form with an empty argument list, and FormShow runs before
        // any field is touched.
        form = std::make_unique<TSDIAppForm>(desktop, QStringList{});
        form->FormShow();
    }

    // Joins the texts with single spaces so that a group of three compares as one string. Empty
    // fields still leave their separators: three empty fields give "  ".
    QString Fields(std::initializer_list<QLineEdit*> fields) {
        QStringList texts;
        for (QLineEdit* field : fields)
            texts << field->text();
        return texts.join(' ');
    }

    // Sets the bundle's three size fields in order with setText, sending no key events.
    void Bundle(const char* length, const char* width, const char* height) {
        form->MaskEdit1->setText(length);
        form->MaskEdit2->setText(width);
        form->MaskEdit3->setText(height);
    }

    // The window shown and active, as a person has it: shortcuts reach only an active window.
    void ShowActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
        // An ASSERT in a void helper returns only from the helper. The calling test carries on,
        // but the failure is still recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    FakeDesktop desktop;
    std::unique_ptr<TSDIAppForm> form;
};

TEST_F(Keyboard, EnterInAnyFieldCalculates) {
    Bundle("600", "400", "300");
    // These widgets are number fields, the profile combo's line edit and a check box, so Enter has
    // to calculate from every kind of input, not just number fields.
    QWidget* fields[] = {form->MaskEdit1,  form->MaskEdit6,  form->MaskEdit8,
                         form->MaskEdit9,  form->MaskEdit13, form->ComboBox1->lineEdit(),
                         form->cxCheckBox1};
    for (QWidget* field : fields) {
        // The label is cleared before each key, so a result left by the previous widget's Enter
        // cannot pass the check.
        form->Label10->clear();
        QTest::keyClick(field, Qt::Key_Return);
        // The class name in the failure message shows which widget did not calculate.
        EXPECT_EQ(form->Label10->text(), QString::fromUtf8("Всего в укладке 24 пачек."))
            << field->metaObject()->className();
    }
    form->Label10->clear();
    // Qt gives the keypad's Enter its own key code, Key_Enter, separate from Key_Return, so it
    // needs its own check.
    QTest::keyClick(form->MaskEdit2, Qt::Key_Enter); // the keypad's Enter
    EXPECT_FALSE(form->Label10->text().isEmpty());
    // Enter types nothing.
    EXPECT_EQ(Fields({form->MaskEdit1, form->MaskEdit2, form->MaskEdit3}), "600 400 300");
    // A successful calculation reports no errors.
    EXPECT_TRUE(desktop.errors.isEmpty());
}

TEST_F(Keyboard, EnterReportsABadFieldAsTheButtonDoes) {
    Bundle("600", "400", "300");
    form->MaskEdit4->setText("12x");
    QTest::keyClick(form->MaskEdit4, Qt::Key_Return);
    // Exactly one error is expected, and it quotes the field's unreadable text word for word.
    EXPECT_EQ(desktop.errors, QStringList{"'12x' is not a valid floating point value."});
}

TEST_F(Keyboard, CtrlVPastesSizesIntoTheGroupOfTheField) {
    // The expected fields read 600 400 300, so sizes written in centimetres ("60 см") are stored
    // multiplied by ten.
    desktop.clipboardText = QString::fromUtf8("60 см х 40 см х 30 см");
    // MaskEdit13 is not one of the three size fields, yet a paste there fills the bundle sizes
    // too.
    for (QLineEdit* field : {form->MaskEdit1, form->MaskEdit3, form->MaskEdit13}) {
        // The fields are emptied before each paste, so each iteration shows its own paste worked.
        Bundle("", "", "");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Fields({form->MaskEdit1, form->MaskEdit2, form->MaskEdit3}), "600 400 300");
    }
    // The box group stays empty: a paste fills only the group of the focused field.
    EXPECT_EQ(Fields({form->MaskEdit9, form->MaskEdit10, form->MaskEdit11}), "  ");

    // Plain numbers without units go in as written, so 400 stays 400.
    desktop.clipboardText = QString::fromUtf8("400x300x200");
    for (QLineEdit* field : {form->MaskEdit10, form->MaskEdit12, form->MaskEdit14}) {
        // Only the first box field is cleared. The other two already hold their expected values
        // from the previous round, so MaskEdit9 alone shows whether this paste took place.
        form->MaskEdit9->clear();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Fields({form->MaskEdit9, form->MaskEdit10, form->MaskEdit11}), "400 300 200");
    }
    // Pasting into the box group leaves the bundle sizes as they were.
    EXPECT_EQ(Fields({form->MaskEdit1, form->MaskEdit2, form->MaskEdit3}), "600 400 300");
    // Nothing is calculated: pasting only fills the fields.
    EXPECT_TRUE(form->Label10->isHidden());
}

// The clipboard text was never set. Each group reports its own information, in the order the keys
// were pressed.
TEST_F(Keyboard, CtrlVWithoutTextAsksForTheForm) {
    QTest::keyClick(form->MaskEdit2, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form->MaskEdit11, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(desktop.informations, (QStringList{QString::fromUtf8(Texts::NoBundleSizesOnClipboard),
                                                 QString::fromUtf8(Texts::NoBoxSizesOnClipboard)}));
}

TEST_F(Keyboard, CtrlCCopiesThePictureFromAFieldAndFromTheWindow) {
    Bundle("600", "400", "300");
    // Calculating first gives a picture to copy. A field with no selection then copies the
    // picture.
    form->Button1->click();
    QTest::keyClick(form->MaskEdit5, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(desktop.imagesCopied, 1);
    EXPECT_EQ(desktop.clipboardImage, form->Image2->Image());

    // The rest of the test needs an active window, because the focused widget here is a button,
    // not a text field, so Ctrl+C must reach the window's own shortcut.
    ShowActive();
    const int copied = desktop.imagesCopied;
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(desktop.imagesCopied, copied + 1);
    // N11 carries the platform's standard Copy sequence.
    EXPECT_EQ(form->N11->shortcut(), QKeySequence(QKeySequence::Copy));
}

TEST_F(Keyboard, MenusKeepTheirCaptionsAndGetALetterEach) {
    // What Qt shows: the caption with "&" taken out and the letter after it underlined.
    const auto shown = [](const QAction* action) { return QString(action->text()).remove('&'); };
    const auto captions = [&](const QList<QAction*>& actions) {
        QStringList texts;
        for (const QAction* action : actions)
            texts << shown(action);
        return texts;
    };
    const auto u = [](const char* text) { return QString::fromUtf8(text); };
    EXPECT_EQ(captions(form->menuBar()->actions()),
              (QStringList{u(Texts::MenuInput), u(Texts::MenuCalculate), u(Texts::MenuOutput),
                           u(Texts::MenuHelp), u(Texts::MenuExit)}));
    // The empty QString stands where a separator sits, since a separator's text is empty.
    EXPECT_EQ(
        captions(form->N5->actions()),
        (QStringList{u(Texts::PasteBundleCalculate), u(Texts::PasteBoxCalculate),
                     u(Texts::PasteBundleSizes), u(Texts::PasteBoxSizes), u(Texts::BundleButton),
                     u(Texts::Weights::MenuPallet), u(Texts::Weights::MenuWeights),
                     u(Texts::Vehicles::MenuShipping), u(Texts::Products::MenuProducts), QString(),
                     u(Texts::Orders::MenuOrders)}));
    EXPECT_EQ(captions(form->N7->actions()),
              (QStringList{u(Texts::CopyPicture), u(Texts::AddTextToPicture),
                           u(Texts::Advice::ShowBestLayer), QString(), u(Texts::Sheet::SaveReport),
                           u(Texts::Sheet::Print), u(Texts::Sheet::SavePicture),
                           u(Texts::Pattern::MenuPattern), u(Texts::Labels::MenuLabels),
                           u(Texts::Sheet::ShowPlan), u(Texts::Sheet::Alternate)}));
    EXPECT_EQ(
        captions(form->PopupMenu1->actions()),
        (QStringList{u(Texts::PasteBundleCalculate), u(Texts::PasteBoxCalculate),
                     u(Texts::PasteBundleSizes), u(Texts::PasteBoxSizes), u(Texts::CopyPicture)}));
    // One letter for each item, none twice in one menu.
    for (const QList<QAction*>& menu : {form->menuBar()->actions(), form->N5->actions(),
                                        form->N7->actions(), form->PopupMenu1->actions()}) {
        // Letters are collected per menu, so the same letter may appear in two different menus.
        QSet<QString> letters;
        for (const QAction* action : menu) {
            // Separators have no caption and so no letter.
            if (action->isSeparator())
                continue;
            // QKeySequence::mnemonic gives Alt plus the letter after "&", or an empty sequence
            // when the text has none.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << shown(action).toStdString();
            // Keys are compared by their string form, so two items sharing one letter fail here.
            EXPECT_FALSE(letters.contains(key.toString())) << shown(action).toStdString();
            letters.insert(key.toString());
        }
    }
}

// Alt and a Cyrillic letter, as a Russian keyboard layout sends it.
void AltLetter(QWidget* widget, char16_t letter) {
    // Qt codes a letter key by its uppercase code point. sendKeyEvent lets the event carry that
    // key code together with the lowercase Cyrillic text that a Russian layout sends.
    const auto key = static_cast<Qt::Key>(QChar(letter).toUpper().unicode());
    for (const QTest::KeyAction action : {QTest::Press, QTest::Release})
        QTest::sendKeyEvent(action, widget, key, QString(QChar(letter)), Qt::AltModifier);
}

TEST_F(Keyboard, AltAndALetterOpensItsMenu) {
    // Alt shortcuts reach only an active window with focus inside it.
    ShowActive();
    form->MaskEdit1->setFocus();
    AltLetter(form->MaskEdit1, u'в'); // "Ввод данных"
    EXPECT_TRUE(form->N5->isVisible());
    // The first menu is closed before the next letter, so each letter opens its menu from the
    // plain window.
    form->N5->hide();
    AltLetter(form->MaskEdit1, u'ы'); // "Вывод результатов"
    EXPECT_TRUE(form->N7->isVisible());
    form->N7->hide();
    // "Расчет" in the menu bar is a command of its own: Alt+Р runs it.
    Bundle("600", "400", "300");
    AltLetter(form->MaskEdit1, u'р');
    EXPECT_FALSE(form->Label10->isHidden());
}

TEST_F(Keyboard, F10OpensTheMenuBar) {
    ShowActive();
    form->MaskEdit4->setFocus();
    // The menu must be closed beforehand, or the check after F10 would prove nothing.
    EXPECT_FALSE(form->N5->isVisible());
    QTest::keyClick(form->MaskEdit4, Qt::Key_F10);
    EXPECT_TRUE(form->N5->isVisible());
    // F10 makes N5, the first menu in the bar, the menu bar's active action.
    EXPECT_EQ(form->menuBar()->activeAction(), form->N5->menuAction());
    form->N5->hide();
}

class StaleResults : public Keyboard {
  protected:
    void Calculated() {
        Bundle("600", "400", "300");
        form->Button1->click();
        // This ASSERT stops only the helper, as in ShowActive.
        ASSERT_FALSE(form->ResultsStale());
    }

    // Checks that every visible sign matches ResultsStale: Label22 shown, the picture faded, and
    // the four result labels disabled. It returns the flag so the test can assert the expected
    // state.
    bool ShownAsStale() {
        const bool stale = form->ResultsStale();
        EXPECT_EQ(!form->Label22->isHidden(), stale);
        EXPECT_EQ(form->Image2->Faded(), stale);
        for (const QLabel* label : {form->Label10, form->Label11, form->Label12, form->Label21})
            EXPECT_EQ(label->isEnabled(), !stale);
        return stale;
    }
};

TEST_F(StaleResults, NothingIsMarkedBeforeTheFirstCalculation) {
    form->MaskEdit4->setText("1000");
    // An input changed before any calculation marks nothing, because there are no results yet.
    EXPECT_FALSE(ShownAsStale());
}

TEST_F(StaleResults, EveryInputMarksTheResultsUntilTheNextCalculation) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"bundle length", [&] { form->MaskEdit1->setText("601"); }},
        {"order", [&] { form->MaskEdit13->setText("7"); }},
        {"pallet width", [&] { form->MaskEdit5->setText("801"); }},
        {"max height", [&] { form->MaskEdit6->setText("1999"); }},
        {"overhang", [&] { form->MaskEdit8->setText("10"); }},
        {"box", [&] { form->MaskEdit10->setText("5"); }},
        {"boxes per bundle", [&] { form->MaskEdit12->setText("5"); }},
        {"height includes pallet", [&] { form->cxCheckBox1->setChecked(false); }},
        {"profile", [&] { form->ComboBox1->setEditText("C - 3.7"); }},
    };
    // Each round recalculates first, so every change starts from current results.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Calculated();
        EXPECT_FALSE(ShownAsStale());
        change();
        EXPECT_TRUE(ShownAsStale());
        EXPECT_EQ(form->Label22->text(), QString::fromUtf8("Данные изменены: нажмите «Расчет»"));
        // The picture copied is still the one drawn, not its washed-out look.
        form->Image2DblClick();
        EXPECT_EQ(desktop.clipboardImage, form->Image2->Image());
        // Back to the fields as they were is still a change: only "Расчет" clears the mark.
        form->Button1->click();
        EXPECT_FALSE(ShownAsStale());
        // Order, check box and N12 go back to the state the next round's calculation expects.
        form->MaskEdit13->clear();
        form->cxCheckBox1->setChecked(true);
        form->N12->setChecked(true);
    }
}

TEST_F(StaleResults, TheCalculationsOwnTurnOfThePalletIsNoChange) {
    Calculated();
    // A pallet that holds more turned: the calculation exchanges the pallet and overhang fields.
    Bundle("410", "300", "100");
    form->MaskEdit4->setText("800");
    form->MaskEdit5->setText("1200");
    form->MaskEdit8->setText("50");
    form->Button1->click();
    EXPECT_EQ(Fields({form->MaskEdit4, form->MaskEdit5, form->MaskEdit7}), "1200 800 50");
    // Fields rewritten by the calculation itself do not count as an input change.
    EXPECT_FALSE(ShownAsStale());
}

TEST_F(StaleResults, AFailedCalculationLeavesTheMark) {
    Calculated();
    // An unreadable max height makes the next calculation fail.
    form->MaskEdit6->setText("20x0");
    form->Button1->click();
    EXPECT_EQ(desktop.errors.size(), 1);
    // The failed calculation leaves the results marked out of date.
    EXPECT_TRUE(ShownAsStale());
}

} // namespace

namespace {

TEST_F(Keyboard, CtrlASelectsTheWholeTextOfEveryKindOfField) {
    // The number fields of each group, a pallet field with its own editing, and the profile.
    for (QLineEdit* field : {form->MaskEdit1, form->MaskEdit13, form->MaskEdit4, form->MaskEdit7,
                             form->MaskEdit10, form->MaskEdit12, form->ComboBox1->lineEdit()}) {
        // Position is traced next to objectName, which may be empty, to tell the fields apart.
        SCOPED_TRACE(field->objectName().toStdString() + " " + std::to_string(field->x()) + "," +
                     std::to_string(field->y()));
        field->setText("1234");
        // The cursor is placed mid-text, so a selection that started from the cursor would miss
        // part of the text.
        field->setCursorPosition(1);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(field->selectedText(), "1234");
        EXPECT_EQ(field->text(), "1234"); // the key typed nothing
    }
}

TEST_F(Keyboard, CtrlCCopiesTheSelectedTextOrElseThePicture) {
    // The order field is given text here, so it also has something to copy.
    form->MaskEdit13->setText("1000");
    Bundle("600", "400", "300");
    form->Button1->click();
    for (QLineEdit* field :
         {form->MaskEdit2, form->MaskEdit13, form->MaskEdit5, form->ComboBox1->lineEdit()}) {
        SCOPED_TRACE(field->text().toStdString());
        const int images = desktop.imagesCopied;
        // Selects the first two characters, which is what the clipboard should then hold.
        field->setSelection(0, 2);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(desktop.clipboardText, field->text().left(2));
        // Copying a selection leaves the picture count unchanged.
        EXPECT_EQ(desktop.imagesCopied, images);
        field->deselect();
        // With nothing selected, the same key copies the picture instead.
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(desktop.imagesCopied, images + 1);
        EXPECT_EQ(desktop.clipboardImage, form->Image2->Image());
    }
    // None of these copies should bring up an information message.
    EXPECT_TRUE(desktop.informations.isEmpty());
}

// A failed calculation leaves a blank picture: copying it would put an empty picture where the
// planner pastes results. A failure that comes after the load is drawn leaves its picture.
TEST_F(Keyboard, CtrlCAfterAFailedCalculationCopiesNothingAndSaysSo) {
    QTest::keyClick(form->MaskEdit1, Qt::Key_C, Qt::ControlModifier);
    // Before the first calculation, Ctrl+C neither copies nor tells the user anything.
    EXPECT_EQ(desktop.imagesCopied, 0); // before the first calculation: nothing, and no word
    EXPECT_TRUE(desktop.informations.isEmpty());

    const QString noPicture = QString::fromUtf8(Texts::NoPictureToCopy);
    // Each case names the field to spoil, its bad text, and whether the picture survives the
    // failure.
    const struct {
        const char* name;
        QLineEdit* field;
        const char* text;
        bool copied;
    } cases[] = {
        {"max height does not read", form->MaskEdit6, "20x0", false},
        {"pallet does not read", form->MaskEdit4, "", false},
        {"order does not read, after the load is drawn", form->MaskEdit13, "1x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a successful calculation with known pallet and height values.
        Bundle("600", "400", "300");
        form->MaskEdit4->setText("1200");
        form->MaskEdit6->setText("2000");
        form->MaskEdit13->clear();
        form->Button1->click();
        ASSERT_TRUE(desktop.errors.isEmpty());
        c.field->setText(c.text);
        form->Button1->click();
        EXPECT_EQ(desktop.errors.size(), 1);
        // Both lists are cleared, so only what the copies report is checked.
        desktop.errors.clear();
        desktop.informations.clear();
        const int images = desktop.imagesCopied;
        // Key, menu action and double click make three attempts. That gives three copies, or three
        // "no picture" messages.
        QTest::keyClick(form->MaskEdit1, Qt::Key_C, Qt::ControlModifier);
        form->N11->trigger(); // the menu's copy and a double click do the same
        form->Image2DblClick();
        EXPECT_EQ(desktop.imagesCopied, images + (c.copied ? 3 : 0));
        const QStringList told =
            c.copied ? QStringList() : QStringList({noPicture, noPicture, noPicture});
        EXPECT_EQ(desktop.informations, told);
    }
}

TEST_F(Keyboard, FieldMenusOfferCopyPasteAndSelectAllBesideTheSizeItems) {
    const auto u = [](const char* text) { return QString::fromUtf8(text); };
    form->MaskEdit2->setText("400");
    form->MaskEdit2->setSelection(0, 2);
    // The menu returned is owned by the test and deleted at the end of the scope.
    std::unique_ptr<QMenu> menu(form->FieldPopupMenu(form->MaskEdit2));
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << QString(action->text()).remove('&').section('\t', 0, 0);
    EXPECT_EQ(captions, (QStringList{u(Texts::PasteBundleCalculate), u(Texts::PasteBoxCalculate),
                                     u(Texts::PasteBundleSizes), u(Texts::PasteBoxSizes),
                                     u(Texts::CopyPicture), QString(), "Копировать", "Вставить",
                                     "Выделить всё"}));
    // Actions are found by object name, not caption.
    menu->findChild<QAction*>("edit-copy")->trigger();
    // Selection (0, 2) of "400" gives "40".
    EXPECT_EQ(desktop.clipboardText, "40");
    menu->findChild<QAction*>("select-all")->trigger();
    EXPECT_EQ(form->MaskEdit2->selectedText(), "400");

    // Paste puts the clipboard's text where the cursor is, as in any field.
    desktop.clipboardText = "5";
    form->MaskEdit2->setCursorPosition(1);
    menu->findChild<QAction*>("edit-paste")->trigger();
    // With the cursor at 1 in "400", pasting "5" gives "4500".
    EXPECT_EQ(form->MaskEdit2->text(), "4500");
    // Without a selection there is nothing to copy.
    form->MaskEdit2->deselect();
    std::unique_ptr<QMenu> plain(form->FieldPopupMenu(form->MaskEdit2));
    // A fresh menu is built, because the copy action's enabled state is read from the selection
    // when the menu is made.
    EXPECT_FALSE(plain->findChild<QAction*>("edit-copy")->isEnabled());
    // The window's own menu stays the five commands.
    EXPECT_EQ(form->PopupMenu1->actions().size(), 5);
}

// The colour and the text option change how the results look, not what they say: the picture is
// drawn again at once, as a new calculation would draw it, and the results stay current.
TEST_F(StaleResults, ColourAndTextOptionRedrawTheResultsAtOnce) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"colour", [&] { form->cxColorComboBox1->SetSelectedColour(MakeColour(255, 0, 0)); }},
        {"text off", [&] { form->N12->trigger(); }},
        {"text on", [&] { form->N12->trigger(); }},
    };
    // One calculation serves all three changes. Each change is compared with the image just before
    // it.
    Calculated();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const QImage before = form->Image2->Image();
        change();
        EXPECT_FALSE(ShownAsStale());
        const QImage redrawn = form->Image2->Image();
        // The change must redraw the picture at once.
        EXPECT_NE(redrawn, before);
        form->Button1->click();
        // A new calculation draws the same image, so the redraw matched what a calculation would
        // produce.
        EXPECT_EQ(form->Image2->Image(), redrawn);
    }
    // Results out of date already stay so: only "Расчет" brings them up to date.
    form->MaskEdit1->setText("601");
    const QImage stale = form->Image2->Image();
    form->N12->trigger();
    EXPECT_TRUE(ShownAsStale());
    // Toggling the text option on stale results neither redraws the picture nor clears the mark.
    EXPECT_EQ(form->Image2->Image(), stale);
}

} // namespace
