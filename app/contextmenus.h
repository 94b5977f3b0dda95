#pragma once

#include "app/mainmenus.h"

#include <functional>
#include <vector>

class InputGroups;
class QLineEdit;
class QMenu;
class QWidget;

// The context menus as the window hands them over: its client area, the member PopupMenu1 is
// kept in with its commands (N3, N14, N1, N13, N2), and the menus a field shows.
struct PopupTable {
    QWidget* window;
    QWidget* area;
    QMenu** popup;
    std::vector<MenuCommand> commands;
    std::function<QMenu*(QLineEdit*)> fieldPopupMenu;
    std::function<QMenu*(QLineEdit*)> fieldEditMenu;
};

// The window and every field but the pallet's sides and height share the context menu
// PopupMenu1; those fields add copy, paste and select all of their own below its items. The
// pallet fields and the profile's text keep the ordinary menu of an edit field, in Russian like
// the rest.
void AddContextMenus(const PopupTable& table, const InputGroups& inputs);

// The ordinary edit menu of `field`, with its items in Russian; the caller shows it and owns it.
QMenu* EditMenuFor(QLineEdit* field);

// `popup`'s items, then copy, paste and select all for `field`; the caller shows it and owns
// it. Copy and paste go through the window (`copy`, `paste`), which owns the way to the
// clipboard.
QMenu* PopupMenuFor(QMenu* popup, QLineEdit* field, const std::function<void()>& copy,
                    const std::function<void()>& paste);
