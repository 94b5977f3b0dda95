/*
 * Tests the main window on its own, without the shared window fixture: each test gets a fresh
 * TSDIAppForm built over a FakeDesktop, fills fields, runs the calculation through RunCommand as
 * the button would, and checks labels, focus, picture, layout and tab order. SetUp opens the form
 * with no arguments before every test, so each one starts from the default pallet values with
 * "Расчет" disabled. Errors the window reports land in desktop.errors, which is how a test tells a
 * reported failure from a silent one.
 */
#include "app/SDIMAIN.h"
#include "app/colourcombo.h"
#include "app/picturebox.h"
#include "fakedesktop.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Each test gets its own form and desktop, so no field text, focus or error list carries over from
// one test to the next.
class Window : public ::testing::Test {
  protected:
    void SetUp() override { Open({}); }

    // Open replaces any form built earlier and runs FormShow, so a test may reopen with
    // command-line arguments after SetUp.
    void Open(const QStringList& arguments) {
        form = std::make_unique<TSDIAppForm>(desktop, arguments);
        form->FormShow();
    }

    // Only the three bundle fields are set; every other field keeps whatever an earlier step left
    // in it, which is why the bad-field loop below resets the pallet fields itself.
    void Bundle(const char* length, const char* width, const char* height) {
        form->MaskEdit1->setText(length);
        form->MaskEdit2->setText(width);
        form->MaskEdit3->setText(height);
    }

    // Runs the calculation as the button does, error report included.
    void Calculate() {
        // Going through RunCommand is what turns a field that fails to convert into a single entry
        // in desktop.errors, with focus moved to that field, instead of results.
        form->RunCommand([this] { form->Button1Click(); });
    }

    // Joining with single spaces lets a whole group of fields be compared as one string, such as
    // "1200 800 2000 0 0".
    QString Texts(std::initializer_list<QLineEdit*> fields) {
        QStringList texts;
        for (QLineEdit* field : fields)
            texts << field->text();
        return texts.join(' ');
    }

    // Declared before form, so it is destroyed after the form that was built over it.
    FakeDesktop desktop;
    std::unique_ptr<TSDIAppForm> form;
};

TEST_F(Window, StartsWithTheDefaultsAndTheCalculationDisabled) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Укладон "));
    EXPECT_EQ(Texts({form->MaskEdit4, form->MaskEdit5, form->MaskEdit6, form->MaskEdit7,
                     form->MaskEdit8}),
              "1200 800 2000 0 0");
    EXPECT_TRUE(form->cxCheckBox1->isChecked());
    EXPECT_TRUE(form->N12->isChecked());
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_FALSE(form->N6->isEnabled());
    EXPECT_TRUE(form->Button2->isEnabled());
    for (QLabel* label : {form->Label10, form->Label11, form->Label12, form->Label19})
        EXPECT_TRUE(label->isHidden());
}

// Each bundle field is cleared in turn and then restored, so the button and the menu item follow
// every one of the three fields, not just the last one edited.
TEST_F(Window, CalculationIsEnabledExactlyWhenTheThreeBundleFieldsAreFilled) {
    Bundle("600", "400", "300");
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->N6->isEnabled());
    for (QLineEdit* field : {form->MaskEdit1, form->MaskEdit2, form->MaskEdit3}) {
        const QString text = field->text();
        field->clear();
        EXPECT_FALSE(form->Button1->isEnabled());
        EXPECT_FALSE(form->N6->isEnabled());
        field->setText(text);
        EXPECT_TRUE(form->Button1->isEnabled());
    }
}

// Mixed keys leave only digits: "1a2-3,4.5 +e" becomes "12345". A key event that carries only a
// character, with no key code, is checked separately, because a filter that looks at key codes
// alone would let it through.
TEST_F(Window, FieldsTakeOnlyDigitsAndBackspace) {
    form->show();
    QLineEdit* fields[] = {form->MaskEdit1, form->MaskEdit4, form->MaskEdit8, form->MaskEdit14};
    for (QLineEdit* field : fields) {
        field->clear();
        field->setFocus();
        QTest::keyClicks(field, "1a2-3,4.5 +e");
        EXPECT_EQ(field->text(), "12345");
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "1234");
        // A character the keyboard layout types directly, such as the Cyrillic х.
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QChar(0x0445), Qt::NoModifier);
        EXPECT_EQ(field->text(), "1234");
    }
}

// The filter acts on typed keys only; text set by code, here a value with a point and a unit,
// stays as given.
TEST_F(Window, FilterLeavesTextSetByTheSystemAlone) {
    form->MaskEdit4->setText("12.5 mm");
    EXPECT_EQ(form->MaskEdit4->text(), "12.5 mm");
}

