/*
 * Wires up the window's context menus. The shared popup is built once from the command table and
 * shown over the client area. Each line edit instead gets a menu built fresh by a maker function
 * on every request and deleted when it closes. EditMenuFor builds the Russian edit menu from the
 * field's own slots, and PopupMenuFor puts the shared popup's actions above copy, paste and select
 * all. AddEditItem is the common step of both makers: it names each action and writes its key
 * beside the caption.
 */
#include "app/contextmenus.h"

#include "app/inputgroups.h"
#include "app/mainmenus.h"
#include "app/qttext.h"
#include "shell/texts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

// One item of a field's menu, named for the tests, with the key that does the same in the field.
template <typename Slot>
void AddEditItem(QMenu* menu, const char* name, const char* caption, QKeySequence::StandardKey key,
                 bool enabled, Slot slot) {
    // Text after a tab goes into the menu's shortcut column. It only shows the key and binds
    // nothing, since the field already answers that key itself; UnknownKey leaves the caption
    // bare.
    QString text = ToQt(caption);
    if (key != QKeySequence::UnknownKey)
        text += '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action = menu->addAction(text, slot);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
}

// The popup is read through the stored pointer each time it is asked for, so it shows whatever
// menu AddContextMenus put there. Using the window as context drops the connection when the window
// goes.
void UsePopup(const PopupTable& table, QWidget* widget) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, table.window,
                     [popup = table.popup, widget](const QPoint& at) {
                         (*popup)->popup(widget->mapToGlobal(at));
                     });
}

// A field's own menu, made when it is asked for and gone when it closes.
void UseMenu(QWidget* window, QLineEdit* field, const std::function<QMenu*(QLineEdit*)>& make) {
    // A fresh menu on each request means every item's enabled state reflects the field as it is at
    // that moment.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, window,
                     [make, field](const QPoint& at) {
                         QMenu* menu = make(field);
                         // Deleting on close keeps the per-request menus from piling up under the
                         // field, which is their parent.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->popup(field->mapToGlobal(at));
                     });
}

} // namespace

// The popup is made and filled before any widget is connected to it, so no request can find the
// pointer empty.
void AddContextMenus(const PopupTable& table, const InputGroups& inputs) {
    *table.popup = new QMenu(table.window);
    for (const MenuCommand& command : table.commands)
        AddCommand(*table.popup, command);
    UsePopup(table, table.area);
    // These fields get the shared popup's items plus their own copy, paste and select all; the
    // fields on the next line get only the plain edit menu.
    for (QLineEdit* field : inputs.SharedMenuFields())
        UseMenu(table.window, field, table.fieldPopupMenu);
    for (QLineEdit* field : inputs.OwnEditingFields())
        UseMenu(table.window, field, table.fieldEditMenu);
}

QMenu* EditMenuFor(QLineEdit* field) {
    // Qt's own edit menu is in English; this one does the same work with the field's own slots
    // and is enabled as Qt enables its items.
    auto* menu = new QMenu(field);
    // Read once while the menu is made; the items do not follow changes made while the menu is
    // open.
    const bool writable = !field->isReadOnly();
    const bool selected = field->hasSelectedText();
    auto item = [menu](const char* name, const char* caption, QKeySequence::StandardKey key,
                       bool enabled,
                       auto slot) { AddEditItem(menu, name, caption, key, enabled, slot); };
    item("edit-undo", Texts::EditMenu::Undo, QKeySequence::Undo,
         writable && field->isUndoAvailable(), [field] { field->undo(); });
    item("edit-redo", Texts::EditMenu::Redo, QKeySequence::Redo,
         writable && field->isRedoAvailable(), [field] { field->redo(); });
    menu->addSeparator();
    item("edit-cut", Texts::EditMenu::Cut, QKeySequence::Cut, writable && selected,
         [field] { field->cut(); });
    item("edit-copy", Texts::EditMenu::Copy, QKeySequence::Copy, selected,
         [field] { field->copy(); });
    item("edit-paste", Texts::EditMenu::Paste, QKeySequence::Paste, writable,
         [field] { field->paste(); });
    // Delete has no standard key, so its caption stays bare.
    item("edit-delete", Texts::EditMenu::Delete, QKeySequence::UnknownKey, writable && selected,
         [field] { field->del(); });
    menu->addSeparator();
    item("select-all", Texts::EditMenu::SelectAll, QKeySequence::SelectAll,
         !field->text().isEmpty(), [field] { field->selectAll(); });
    return menu;
}

QMenu* PopupMenuFor(QMenu* popup, QLineEdit* field, const std::function<void()>& copy,
                    const std::function<void()>& paste) {
    auto* menu = new QMenu(field);
    // The popup's own actions are added rather than copied, so they run the same commands.
    // Deleting this menu on close leaves them alone, because a widget does not own actions it is
    // given.
    menu->addActions(popup->actions());
    menu->addSeparator();
    // Ctrl+V in these fields pastes a whole size into the group, so paste shows no key.
    AddEditItem(menu, "edit-copy", Texts::EditMenu::Copy, QKeySequence::Copy,
                field->hasSelectedText(), copy);
    AddEditItem(menu, "edit-paste", Texts::EditMenu::Paste, QKeySequence::UnknownKey,
                !field->isReadOnly(), paste);
    AddEditItem(menu, "select-all", Texts::EditMenu::SelectAll, QKeySequence::SelectAll,
                !field->text().isEmpty(), [field] { field->selectAll(); });
    return menu;
}
