// The window's clipboard commands: sizes pasted into the bundle or the box group, the picture
// and a field's text copied, and the combined commands that paste, calculate and copy at once.

#include "app/SDIMAIN.h"

#include "app/desktop.h"
#include "app/qttext.h"
#include "app/resultpane.h"
#include "canvas/imagecanvas.h"
#include "numbers/sizetext.h"
#include "shell/texts.h"

#include <QLineEdit>

void TSDIAppForm::CopyFieldText(QLineEdit* field) {
    if (field->hasSelectedText())
        desktop.SetClipboardText(field->selectedText());
}

void TSDIAppForm::PasteIntoField(QLineEdit* field) {
    if (desktop.ClipboardHasText())
        field->insert(desktop.ClipboardText());
}

void TSDIAppForm::PasteSizes(InputGroups::Group group, const char* message) {
    if (!desktop.ClipboardHasText()) {
        desktop.ShowInformation(this, ToQt(message));
        return;
    }
    inputs->ShowSizes(
        group, SizesFromText(desktop.ClipboardText().toStdString(), inputs->DecimalSeparator()));
}

void TSDIAppForm::N1Click() {
    PasteSizes(InputGroups::Group::Bundle, Texts::NoBundleSizesOnClipboard);
}

void TSDIAppForm::N13Click() {
    PasteSizes(InputGroups::Group::Box, Texts::NoBoxSizesOnClipboard);
}

void TSDIAppForm::N3Click() {
    N1Click();
    Button1Click();
    Image2DblClick();
}

void TSDIAppForm::N14Click() {
    N13Click();
    Button2Click();
    Button1Click();
    Image2DblClick();
}

void TSDIAppForm::N2Click() {
    Image2DblClick();
}

void TSDIAppForm::Image2DblClick() {
    // Before the first calculation there is no picture: the clipboard keeps what it holds.
    if (!results->HasPicture())
        return;
    // After a calculation that stopped before drawing, the area is blank: a blank picture on the
    // clipboard would pass for a result in the program it is pasted into.
    const ImageCanvas* shown = results->ShownResultPicture();
    if (!shown) {
        desktop.ShowInformation(this, ToQt(Texts::NoPictureToCopy));
        return;
    }
    desktop.SetClipboardImage(shown->Image());
}
