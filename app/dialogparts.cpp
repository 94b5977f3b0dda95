/*
 * Builds the parts that the input dialogs share, each parented to the widget or dialog it is
 * given, so Qt deletes it with its owner.
 */
#include "app/dialogparts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

QLabel* NewProblemLabel(QWidget* parent) {
    auto* problem = new QLabel(parent);
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #b00000"));
    problem->hide();
    return problem;
}

QDialogButtonBox* NewOkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void ExcludeEachOther(QLineEdit* one, QLineEdit* other) {
    // textEdited fires only when the user types, not on setText, so filling both fields from code
    // leaves both texts in place.
    QObject::connect(one, &QLineEdit::textEdited, other, &QLineEdit::clear);
    QObject::connect(other, &QLineEdit::textEdited, one, &QLineEdit::clear);
}
