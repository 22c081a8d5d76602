#pragma once
// The base of the controls that edit a service's search condition. The control is its own view
// item; the condition itself is the derived control's (the base throws NotImplementedException).
// OwnerForm follows the window that shows the control: when that window closes, OwnerForm turns
// null and OnOwnerFormClosed() runs.
#include "Host/Services/ISearchConditionViewItem.h"
#include "Toolkit/Control.h"
#include "Toolkit/Form.h"

namespace CommonControls {

class SearchConditionViewItemBase : public Toolkit::Control, public Host::ISearchConditionViewItem {
public:
    ~SearchConditionViewItemBase() override;
    using Toolkit::Control::Dispose;

    Toolkit::Control* ViewItem() override { return this; }
    Host::ISearchCondition* SearchCondition() override;
    void SetSearchCondition(Host::ISearchCondition* value) override;
    Toolkit::Form* OwnerForm() const override { return m_ownerForm; }
    void SetOwnerForm(Toolkit::Form* value) override;
    bool VerifyCondition() override { return true; }

protected:
    SearchConditionViewItemBase();
    virtual void OnOwnerFormClosed() {}

private:
    Toolkit::Form* m_ownerForm = nullptr;
    Toolkit::Subscription m_ownerClosed;
    Toolkit::Subscription m_ownerDisposed;
};

}  // namespace CommonControls