// Worked case: 410 x 300 x 100 on the default pallet with a 50 mm length overhang gives 18 layers
// of 7, so 126 bundles per pallet; 1000 bundles then need 8 pallets, since 7 pallets hold only
// 882.
TEST_F(Window, CalculationWritesTheFourLabels) {
    Bundle("410", "300", "100");
    form->MaskEdit7->setText("50");
    form->MaskEdit13->setText("1000");
    Calculate();
    EXPECT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    EXPECT_EQ(form->Label10->text(), QString::fromUtf8("Всего в укладке 126 пачек."));
    EXPECT_EQ(form->Label11->text(), QString::fromUtf8("18 слоев по 7 пачек."));
    EXPECT_EQ(form->Label12->text(), QString::fromUtf8("Свесы: 30 мм. по длине, 0 мм. по ширине"));
    EXPECT_EQ(form->Label19->text(), QString::fromUtf8("Количество поддонов: 8"));
    for (QLabel* label : {form->Label10, form->Label11, form->Label12, form->Label19})
        EXPECT_FALSE(label->isHidden());

    // With no order count, the pallet-count label is hidden instead of showing a figure.
    form->MaskEdit13->clear();
    Calculate();
    EXPECT_TRUE(form->Label19->isHidden());
}

// An 800 x 1200 pallet is turned to 1200 x 800, and the overhangs 0 and 50 swap with it to 50 and
// 0. The second calculation checks that the swap is not repeated on fields that are already
// turned.
TEST_F(Window, TurnedPalletExchangesPalletAndOverhangFieldsOnce) {
    Bundle("410", "300", "100");
    form->MaskEdit4->setText("800");
    form->MaskEdit5->setText("1200");
    form->MaskEdit7->setText("0");
    form->MaskEdit8->setText("50");
    Calculate();
    EXPECT_EQ(Texts({form->MaskEdit4, form->MaskEdit5, form->MaskEdit7, form->MaskEdit8}),
              "1200 800 50 0");
    EXPECT_EQ(form->Label10->text(), QString::fromUtf8("Всего в укладке 126 пачек."));
    EXPECT_EQ(form->Label12->text(), QString::fromUtf8("Свесы: 30 мм. по длине, 0 мм. по ширине"));
    Calculate();
    EXPECT_EQ(Texts({form->MaskEdit4, form->MaskEdit5, form->MaskEdit7, form->MaskEdit8}),
              "1200 800 50 0");
}

// An empty or zero width leaves the labels hidden and the picture null, and reports no error.
TEST_F(Window, MissingOrZeroBundleDoesNothing) {
    for (auto sizes : {std::array<const char*, 3>{"600", "", "300"}, {"600", "0", "300"}}) {
        Bundle(sizes[0], sizes[1], sizes[2]);
        Calculate();
        EXPECT_TRUE(form->Label10->isHidden());
        EXPECT_TRUE(form->Image2->Image().isNull());
    }
    EXPECT_TRUE(desktop.errors.isEmpty());
}

// 65536 x 65536 is 2^32, which wraps to zero in 32-bit arithmetic. The calculation must still run
// and say that the bundle does not fit.
TEST_F(Window, SizesWhoseThirtyTwoBitProductWrapsToZeroStillCalculate) {
    Bundle("65536", "65536", "1");
    Calculate();
    EXPECT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    EXPECT_FALSE(form->Label10->isHidden());
    EXPECT_EQ(form->Label11->text(), QString::fromUtf8("Пачка не помещается на поддон."));
}

// field is a pointer to a member of the form, so one table can name any field; report is the exact
// message expected for it. Integer fields and floating-point fields word their messages
// differently.
struct ConversionCase {
    QLineEdit* TSDIAppForm::*field;
    const char* text;
    const char* report;
};

const ConversionCase conversionCases[] = {
    {&TSDIAppForm::MaskEdit1, "12x", "'12x' is not a valid integer value."},
    {&TSDIAppForm::MaskEdit7, "", "'' is not a valid integer value."},
    {&TSDIAppForm::MaskEdit4, "abc", "'abc' is not a valid floating point value."},
    {&TSDIAppForm::MaskEdit6, "2000mm", "'2000mm' is not a valid floating point value."},
};

