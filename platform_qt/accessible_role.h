#pragma once
// Qt reports a widget class it has no accessible interface for as a plain
// client area, which screen readers on AT-SPI hear as a "filler". This gives
// a widget class of ours the role it really has; name, description, state
// and children stay as QAccessibleWidget gives them.
#include <QAccessible>
#include <QMetaObject>

namespace platform {

// Widgets of class `type` (and of classes derived from it without a role of
// their own) report `role`. Call it when the program loads, before any such
// widget exists, since Qt keeps the first interface it makes for a widget:
//   const bool image_role = platform::set_accessible_role(ImageView::staticMetaObject, QAccessible::Graphic);
// Returns true, for that use.
bool set_accessible_role(const QMetaObject& type, QAccessible::Role role);

}  // namespace platform
