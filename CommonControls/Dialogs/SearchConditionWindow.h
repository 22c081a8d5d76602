#pragma once
// The narrowing dialog ("絞込み"). It shows the active service's search condition control inside a
// group box whose caption is a check box that turns the narrowing on or off, and offers Clear (the
// default condition), Apply (store and raise ConditionChanged; the window stays), OK (the same, then
// close) and Cancel (close without storing). A condition the control refuses is not stored.
//
// The window grows by the control's height; it widens only when the group box needs it. Its title
// keeps the active colour while another window is active. The control is borrowed from the service
// and given back when the window closes, so that the next window shows it again.
#include "CommonControls/Dialogs/BorrowedControls.h"
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Toolkit/Button.h"
#include "Toolkit/CheckBox.h"
#include "Toolkit/GroupBox.h"

namespace Host {
class ServiceBase;
class ISearchCondition;
class ISearchConditionViewItem;
}  // namespace Host

namespace CommonControls {

class SearchConditionWindow : public SubWindowBase {
public:
    // ArgumentNullException("service") for a null service, or one without a condition control;
    // InvalidCastException when the control does not edit a search condition; the shelf's errors
    // when the service does not keep the control or another window shows it.
    explicit SearchConditionWindow(Host::ServiceBase* service);
    ~SearchConditionWindow() override;
    // Gives the borrowed control back before the window's controls are destroyed.
    void Dispose();

    Toolkit::GroupBox* ReleaseGroupBox = nullptr;
    Toolkit::CheckBox* ReleaseCheckBox = nullptr;
    Toolkit::Button* ClearButton = nullptr;
    Toolkit::Button* SearchButton = nullptr;
    Toolkit::Button* ExecButton = nullptr;
    Toolkit::Button* CancelButton = nullptr;

    Host::ISearchConditionViewItem* ConditionItem() const { return m_searchConditionViewItem; }

    Toolkit::Event<Toolkit::EventArgs> ConditionChanged;

protected:
    virtual void OnConditionChanged(Toolkit::EventArgs& e) { ConditionChanged.Raise(this, e); }
    void OnLoad(Toolkit::EventArgs& e) override;
    void OnDeactivate(Toolkit::EventArgs& e) override;
    void OnFormClosed(Toolkit::FormClosedEventArgs& e) override;

private:
    void InitializeComponent();
    Host::ISearchCondition* Condition() const;
    void CheckChanged();
    bool Apply();

    Host::ISearchConditionViewItem* m_searchConditionViewItem = nullptr;
    Toolkit::Control* m_viewItem = nullptr;
    BorrowedControls m_borrowed;
    std::vector<Toolkit::Subscription> m_subscriptions;
};

}  // namespace CommonControls