// The results from a good run are taken first so that each failing case can be checked against
// them. Every case resets the other fields, so only the field under test holds bad text.
TEST_F(Window, BadFieldEndsTheCommandWithTheErrorReportAndKeepsEarlierResults) {
    Bundle("600", "400", "150");
    form->MaskEdit13->setText("1000");
    Calculate();
    const QString total = form->Label10->text();
    const QString pallets = form->Label19->text();
    for (const ConversionCase& c : conversionCases) {
        SCOPED_TRACE(c.text);
        Bundle("600", "400", "150");
        form->MaskEdit4->setText("1200");
        form->MaskEdit6->setText("2000");
        form->MaskEdit7->setText("0");
        (form.get()->*c.field)->setText(QString::fromUtf8(c.text));
        desktop.errors.clear();
        Calculate();
        ASSERT_EQ(desktop.errors, QStringList{QString::fromUtf8(c.report)});
        // The field the message means has the focus, its text selected for typing over.
        QLineEdit* field = form.get()->*c.field;
        EXPECT_EQ(form->focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(form->Label10->text(), total);
        EXPECT_EQ(form->Label19->text(), pallets);
    }
}

// A good calculation draws a picture first, and then a bad width fails the next one. The picture
// stays 417 pixels wide but is all white, which the loop checks on a grid of every seventh pixel.
TEST_F(Window, FailureAfterTheGuardLeavesABlankWhitePicture) {
    Bundle("600", "400", "150");
    Calculate();
    form->MaskEdit5->setText("x");
    Calculate();
    const QImage& picture = form->Image2->Image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 417);
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            ASSERT_EQ(picture.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// The count "1 000" with a space is rejected like any bad field: focus and selection move to it,
// and the label keeps "21" from the run before.
TEST_F(Window, BadOrderCountLeavesThePalletLabelAsItWas) {
    Bundle("600", "400", "150");
    form->MaskEdit13->setText("1000");
    Calculate();
    EXPECT_EQ(form->Label19->text(), QString::fromUtf8("Количество поддонов: 21"));
    form->MaskEdit13->setText("1 000");
    Calculate();
    EXPECT_EQ(desktop.errors.size(), 1);
    EXPECT_EQ(form->focusWidget(), form->MaskEdit13);
    EXPECT_EQ(form->MaskEdit13->selectedText(), "1 000");
    EXPECT_FALSE(form->Label19->isHidden());
    EXPECT_EQ(form->Label19->text(), QString::fromUtf8("Количество поддонов: 21"));
}

// A 1500 x 1000 bundle fits no way on a 1200 x 800 pallet. With zero bundles per pallet, the
// pallet count gets text instead of a division.
TEST_F(Window, NothingFittingGivesClearTextsInsteadOfDividingByZero) {
    Bundle("1500", "1000", "100");
    form->MaskEdit13->setText("10");
    Calculate();
    EXPECT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('\n').toStdString();
    EXPECT_EQ(form->Label10->text(), QString::fromUtf8("Всего в укладке 0 пачек."));
    EXPECT_EQ(form->Label11->text(), QString::fromUtf8("Пачка не помещается на поддон."));
    EXPECT_TRUE(form->Label19->text().startsWith(QString::fromUtf8("Количество поддонов: не")));
}

// When no layer fits in height, the label still gives the 4 bundles a layer holds, with 0 layers.
TEST_F(Window, TooTallBundleShowsZeroLayersOfTheLayerCount) {
    Bundle("600", "400", "1900");
    Calculate();
    EXPECT_EQ(form->Label10->text(), QString::fromUtf8("Всего в укладке 0 пачек."));
    EXPECT_EQ(form->Label11->text(), QString::fromUtf8("0 слоев по 4 пачек."));
}

// Every field except the pallet fields uses the shared popup menu, which has five actions.
TEST_F(Window, ContextMenuBelongsToAllFieldsButThePalletOnes) {
    EXPECT_EQ(form->MaskEdit1->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(form->MaskEdit14->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(form->PopupMenu1->actions().size(), 5);
}

// FieldEditMenu hands over a menu that the caller owns, hence the unique_ptr. Captions are
// compared without their shortcut text, which follows a tab.
TEST_F(Window, PalletFieldsKeepAnEditMenuInRussian) {
    const QStringList russian = {"&Отменить", "&Повторить", "&Вырезать",    "&Копировать",
                                 "Вст&авить", "&Удалить",   "Выделить в&сё"};
    for (QLineEdit* field : {form->MaskEdit4, form->MaskEdit5, form->MaskEdit6}) {
        std::unique_ptr<QMenu> menu(form->FieldEditMenu(field));
        QStringList captions;
        for (const QAction* item : menu->actions())
            if (!item->isSeparator())
                captions << item->text().section('\t', 0, 0);
        EXPECT_EQ(captions, russian);
    }
    // The items do their work and are enabled when they can: "Удалить" needs a selection.
    form->MaskEdit4->setText("1200");
    std::unique_ptr<QMenu> menu(form->FieldEditMenu(form->MaskEdit4));
    EXPECT_FALSE(menu->findChild<QAction*>("edit-delete")->isEnabled());
    menu->findChild<QAction*>("select-all")->trigger();
    EXPECT_EQ(form->MaskEdit4->selectedText(), "1200");
    // A new menu is built before each item is used, so its enabled states follow the field's
    // current text and selection.
    menu.reset(form->FieldEditMenu(form->MaskEdit4));
    menu->findChild<QAction*>("edit-delete")->trigger();
    EXPECT_EQ(form->MaskEdit4->text(), "");
    menu.reset(form->FieldEditMenu(form->MaskEdit4));
    menu->findChild<QAction*>("edit-undo")->trigger();
    EXPECT_EQ(form->MaskEdit4->text(), "1200");
}

TEST_F(Window, ExitClosesTheWindow) {
    form->show();
    ASSERT_TRUE(form->isVisible());
    form->N9->trigger();
    EXPECT_FALSE(form->isVisible());
}

// The fixed positions pin the layout; Image2 must end on the last pixel column of the central
// widget.
TEST_F(Window, ControlsStandWhereThePlannerExpectsThem) {
    EXPECT_EQ(form->MaskEdit1->geometry(), QRect(18, 112, 79, 24));
    EXPECT_EQ(form->MaskEdit6->geometry(), QRect(306, 177, 87, 24));
    EXPECT_EQ(form->Button1->geometry(), QRect(18, 501, 174, 46));
    EXPECT_EQ(form->Button2->geometry(), QRect(396, 341, 149, 34));
    EXPECT_EQ(form->Image2->width(), 417);
    EXPECT_EQ(form->Image2->geometry().right(), form->centralWidget()->width() - 1);
}

// The list ends with MaskEdit1 again to check that Tab wraps around. The loop starts at 1 because
// focus is placed on the first control by hand.
TEST_F(Window, TabVisitsTheControlsInThePlannersOrder) {
    Bundle("600", "400", "300"); // "Расчет" takes the focus only while it is enabled
    form->show();
    // Each group as it reads, row by row with its counts, then "Расчет" beneath them all; the
    // advisor's button is disabled until advice offers a layer, and Tab passes it by.
    const std::vector<QWidget*> order = {
        form->MaskEdit1,  form->MaskEdit2,  form->MaskEdit3,        form->MaskEdit13,
        form->MaskEdit4,  form->MaskEdit5,  form->MaskEdit6,        form->cxCheckBox1,
        form->MaskEdit7,  form->MaskEdit8,  form->cxColorComboBox1, form->MaskEdit9,
        form->MaskEdit10, form->MaskEdit11, form->MaskEdit14,       form->MaskEdit12,
        form->ComboBox1,  form->Button2,    form->Button1,          form->MaskEdit1};
    form->MaskEdit1->setFocus();
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QWidget* focused = form->focusWidget();
        // The editable profile box hands its focus to its text.
        EXPECT_TRUE(focused == order[i] || order[i]->isAncestorOf(focused))
            << "step " << i << " reached " << focused->metaObject()->className();
    }
}

// Each caption is matched by its exact text, must share its control's left edge, and must sit 16
// to 20 pixels above its top.
TEST_F(Window, EveryControlHasItsCaptionJustAboveIt) {
    const std::pair<QWidget*, const char*> captions[] = {
        {form->MaskEdit1, Texts::BundleLength},    {form->MaskEdit2, Texts::BundleWidth},
        {form->MaskEdit3, Texts::BundleHeight},    {form->MaskEdit13, Texts::BundlesInOrder},
        {form->MaskEdit4, Texts::PalletLength},    {form->MaskEdit5, Texts::PalletWidth},
        {form->MaskEdit6, Texts::MaxStackHeight},  {form->MaskEdit7, Texts::LengthOverhang},
        {form->MaskEdit8, Texts::WidthOverhang},   {form->cxColorComboBox1, Texts::Colour},
        {form->MaskEdit9, Texts::BoxLength},       {form->MaskEdit10, Texts::BoxWidth},
        {form->MaskEdit11, Texts::BoxHeight},      {form->MaskEdit14, Texts::BoxesInOrder},
        {form->MaskEdit12, Texts::BoxesPerBundle}, {form->ComboBox1, Texts::FluteProfile},
    };
    const QList<QLabel*> labels = form->centralWidget()->findChildren<QLabel*>();
    for (const auto& [control, caption] : captions) {
        const auto found = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->text() == QString::fromUtf8(caption);
        });
        ASSERT_NE(found, labels.end()) << caption;
        const QRect above = (*found)->geometry();
        EXPECT_EQ(above.left(), control->x()) << caption;
        EXPECT_LE(above.top(), control->y() - 16) << caption;
        EXPECT_GE(above.top(), control->y() - 20) << caption;
    }
}

} // namespace
