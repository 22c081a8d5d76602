#pragma once
// A list of check boxes whose items may have several lines (separated by CR LF). Each item is as
// high as its text (at least a check box) plus the spacing; the second and later lines are indented.
// A press on an item toggles its check; the checked indices are kept in the order they were checked.
// The press is the list's own: MouseDown is not raised, and no check event exists.
#include <string>
#include <vector>

#include "Toolkit/ListBox.h"

namespace CommonControls {

class MultiLineCheckedListBox : public Toolkit::ListBox {
public:
    static constexpr Toolkit::Size sm_checkBoxSize{12, 12};
    static constexpr Toolkit::Size sm_itemSpaceSize{2, 2};

    MultiLineCheckedListBox();
    ~MultiLineCheckedListBox() override;
    using ListBox::Dispose;

    // The checked indices in check order (live).
    const std::vector<int>& CheckedIndices() const { return m_checkedIndexCollection; }
    // Checking appends the index unless it is checked already; unchecking removes it.
    void SetItemChecked(int index, bool checked);
    bool GetItemChecked(int index) const;

    // The lines of an item text (split at CR LF).
    static std::vector<std::string> SplitLines(const std::string& text);

protected:
    void OnMeasureItem(Toolkit::MeasureItemEventArgs& e) override;
    void OnDrawItem(Toolkit::DrawItemEventArgs& e) override;
    void OnMouseDown(Toolkit::MouseEventArgs& e) override;

private:
    std::vector<int> m_checkedIndexCollection;
};

}  // namespace CommonControls
