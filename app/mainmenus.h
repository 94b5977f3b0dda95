#pragma once

#include "planning/pallets.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <vector>

class InputGroups;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// A caption with the letter that chooses it from the keyboard (Alt and the letter in the menu
// bar, the letter alone in an open menu). The caption reads as before: Qt shows "&" as the
// underline of the letter after it.
QString WithKey(const char* caption, const char* letter);

// One command of a menu as the window hands it over: the window's member the item is kept in,
// its caption with the letter that chooses it, and what choosing it does (the window runs its
// handler through its error report).
struct MenuCommand {
    QAction** item;
    const char* caption;
    const char* key;
    std::function<void()> run;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    // A checkable item turns its own mark before `run`.
    bool checkable = false;
};

// Adds `command` to `menu` (a menu or the menu bar) and keeps the item where the command says.
void AddCommand(QWidget* menu, const MenuCommand& command);

// Everything the menu bar holds, as the window hands it over: the commands in their menus, the
// members the menus and options are kept in, and what choosing a pallet or the best layer does.
struct MenuTable {
    QWidget* window;
    QMenuBar* bar;
    QMenu** inputMenu;    // "Ввод данных"
    QMenu** palletMenu;   // "Поддон"
    QMenu** outputMenu;   // "Вывод результатов"
    QAction** textOption; // the text block on the picture
    QAction** bestLayer;  // the advisor's best layer, twin of the window's button
    std::vector<MenuCommand> inputCommands;
    // The input menu after the pallets, the last one after a separator.
    std::vector<MenuCommand> dialogCommands;
    MenuCommand calculate;
    MenuCommand copy;
    // The floor sheet's commands, enabled once a calculation has run.
    std::vector<MenuCommand> sheetCommands;
    std::vector<MenuCommand> lastCommands;
    // "Свои поддоны…", at the foot of the "Поддон" menu.
    MenuCommand ownPallets;
    std::function<void(const PalletPreset&)> choosePallet;
    // Called once the best layer's item has turned its mark.
    std::function<void(bool checked)> bestLayerChosen;
};

// The menu bar: "Ввод данных" with the "Поддон" menu, "Расчет", "Вывод результатов", "Помощь"
// and "Выход", built from the window's table into its members. Which items are enabled follows
// the window's state.
class MainMenus {
  public:
    MainMenus(MenuTable table, const InputGroups& inputs);

    // The "Поддон" menu: the standard pallets, the user's own ones, and "Свои поддоны…".
    void ListPallets(const InputGroups& inputs);
    // The floor sheet's commands are there once a calculation has run.
    void EnableSheetCommands(bool enabled);

  private:
    void BuildInputMenu(const InputGroups& inputs);
    void BuildOutputMenu();

    MenuTable table;
};
