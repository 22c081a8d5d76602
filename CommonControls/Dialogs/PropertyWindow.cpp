/*
 * Builds the property window. It always has a message label for the empty case; when a service is
 * given, it also borrows the service's property control, places it below the title and resizes
 * itself around it. The control arrives from the service as an owning pointer and stays in the
 * window's control collection while it is shown. ReturnPropertyControl hands it back, and both the
 * close handler and the destructor call it: whichever runs first returns the control, and the
 * other finds nothing left to do.
 */
#include "CommonControls/Dialogs/PropertyWindow.h"

#include <algorithm>
#include <utility>

#include "Host/Services/ServiceBase.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Pen.h"

namespace CommonControls {

PropertyWindow::PropertyWindow() { InitializeComponent(); }

// The steps run in this order: check, then lend, then build. If the service cannot lend the
// control, the constructor throws before any layout exists, and m_service is set only once the
// control is in hand.
PropertyWindow::PropertyWindow(Host::ServiceBase* service) {
    if (!service || !service->PropertyViewItem()) throw Toolkit::ArgumentNullException("service");
    std::unique_ptr<Toolkit::Control> control = service->LendPropertyViewItem();
    m_service = service;
    InitializeComponent();
    // Added after InitializeComponent, so the message label already exists and can be hidden.
    AddPropertyControl(std::move(control));
    m_messageLabel->Hide();
}

PropertyWindow::~PropertyWindow() {
    // Before the children go: the service's control must not be destroyed with the window.
    ReturnPropertyControl();
    Dispose();
}

void PropertyWindow::InitializeComponent() {
    SuspendLayout();
    SetName("PropertyWindow");
    auto label = std::make_unique<Toolkit::Label>();
    label->SetName("MessageLabel");
    label->SetBounds(0, 27, DesignWidth, 125);
    label->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Left |
                     Toolkit::AnchorStyles::Right);
    label->SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor, true);
    label->SetBackColor(Toolkit::Color::Transparent());
    label->SetTextAlign(Toolkit::ContentAlignment::MiddleCenter);
    label->SetText("オブジェクトがありません");
    m_messageLabel = &Controls().Add(std::move(label));
    SetClientSize({DesignWidth, DesignHeight});
    SetBackColor(Toolkit::Color::Black());
    // The frame's stretched background would hide the black.
    SetBackgroundImage(nullptr);
    // Dark text would vanish on the black.
    SetForeColor(Toolkit::Color::White());
    SetControlBox(true);
    SetFormBorderStyle(Toolkit::FormBorderStyle::FixedSingle);
    SetShowInTaskbar(false);
    // Manual start position: the window opens wherever the caller places it, not centred.
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetIconImage(TitleIcon());
    SetText("プロパティ");
    ResumeLayout(false);
}

void PropertyWindow::AddPropertyControl(std::unique_ptr<Toolkit::Control> control) {
    // Places the control under the title with the gap and fits the client area to it. For a title
    // 24 high and a control 300 by 200, the control goes to (0, 32), and the client becomes
    // max(292, 300) = 300 wide and 200 + 24 + 8 = 232 high. The design height is replaced; the
    // design width acts as a minimum.
    const int titleHeight = TitlePanel->Height();
    control->SetLocation({0, titleHeight + ControlGap});
    const Toolkit::Size size = control->Size();
    m_propertyControl = &Controls().Add(std::move(control));
    SetClientSize({std::max(ClientSize().Width, size.Width), size.Height + titleHeight + ControlGap});
}

void PropertyWindow::ReturnPropertyControl() {
    if (!m_propertyControl || !m_service) return;
    // The pointer is cleared before anything else, so a second call (close, then destructor)
    // returns at once and PropertyControl() reports null.
    Toolkit::Control* control = std::exchange(m_propertyControl, nullptr);
    std::unique_ptr<Toolkit::Control> owned = Controls().Remove(*control);
    // Remove hands ownership back to this function. A control that is already disposed is not
    // returned; it is destroyed here when owned goes out of scope.
    if (owned && !owned->IsDisposed()) m_service->ReturnPropertyViewItem(std::move(owned));
}

void PropertyWindow::OnFormClosed(Toolkit::FormClosedEventArgs& e) {
    // The base's close handling runs first, then the control goes back to the service while the
    // window still exists.
    SubWindowBase::OnFormClosed(e);
    ReturnPropertyControl();
}

std::shared_ptr<Toolkit::Bitmap> PropertyWindow::TitleIcon() {
    // Built once, on the first call, and shared by every caller: a 12-by-12 bitmap, transparent,
    // with a light blue 10-pixel square and two white marks on it.
    static const std::shared_ptr<Toolkit::Bitmap> icon = [] {
        auto bitmap = std::make_shared<Toolkit::Bitmap>(12, 12);
        auto graphics = Toolkit::Graphics::FromImage(*bitmap);
        Toolkit::Graphics& g = *graphics;
        g.Clear(Toolkit::Color::Transparent());
        g.FillRectangle(Toolkit::SolidBrush(Toolkit::Color::FromArgb(255, 37, 179, 255)), Toolkit::Rectangle(1, 1, 10, 10));
        g.FillRectangle(Toolkit::SolidBrush(Toolkit::Color::White()), Toolkit::Rectangle(5, 2, 2, 2));
        g.FillRectangle(Toolkit::SolidBrush(Toolkit::Color::White()), Toolkit::Rectangle(5, 5, 2, 5));
        return bitmap;
    }();
    return icon;
}

}  // namespace CommonControls
