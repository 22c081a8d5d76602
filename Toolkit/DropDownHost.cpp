#include "Toolkit/DropDownHost.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Screen.h"

namespace Toolkit {

DropDownHost::DropDownHost() {
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetShowInTaskbar(false);
    SetStartPosition(FormStartPosition::Manual);
    SetTopMost(true);
}

DropDownHost::~DropDownHost() { Dispose(); }

void DropDownHost::ShowDropDown(Point screenLocation) {
    if (IsDisposed()) return;
    Rectangle area = Screen::FromPoint(screenLocation).WorkingArea();
    Point location = screenLocation;
    if (!area.IsEmpty()) {
        location.X = std::max(area.X, std::min(location.X, area.Right() - Width()));
        location.Y = std::max(area.Y, std::min(location.Y, area.Bottom() - Height()));
    }
    SetLocation(location);
    m_droppedDown = true;
    Show();
    // A modal dialog blocks the pointer and keys of every window that is not its own, so a list
    // dropped down from a combo box in it would take no click. Without an owner of its own, the
    // drop-down hangs below the modal window while it is shown (not owned in the toolkit's sense:
    // the dialog's disposal must not dispose a list that its combo box keeps).
    QWidget* self = Internal::WidgetOf(*this);
    QWidget* modal = QApplication::activeModalWidget();
    if (!Owner() && self && modal && modal != self && self->windowHandle() && modal->windowHandle())
        self->windowHandle()->setTransientParent(modal->windowHandle());
    Activate();
}

void DropDownHost::CloseDropDown() {
    if (!m_droppedDown) return;
    m_droppedDown = false;
    Hide();
    OnDropDownClosed(EventArgs::Empty());
}

void DropDownHost::OnDropDownClosed(EventArgs& e) { DropDownClosed.Raise(this, e); }

void DropDownHost::OnDeactivate(EventArgs& e) {
    Form::OnDeactivate(e);
    if (m_autoClose && !IsDisposed()) CloseDropDown();
}

bool DropDownHost::ProcessDialogKey(Keys keyData) {
    if (m_autoClose && keyData == Keys::Escape) {
        CloseDropDown();
        return true;
    }
    return Form::ProcessDialogKey(keyData);
}

}  // namespace Toolkit
