#pragma once

#include <QKeySequence>
#include <QString>

class InputGroups;
class QAction;
class QWidget;
class TSDIAppForm;

// A caption with the letter that chooses it from the keyboard (Alt and the letter in the menu
// bar, the letter alone in an open menu). The caption reads as before: Qt shows "&" as the
// underline of the letter after it.
QString WithKey(const char* caption, const char* letter);

// One command of a menu: the window's member that names it, its caption with the letter that
// chooses it, and the window's handler it runs through the error report.
struct MenuCommand {
    QAction* TSDIAppForm::*item;
    const char* caption;
    const char* key;
    void (TSDIAppForm::*handler)();
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    // A checkable item turns its own mark before its handler runs.
    bool checkable = false;
};

// Adds `command` to `menu` (a menu or the menu bar) and fills the window's member with it.
void AddCommand(TSDIAppForm& form, QWidget* menu, const MenuCommand& command);

// The menu bar: "Ввод данных" with the "Поддон" menu, "Расчет", "Вывод результатов", "Помощь"
// and "Выход", built into the window's members N4…N26. Its items run the window's handlers;
// which of them are enabled follows the window's state.
class MainMenus {
  public:
    MainMenus(TSDIAppForm& form, const InputGroups& inputs);

    // The "Поддон" menu: the standard pallets, the user's own ones, and "Свои поддоны…".
    void ListPallets(const InputGroups& inputs);
    // The floor sheet's commands are there once a calculation has run.
    void EnableSheetCommands(bool enabled);

  private:
    void BuildInputMenu(const InputGroups& inputs);
    void BuildOutputMenu();

    TSDIAppForm& form;
};
