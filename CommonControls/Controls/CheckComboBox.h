#pragma once
// A combo box whose drop-down is a list of check boxes. Its text is the first line of every checked
// item, in the order they were checked, joined by spaces; ValueChanged is raised once for each change
// of the checked set (a change of order alone changes the text, and so raises it too).
#include "CommonControls/Controls/CheckComboBoxList.h"
#include "CommonControls/Controls/ComboBoxBase.h"

namespace CommonControls {

class CheckComboBox : public ComboBoxBase {
public:
    CheckComboBox();
    ~CheckComboBox() override;
    using ComboBoxBase::Dispose;
    using ComboBoxBase::SetEditText;

    void SetAllItemChecked(bool checked);
    void SetSelect(int index, bool checked);
    CheckComboBoxList& List() const { return static_cast<CheckComboBoxList&>(*m_ListBox); }

    // The text shown for these items checked in this order.
    static std::string JoinFirstLines(const std::vector<std::string>& items, const std::vector<int>& order);

protected:
    std::unique_ptr<ComboBoxListBase> CreateListBox() override { return std::make_unique<CheckComboBoxList>(); }
    void SetEditText() override;
};

}  // namespace CommonControls
