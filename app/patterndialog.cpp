/*
 * Asks whether the palletiser pattern's coordinates are measured from a bundle's corner or its
 * centre. The constructor checks the button matching the initial origin, and Origin reads Centre
 * when that button is checked, Corner otherwise.
 */
#include "app/patterndialog.h"

#include "app/dialogparts.h"
#include "app/qttext.h"
#include "shell/texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

PatternDialog::PatternDialog(PatternOrigin initial, QWidget* parent) : QDialog(parent) {
    namespace T = Texts::Pattern;
    setWindowTitle(ToQt(T::DialogTitle));
    Corner = new QRadioButton(ToQt(T::OriginCorner), this);
    Centre = new QRadioButton(ToQt(T::OriginCentre), this);
    (initial == PatternOrigin::Centre ? Centre : Corner)->setChecked(true);
    auto* hint = new QLabel(ToQt(T::DialogHint), this);
    hint->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQt(T::OriginHeading), this));
    layout->addWidget(Corner);
    layout->addWidget(Centre);
    layout->addWidget(hint);
    layout->addWidget(NewOkCancelButtons(this));
    setMinimumWidth(380);
}

PatternOrigin PatternDialog::Origin() const {
    return Centre->isChecked() ? PatternOrigin::Centre : PatternOrigin::Corner;
}
