#pragma once

#include "sheets/patterntext.h"

#include <QDialog>

class QRadioButton;

// "Схема для укладчика…": where the palletiser's x and y of a bundle are measured from, its
// corner or its centre. The format follows the file's name, the layers follow the window.
class PatternDialog : public QDialog {
    Q_OBJECT
  public:
    PatternDialog(PatternOrigin initial, QWidget* parent = nullptr);

    PatternOrigin Origin() const;

    QRadioButton* Corner;
    QRadioButton* Centre;
};
