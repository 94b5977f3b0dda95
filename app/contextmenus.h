#pragma once

class InputGroups;
class QLineEdit;
class QMenu;
class TSDIAppForm;

// The window and every field but the pallet's sides and height share the context menu
// PopupMenu1 (N3, N14, N1, N13, N2), built here into the window's members; those fields add
// copy, paste and select all of their own below its items. The pallet fields and the profile's
// text keep the ordinary menu of an edit field, in Russian like the rest.
void AddContextMenus(TSDIAppForm& form, const InputGroups& inputs);

// The ordinary edit menu of `field`, with its items in Russian; the caller shows it and owns it.
QMenu* EditMenuFor(QLineEdit* field);

// PopupMenu1's items, then copy, paste and select all for `field`; the caller shows it and owns
// it. Copy and paste go through the window, which owns the way to the clipboard.
QMenu* PopupMenuFor(TSDIAppForm& form, QLineEdit* field);
