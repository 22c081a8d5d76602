#pragma once
// The control that edits a service's search condition, as the narrowing dialog sees it.
namespace Toolkit {
class Control;
class Form;
}  // namespace Toolkit

namespace Host {

class ISearchCondition;

class ISearchConditionViewItem {
public:
    virtual ~ISearchConditionViewItem() = default;
    // The control to show (null: none).
    virtual Toolkit::Control* ViewItem() = 0;
    virtual ISearchCondition* SearchCondition() = 0;
    virtual void SetSearchCondition(ISearchCondition* value) = 0;
    // The window that shows the control (null: none).
    virtual Toolkit::Form* OwnerForm() const = 0;
    virtual void SetOwnerForm(Toolkit::Form* value) = 0;
    // Whether the input is valid; the item tells the user what is wrong itself.
    virtual bool VerifyCondition() = 0;
};

}  // namespace Host
