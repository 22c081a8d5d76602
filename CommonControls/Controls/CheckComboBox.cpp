/*
 * Checks rows in the drop-down list and then rebuilds the text from the list's checked indices.
 * SetEditText compares those indices with the stored m_iSelItemIndex to decide whether
 * ValueChanged still needs raising.
 */
#include "CommonControls/Controls/CheckComboBox.h"

#include <algorithm>

namespace CommonControls {

CheckComboBox::CheckComboBox() { Initialize(); }

CheckComboBox::~CheckComboBox() { Dispose(); }

void CheckComboBox::SetAllItemChecked(bool checked) {
    for (int i = 0; i < List().Items().Count(); ++i) List().SetItemChecked(i, checked);
    SetEditText();
}

void CheckComboBox::SetSelect(int index, bool checked) {
    List().SetItemChecked(index, checked);
    SetEditText();
}

std::string CheckComboBox::JoinFirstLines(const std::vector<std::string>& items, const std::vector<int>& order) {
    std::string text;
    for (int index : order) {
        // Indices outside the items are skipped and add no space.
        if (index < 0 || index >= int(items.size())) continue;
        if (!text.empty()) text += ' ';
        const std::string& item = items[std::size_t(index)];
        // The item is cut at the first CR or LF, or kept whole when it has neither. Example: items
        // {"a", "b\nc"} with order {1, 0} give "b a".
        text += item.substr(0, item.find_first_of("\r\n"));
    }
    return text;
}

void CheckComboBox::SetEditText() {
    const std::optional<std::vector<int>> previous = m_iSelItemIndex;
    const std::vector<int> current = List().GetSelectIndex().value_or(std::vector<int>{});
    m_iSelItemIndex = current;
    bool changed;
    // The set has changed when there was no earlier selection, the count differs, or any current
    // index is missing from the earlier one. The same indices in another order do not count here.
    if (!current.empty()) {
        changed = !previous || previous->size() != current.size() ||
                  std::any_of(current.begin(), current.end(), [&](int i) {
                      return std::find(previous->begin(), previous->end(), i) == previous->end();
                  });
    } else {
        // An empty selection is a change only when the earlier one existed and was non-empty.
        changed = previous && !previous->empty();
    }
    const std::string text = JoinFirstLines(m_strItemData, current);
    const bool textChanged = text != EditText();
    SetEditText(text);  // a changed text raises ValueChanged through the text box
    // Raising here only when the text stayed the same keeps it to one ValueChanged per change of
    // the checked set.
    if (!textChanged && changed) OnValueChanged(Toolkit::EventArgs::Empty());
}

}  // namespace CommonControls
