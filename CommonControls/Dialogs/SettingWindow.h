#pragma once
// The settings dialog. The library's own page comes first ("基本"); every installed service that has
// setting pages adds its pages on tabs behind it, and the active service's active page is selected.
// Without any service page the library's page is shown alone, without tabs.
//
// OK asks every service to verify its input before anything is saved; a refusal keeps the dialog
// open as the user left it. A save that throws is reported to the user and keeps the dialog open
// (the pointer shows the wait cursor only while saving). Cancel, Escape and the title's close button
// run every service's Cancel(). Enter does not press OK.
//
// The services' pages are borrowed for as long as the dialog is shown and given back when it closes,
// so that the next dialog shows them again.
#include <memory>
#include <vector>

#include "CommonControls/Dialogs/BorrowedControls.h"
#include "CommonControls/Dialogs/CommonSettingPage.h"
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Toolkit/Button.h"
#include "Toolkit/TabControl.h"

namespace Host {
class SettingControlManagerBase;
}

namespace CommonControls {

class SettingWindow : public SubWindowBase {
public:
    SettingWindow();
    ~SettingWindow() override;
    // Gives the borrowed pages back before the window's controls are destroyed.
    void Dispose();

    Toolkit::TabControl* SettingTabControl = nullptr;
    Toolkit::Button* AcceptButton = nullptr;
    Toolkit::Button* CancelBtn = nullptr;

    CommonSettingPage* CommonPage() const { return m_commonSettingPage; }
    const std::vector<Host::SettingControlManagerBase*>& Managers() const { return m_settingManagerList; }

    Toolkit::Event<Toolkit::EventArgs> SettingsChanged;

protected:
    virtual void OnSettingsChanged(Toolkit::EventArgs& e) { SettingsChanged.Raise(this, e); }
    void OnLoad(Toolkit::EventArgs& e) override;
    void OnFormClosed(Toolkit::FormClosedEventArgs& e) override;

private:
    void InitializeComponent();
    void BuildPages();
    void ClearPages();
    void AcceptClick();
    void CancelClick();

    CommonSettingPage* m_commonSettingPage = nullptr;
    std::vector<Host::SettingControlManagerBase*> m_settingManagerList;
    BorrowedControls m_borrowed;
    std::vector<Toolkit::Subscription> m_subscriptions;
};

}  // namespace CommonControls
