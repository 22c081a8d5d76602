/*
 * Wraps a QGroupBox as the native child of a Control. Caption, font and enabled state are
 * forwarded to the widget from the change hooks, and DisplayRectangle reserves room for the frame
 * and caption strip. The widget is held in a QPointer, so each hook checks it before use.
 */
#include "Toolkit/GroupBox.h"

#include <QGroupBox>
#include <algorithm>

#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/NativeChild.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit {

struct GroupBox::Native {
    QPointer<QGroupBox> box;
};

GroupBox::GroupBox() : m_native(std::make_unique<Native>()) {
    SetTabStop(false);
    SetSize({200, 100});
    m_native->box = new QGroupBox;
    m_native->box->setFont(Internal::ToQFont(Font()));
    new Internal::NativeChild(*this, m_native->box);
}

GroupBox::~GroupBox() { Dispose(); }

void GroupBox::Dispose(bool disposing) {
    // Releases the widget before base disposal; clearing the pointer makes any later hook skip it.
    Internal::ReleaseNative(m_native->box);
    m_native->box.clear();
    Control::Dispose(disposing);
}

Rectangle GroupBox::DisplayRectangle() const {
    const Toolkit::Size size = ClientSize();
    // Example: with a font height of 13, zero padding and a 200×100 client area, the result is (3,
    // 16, 194, 81).
    const int top = Font().Height() + 3;
    const Toolkit::Padding pad = Padding();
    return {3 + pad.Left, top + pad.Top, std::max(0, size.Width - 6 - pad.Horizontal()),
            std::max(0, size.Height - top - 3 - pad.Vertical())};
}

void GroupBox::OnTextChanged(EventArgs& e) {
    if (m_native->box) m_native->box->setTitle(QString::fromStdString(Text()));
    Control::OnTextChanged(e);
}

void GroupBox::OnFontChanged(EventArgs& e) {
    if (m_native->box) m_native->box->setFont(Internal::ToQFont(Font()));
    Control::OnFontChanged(e);
}

void GroupBox::OnEnabledChanged(EventArgs& e) {
    if (m_native->box) m_native->box->setEnabled(Enabled());
    Control::OnEnabledChanged(e);
}

}  // namespace Toolkit
