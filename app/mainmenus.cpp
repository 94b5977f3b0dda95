#include "app/mainmenus.h"

#include "app/SDIMAIN.h"
#include "app/inputgroups.h"
#include "app/qttext.h"
#include "shell/texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace {

using F = TSDIAppForm;

constexpr MenuCommand InputCommands[] = {
    {&F::N4, Texts::PasteBundleCalculate, "п", &F::N3Click},
    {&F::N15, Texts::PasteBoxCalculate, "я", &F::N14Click},
    {&F::N10, Texts::PasteBundleSizes, "р", &F::N1Click},
    {&F::N16, Texts::PasteBoxSizes, "к", &F::N13Click},
    {&F::N17, Texts::BundleButton, "ч", &F::Button2Click},
};
constexpr MenuCommand WeightsCommand = {&F::N20, Texts::Weights::MenuWeights, "М", &F::N20Click};
constexpr MenuCommand ShippingCommand = {&F::N27, Texts::Vehicles::MenuShipping, "Т", &F::N27Click};
constexpr MenuCommand ProductsCommand = {&F::N30, Texts::Products::MenuProducts, "И", &F::N30Click};
constexpr MenuCommand OrdersCommand = {&F::N31, Texts::Orders::MenuOrders, "З", &F::N31Click};
constexpr MenuCommand CalculateCommand = {&F::N6, Texts::MenuCalculate, "Р", &F::Button1Click};
// The main menu's copy item does what its twin in the context menu does, and Ctrl+C does it
// wherever the focus is.
constexpr MenuCommand CopyCommand = {&F::N11, Texts::CopyPicture, "С", &F::N2Click,
                                     QKeySequence::Copy};
// The floor sheet's commands; the plan view and its alternation are checkable and redraw the
// picture area once their mark has turned.
constexpr MenuCommand SheetCommands[] = {
    {&F::N22, Texts::Sheet::SaveReport, "ч", &F::N22Click},
    {&F::N23, Texts::Sheet::Print, "П", &F::N23Click, QKeySequence::Print},
    {&F::N24, Texts::Sheet::SavePicture, "у", &F::N24Click},
    {&F::N28, Texts::Pattern::MenuPattern, "х", &F::N28Click},
    {&F::N29, Texts::Labels::MenuLabels, "Э", &F::N29Click},
    {&F::N25, Texts::Sheet::ShowPlan, "н", &F::N25Click, QKeySequence::UnknownKey, true},
    {&F::N26, Texts::Sheet::Alternate, "е", &F::N26Click, QKeySequence::UnknownKey, true},
};
constexpr MenuCommand LastCommands[] = {
    {&F::N8, Texts::MenuHelp, "П", &F::N8Click},
    {&F::N9, Texts::MenuExit, "х", &F::N9Click, QKeySequence::Quit},
};

// A checkable item of its own: no handler of the window runs when it is chosen.
QAction* AddOption(QMenu* menu, const char* caption, const char* key) {
    auto* item = new QAction(WithKey(caption, key), menu);
    item->setCheckable(true);
    menu->addAction(item);
    return item;
}

} // namespace

QString WithKey(const char* caption, const char* letter) {
    QString text = ToQt(caption);
    const qsizetype at = text.indexOf(ToQt(letter));
    Q_ASSERT(at >= 0);
    return at < 0 ? text : text.insert(at, '&');
}

void AddCommand(TSDIAppForm& form, QWidget* menu, const MenuCommand& command) {
    auto* item = new QAction(WithKey(command.caption, command.key), menu);
    QObject::connect(item, &QAction::triggered, &form, [&form, handler = command.handler] {
        form.RunCommand([&form, handler] { (form.*handler)(); });
    });
    menu->addAction(item);
    if (command.shortcut != QKeySequence::UnknownKey)
        item->setShortcut(command.shortcut);
    item->setCheckable(command.checkable);
    form.*command.item = item;
}

MainMenus::MainMenus(TSDIAppForm& form, const InputGroups& inputs) : form(form) {
    QMenuBar* bar = form.menuBar();
    BuildInputMenu(inputs);
    AddCommand(form, bar, CalculateCommand);
    BuildOutputMenu();
    for (const MenuCommand& command : LastCommands)
        AddCommand(form, bar, command);
    // F10 opens the menu bar at its first menu, as on the desktops planners know.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &form);
    QObject::connect(menuKey, &QShortcut::activated, &form,
                     [&form] { form.menuBar()->setActiveAction(form.N5->menuAction()); });
}

void MainMenus::BuildInputMenu(const InputGroups& inputs) {
    form.N5 = form.menuBar()->addMenu(WithKey(Texts::MenuInput, "В"));
    for (const MenuCommand& command : InputCommands)
        AddCommand(form, form.N5, command);
    form.N19 = form.N5->addMenu(WithKey(Texts::Weights::MenuPallet, "д"));
    AddCommand(form, form.N5, WeightsCommand);
    AddCommand(form, form.N5, ShippingCommand);
    AddCommand(form, form.N5, ProductsCommand);
    form.N5->addSeparator();
    AddCommand(form, form.N5, OrdersCommand);
    // Owned by the window: filling the menu anew clears it of the pallets it lists.
    form.N21 = new QAction(WithKey(Texts::Weights::MenuOwnPallets, "С"), &form);
    QObject::connect(form.N21, &QAction::triggered, &form,
                     [&form = form] { form.RunCommand([&form] { form.N21Click(); }); });
    ListPallets(inputs);
}

void MainMenus::BuildOutputMenu() {
    form.N7 = form.menuBar()->addMenu(WithKey(Texts::MenuOutput, "ы"));
    AddCommand(form, form.N7, CopyCommand);
    // The text option turns its own check mark when chosen, which is all N12Click does.
    form.N12 = AddOption(form.N7, Texts::AddTextToPicture, "Д");
    form.N18 = AddOption(form.N7, Texts::Advice::ShowBestLayer, "л");
    form.N18->setEnabled(false);
    QObject::connect(form.N18, &QAction::triggered, &form, [&form = form] {
        // The item turned its mark already; the button follows it and does the work.
        form.Button3->setChecked(form.N18->isChecked());
        form.RunCommand([&form] { form.Button3Click(); });
    });
    form.N7->addSeparator();
    for (const MenuCommand& command : SheetCommands)
        AddCommand(form, form.N7, command);
    EnableSheetCommands(false);
}

void MainMenus::ListPallets(const InputGroups& inputs) {
    form.N19->clear();
    auto add = [this, &inputs](const PalletPreset& pallet) {
        const std::string item = Texts::Weights::PalletItem(
            pallet.Name, inputs.NumberText(pallet.Length), inputs.NumberText(pallet.Width));
        QObject::connect(form.N19->addAction(ToQt(item)), &QAction::triggered, &form,
                         [&form = form, pallet] {
                             form.RunCommand([&form, pallet] { form.ChoosePallet(pallet); });
                         });
    };
    for (const PalletPreset& pallet : StandardPallets())
        add(pallet);
    form.N19->addSeparator();
    for (const PalletPreset& pallet : inputs.OwnPallets())
        add(pallet);
    if (!inputs.OwnPallets().empty())
        form.N19->addSeparator();
    form.N19->addAction(form.N21);
}

void MainMenus::EnableSheetCommands(bool enabled) {
    for (QAction* item : {form.N22, form.N23, form.N24, form.N25, form.N26, form.N28, form.N29})
        item->setEnabled(enabled);
}
