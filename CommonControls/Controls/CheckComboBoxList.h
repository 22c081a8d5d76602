#pragma once
// The drop-down of the check combo box: a see-through borderless window holding a multi-line
// checked list that fills it. MaxShowItems sizes the window so that the list's client area holds
// that many rows of the list's item height.
#include "CommonControls/Controls/ComboBoxListBase.h"
#include "CommonControls/Controls/MultiLineCheckedListBox.h"

namespace CommonControls {

class CheckComboBoxList : public ComboBoxListBase {
public:
    CheckComboBoxList();
    ~CheckComboBoxList() override;
    using ComboBoxListBase::Dispose;

    void Add(const std::string& text) override { checkedListBox->Items().Add(text); }
    int FindString(const std::string& text) const override { return checkedListBox->FindString(text); }
    // A copy of the checked indices, in check order.
    std::optional<std::vector<int>> GetSelectIndex() const override { return checkedListBox->CheckedIndices(); }
    void SetItemChecked(int index, bool checked) { checkedListBox->SetItemChecked(index, checked); }
    int SelectedIndex() const override { return checkedListBox->SelectedIndex(); }
    void SetSelectedIndex(int value) override { checkedListBox->SetSelectedIndex(value); }
    Toolkit::ListBox::ObjectCollection& Items() { return checkedListBox->Items(); }
    int MaxShowItems() const override;
    void SetMaxShowItems(int value) override;
    Toolkit::Font TextFont() const override { return checkedListBox->Font(); }
    void SetTextFont(const Toolkit::Font& value) override;
    Toolkit::Color TextColor() const override { return checkedListBox->ForeColor(); }
    void SetTextColor(Toolkit::Color value) override { checkedListBox->SetForeColor(value); }

    MultiLineCheckedListBox* checkedListBox = nullptr;
};

}  // namespace CommonControls
