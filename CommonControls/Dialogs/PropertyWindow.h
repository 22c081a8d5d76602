#pragma once
// "プロパティ": shows the property control of a service for the selected object, on black, and
// sizes itself to it (at least its design width). Built without a service it shows
// "オブジェクトがありません" instead.
//
// The control stays the service's: the window borrows it and hands it back when it closes (or is
// destroyed without closing), so that the next property window can show it again.
#include <memory>
#include <string>

#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Toolkit/Label.h"

namespace Host {
class ServiceBase;
}

namespace CommonControls {

class PropertyWindow : public SubWindowBase {
public:
    static constexpr int DesignWidth = 292;
    static constexpr int DesignHeight = 150;
    // Between the title bar and the property control.
    static constexpr int ControlGap = 8;

    // The layout alone, with the message.
    PropertyWindow();
    // ArgumentNullException("service") when there is no service or it has no property control;
    // InvalidOperationException when another window shows the control now. The service must outlive
    // the window.
    explicit PropertyWindow(Host::ServiceBase* service);
    ~PropertyWindow() override;
    using SubWindowBase::Dispose;

    Toolkit::Label& MessageLabel() const { return *m_messageLabel; }
    // The service's control while the window shows it, else null.
    Toolkit::Control* PropertyControl() const { return m_propertyControl; }

    static std::shared_ptr<Toolkit::Bitmap> TitleIcon();

protected:
    void OnFormClosed(Toolkit::FormClosedEventArgs& e) override;

private:
    void InitializeComponent();
    void AddPropertyControl(std::unique_ptr<Toolkit::Control> control);
    void ReturnPropertyControl();

    Toolkit::Label* m_messageLabel = nullptr;
    Host::ServiceBase* m_service = nullptr;
    Toolkit::Control* m_propertyControl = nullptr;
};

}  // namespace CommonControls
