#include "app/contextmenus.h"

#include "app/SDIMAIN.h"
#include "app/inputgroups.h"
#include "app/mainmenus.h"
#include "app/qttext.h"
#include "shell/texts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

using F = TSDIAppForm;

constexpr MenuCommand PopupCommands[] = {
    {&F::N3, Texts::PasteBundleCalculate, "п", &F::N3Click},
    {&F::N14, Texts::PasteBoxCalculate, "я", &F::N14Click},
    {&F::N1, Texts::PasteBundleSizes, "р", &F::N1Click},
    {&F::N13, Texts::PasteBoxSizes, "к", &F::N13Click},
    {&F::N2, Texts::CopyPicture, "С", &F::N2Click},
};

// One item of a field's menu, named for the tests, with the key that does the same in the field.
template <typename Slot>
void AddEditItem(QMenu* menu, const char* name, const char* caption, QKeySequence::StandardKey key,
                 bool enabled, Slot slot) {
    QString text = ToQt(caption);
    if (key != QKeySequence::UnknownKey)
        text += '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action = menu->addAction(text, slot);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
}

void UsePopup(TSDIAppForm& form, QWidget* widget) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        widget, &QWidget::customContextMenuRequested, &form,
        [&form, widget](const QPoint& at) { form.PopupMenu1->popup(widget->mapToGlobal(at)); });
}

void UseFieldPopup(TSDIAppForm& form, QLineEdit* field) {
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, &form,
                     [&form, field](const QPoint& at) {
                         QMenu* menu = form.FieldPopupMenu(field);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->popup(field->mapToGlobal(at));
                     });
}

void UseEditMenu(TSDIAppForm& form, QLineEdit* field) {
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, &form,
                     [&form, field](const QPoint& at) {
                         QMenu* menu = form.FieldEditMenu(field);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->popup(field->mapToGlobal(at));
                     });
}

} // namespace

void AddContextMenus(TSDIAppForm& form, const InputGroups& inputs) {
    form.PopupMenu1 = new QMenu(&form);
    for (const MenuCommand& command : PopupCommands)
        AddCommand(form, form.PopupMenu1, command);
    UsePopup(form, form.centralWidget());
    for (QLineEdit* field : inputs.SharedMenuFields())
        UseFieldPopup(form, field);
    for (QLineEdit* field : inputs.OwnEditingFields())
        UseEditMenu(form, field);
}

QMenu* EditMenuFor(QLineEdit* field) {
    // Qt's own edit menu is in English; this one does the same work with the field's own slots
    // and is enabled as Qt enables its items.
    auto* menu = new QMenu(field);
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
    item("edit-delete", Texts::EditMenu::Delete, QKeySequence::UnknownKey, writable && selected,
         [field] { field->del(); });
    menu->addSeparator();
    item("select-all", Texts::EditMenu::SelectAll, QKeySequence::SelectAll,
         !field->text().isEmpty(), [field] { field->selectAll(); });
    return menu;
}

QMenu* PopupMenuFor(TSDIAppForm& form, QLineEdit* field) {
    auto* menu = new QMenu(field);
    menu->addActions(form.PopupMenu1->actions());
    menu->addSeparator();
    // Ctrl+V in these fields pastes a whole size into the group, so paste shows no key.
    AddEditItem(menu, "edit-copy", Texts::EditMenu::Copy, QKeySequence::Copy,
                field->hasSelectedText(),
                [&form, field] { form.RunCommand([&form, field] { form.CopyFieldText(field); }); });
    AddEditItem(
        menu, "edit-paste", Texts::EditMenu::Paste, QKeySequence::UnknownKey, !field->isReadOnly(),
        [&form, field] { form.RunCommand([&form, field] { form.PasteIntoField(field); }); });
    AddEditItem(menu, "select-all", Texts::EditMenu::SelectAll, QKeySequence::SelectAll,
                !field->text().isEmpty(), [field] { field->selectAll(); });
    return menu;
}
