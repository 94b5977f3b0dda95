// The window's menus as tables of its commands: which member each item is kept in, its caption
// and letter, and which handler it runs through the error report. The menus are built from
// these tables and know nothing else of the window.

#include "app/SDIMAIN.h"

#include "app/contextmenus.h"
#include "app/mainmenus.h"
#include "shell/texts.h"

#include <QMenuBar>
#include <QPushButton>

MenuCommand TSDIAppForm::Command(QAction* TSDIAppForm::*item, const char* caption, const char* key,
                                 void (TSDIAppForm::*handler)(), QKeySequence::StandardKey shortcut,
                                 bool checkable) {
    return {&(this->*item),
            caption,
            key,
            [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); },
            shortcut,
            checkable};
}

MenuTable TSDIAppForm::MenuTableOf() {
    using F = TSDIAppForm;
    constexpr auto None = QKeySequence::UnknownKey;
    MenuTable table;
    table.window = this;
    table.bar = menuBar();
    table.inputMenu = &N5;
    table.palletMenu = &N19;
    table.outputMenu = &N7;
    table.textOption = &N12;
    table.bestLayer = &N18;
    table.inputCommands = {
        Command(&F::N4, Texts::PasteBundleCalculate, "п", &F::N3Click),
        Command(&F::N15, Texts::PasteBoxCalculate, "я", &F::N14Click),
        Command(&F::N10, Texts::PasteBundleSizes, "р", &F::N1Click),
        Command(&F::N16, Texts::PasteBoxSizes, "к", &F::N13Click),
        Command(&F::N17, Texts::BundleButton, "ч", &F::Button2Click),
    };
    table.dialogCommands = {
        Command(&F::N20, Texts::Weights::MenuWeights, "М", &F::N20Click),
        Command(&F::N27, Texts::Vehicles::MenuShipping, "Т", &F::N27Click),
        Command(&F::N30, Texts::Products::MenuProducts, "И", &F::N30Click),
        Command(&F::N31, Texts::Orders::MenuOrders, "З", &F::N31Click),
    };
    table.calculate = Command(&F::N6, Texts::MenuCalculate, "Р", &F::Button1Click);
    // The main menu's copy item does what its twin in the context menu does, and Ctrl+C does it
    // wherever the focus is.
    table.copy = Command(&F::N11, Texts::CopyPicture, "С", &F::N2Click, QKeySequence::Copy);
    // The floor sheet's commands; the plan view and its alternation are checkable and redraw
    // the picture area once their mark has turned.
    table.sheetCommands = {
        Command(&F::N22, Texts::Sheet::SaveReport, "ч", &F::N22Click),
        Command(&F::N23, Texts::Sheet::Print, "П", &F::N23Click, QKeySequence::Print),
        Command(&F::N24, Texts::Sheet::SavePicture, "у", &F::N24Click),
        Command(&F::N28, Texts::Pattern::MenuPattern, "х", &F::N28Click),
        Command(&F::N29, Texts::Labels::MenuLabels, "Э", &F::N29Click),
        Command(&F::N25, Texts::Sheet::ShowPlan, "н", &F::N25Click, None, true),
        Command(&F::N26, Texts::Sheet::Alternate, "е", &F::N26Click, None, true),
    };
    table.lastCommands = {
        Command(&F::N8, Texts::MenuHelp, "П", &F::N8Click),
        Command(&F::N9, Texts::MenuExit, "х", &F::N9Click, QKeySequence::Quit),
    };
    table.ownPallets = Command(&F::N21, Texts::Weights::MenuOwnPallets, "С", &F::N21Click);
    table.choosePallet = [this](const PalletPreset& pallet) {
        RunCommand([this, &pallet] { ChoosePallet(pallet); });
    };
    table.bestLayerChosen = [this](bool checked) {
        // The item turned its mark already; the button follows it and does the work.
        Button3->setChecked(checked);
        RunCommand([this] { Button3Click(); });
    };
    return table;
}

PopupTable TSDIAppForm::PopupTableOf() {
    using F = TSDIAppForm;
    return {this,
            centralWidget(),
            &PopupMenu1,
            {
                Command(&F::N3, Texts::PasteBundleCalculate, "п", &F::N3Click),
                Command(&F::N14, Texts::PasteBoxCalculate, "я", &F::N14Click),
                Command(&F::N1, Texts::PasteBundleSizes, "р", &F::N1Click),
                Command(&F::N13, Texts::PasteBoxSizes, "к", &F::N13Click),
                Command(&F::N2, Texts::CopyPicture, "С", &F::N2Click),
            },
            [this](QLineEdit* field) { return FieldPopupMenu(field); },
            [this](QLineEdit* field) { return FieldEditMenu(field); }};
}
