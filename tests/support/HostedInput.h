#pragma once
// Real input for the stock controls that wrap a Qt widget (list views, trees, list boxes, menus):
// mouse events go to the deepest widget under the point (the view's viewport, its header), as the
// window system delivers them, and keys to the widget that has the control's focus. While a button
// is held, moves and the release go to the widget that took the press. Synchronous.
//
//   TestSupport::HostedInput::Click(list, list.GetItemRect(2).Location());
#include <QWidget>
#include <memory>

#include "Toolkit/Bitmap.h"

#include "Toolkit/Control.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Keys.h"

namespace TestSupport::HostedInput {

using Toolkit::Control;
using Toolkit::Keys;
using Toolkit::MouseButtons;
using Toolkit::Point;

void Press(Control& control, Point point, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None);
void Release(Control& control, Point point, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None);
void Click(Control& control, Point point, MouseButtons button = MouseButtons::Left, Keys modifiers = Keys::None);
void DoubleClick(Control& control, Point point);
void Move(Control& control, Point point);
void Drag(Control& control, Point from, Point to, int steps = 4);
void KeyPress(Control& control, Keys keyData);
// The Qt widget that a mouse event at the client point reaches.
QWidget* WidgetAt(Control& control, Point point);
// The first Qt widget of that kind inside the control.
template <typename T>
T* Find(Control& control) {
    QWidget* root = Toolkit::Internal::WidgetOf(control);
    return root ? root->findChild<T*>() : nullptr;
}
// The control as Qt paints it, wrapped widgets included (QWidget::grab).
std::unique_ptr<Toolkit::Bitmap> Snapshot(Control& control);
void Reset();

}  // namespace TestSupport::HostedInput
