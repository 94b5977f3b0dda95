/*
 * Builds the window's menu bar from a MenuTable and writes each created menu and action back
 * through the table's pointers into the window's members, so the window can enable, check or
 * refill them later. The input menu comes first, then the calculate command on the bar, then the
 * output menu, then the last commands. Order matters: the own-pallets action must exist before
 * ListPallets appends it, and the F10 shortcut reads the input menu stored by BuildInputMenu.
 * ListPallets can be called again whenever the user's pallets change.
 */
#include "app/mainmenus.h"

#include "app/inputgroups.h"
#include "app/qttext.h"
#include "shell/texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// A checkable item of its own: choosing it only turns its mark.
QAction* AddOption(QMenu* menu, const char* caption, const char* key) {
    // No handler is connected here; callers connect to the returned action when choosing it should
    // do more than turn the mark.
    auto* item = new QAction(WithKey(caption, key), menu);
    item->setCheckable(true);
    menu->addAction(item);
    return item;
}

} // namespace

QString WithKey(const char* caption, const char* letter) {
    QString text = ToQt(caption);
    // Finds the first occurrence of the letter, case-sensitively; for "Ввод данных" and "В" the
    // result is "&Ввод данных".
    const qsizetype at = text.indexOf(ToQt(letter));
    Q_ASSERT(at >= 0);
    // Without the letter, debug builds stop at the assertion and release builds show the caption
    // without a keyboard letter.
    return at < 0 ? text : text.insert(at, '&');
}

void AddCommand(QWidget* menu, const MenuCommand& command) {
    auto* item = new QAction(WithKey(command.caption, command.key), menu);
    // The menu is the connection's context, so the handler is disconnected when the menu is
    // destroyed.
    QObject::connect(item, &QAction::triggered, menu, command.run);
    menu->addAction(item);
    // UnknownKey stands for no shortcut.
    if (command.shortcut != QKeySequence::UnknownKey)
        item->setShortcut(command.shortcut);
    // The item is stored through command.item, so the window keeps the action it must enable or
    // check later.
    item->setCheckable(command.checkable);
    *command.item = item;
}

MainMenus::MainMenus(MenuTable menus, const InputGroups& inputs) : table(std::move(menus)) {
    BuildInputMenu(inputs);
    AddCommand(table.bar, table.calculate);
    BuildOutputMenu();
    for (const MenuCommand& command : table.lastCommands)
        AddCommand(table.bar, command);
    // F10 opens the menu bar at its first menu, as on the desktops planners know.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), table.window);
    // The lambda keeps the pointer to the window's member and dereferences it when the key is
    // pressed, so it reaches the menu BuildInputMenu stored there.
    QObject::connect(
        menuKey, &QShortcut::activated, table.window,
        [bar = table.bar, menu = table.inputMenu] { bar->setActiveAction((*menu)->menuAction()); });
}

void MainMenus::BuildInputMenu(const InputGroups& inputs) {
    // The menu is stored in the window's member as it is created.
    QMenu* menu = *table.inputMenu = table.bar->addMenu(WithKey(Texts::MenuInput, "В"));
    for (const MenuCommand& command : table.inputCommands)
        AddCommand(menu, command);
    *table.palletMenu = menu->addMenu(WithKey(Texts::Weights::MenuPallet, "д"));
    for (std::size_t k = 0; k < table.dialogCommands.size(); ++k) {
        // The separator goes before the last command only; with three commands it comes before
        // index 2, and an empty list gets none.
        if (k + 1 == table.dialogCommands.size())
            menu->addSeparator();
        AddCommand(menu, table.dialogCommands[k]);
    }
    // Owned by the window: filling the menu anew clears it of the pallets it lists.
    AddCommand(table.window, table.ownPallets);
    ListPallets(inputs);
}

void MainMenus::BuildOutputMenu() {
    QMenu* menu = *table.outputMenu = table.bar->addMenu(WithKey(Texts::MenuOutput, "ы"));
    AddCommand(menu, table.copy);
    *table.textOption = AddOption(menu, Texts::AddTextToPicture, "Д");
    QAction* best = *table.bestLayer = AddOption(menu, Texts::Advice::ShowBestLayer, "л");
    // Disabled until the window turns it on.
    best->setEnabled(false);
    // Qt toggles a checkable action before emitting triggered, so isChecked already gives the new
    // mark.
    QObject::connect(best, &QAction::triggered, menu,
                     [best, chosen = table.bestLayerChosen] { chosen(best->isChecked()); });
    menu->addSeparator();
    for (const MenuCommand& command : table.sheetCommands)
        AddCommand(menu, command);
    // The sheet commands start disabled, before any calculation.
    EnableSheetCommands(false);
}

void MainMenus::ListPallets(const InputGroups& inputs) {
    QMenu* menu = *table.palletMenu;
    // Clearing first lets the menu be refilled without duplicating items.
    menu->clear();
    auto add = [this, &inputs, menu](const PalletPreset& pallet) {
        const std::string item = Texts::Weights::PalletItem(
            pallet.Name, inputs.NumberText(pallet.Length), inputs.NumberText(pallet.Width));
        // Each item captures its own copy of the preset, so choosing it does not depend on the
        // list it came from.
        QObject::connect(menu->addAction(ToQt(item)), &QAction::triggered, menu,
                         [choose = table.choosePallet, pallet] { choose(pallet); });
    };
    for (const PalletPreset& pallet : StandardPallets())
        add(pallet);
    // This separator follows the standard pallets; the second one appears only when own pallets
    // exist, so two separators never stand together.
    menu->addSeparator();
    for (const PalletPreset& pallet : inputs.OwnPallets())
        add(pallet);
    if (!inputs.OwnPallets().empty())
        menu->addSeparator();
    menu->addAction(*table.ownPallets.item);
}

void MainMenus::EnableSheetCommands(bool enabled) {
    // Reaches each action through the member AddCommand stored it in.
    for (const MenuCommand& command : table.sheetCommands)
        (*command.item)->setEnabled(enabled);
}
