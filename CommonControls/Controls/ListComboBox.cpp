/*
 * Builds a read-only combo box whose drop-down list, on ItemChosen, either takes focus while open
 * or has its selection copied into the box.
 */
#include "CommonControls/Controls/ListComboBox.h"

namespace CommonControls {

ListComboBox::ListComboBox() {
    Initialize();
    SetEditReadOnly(true);
    m_chosen = List().ItemChosen.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (IsDroppedDown()) SetFocusOnListBox();  // closing shows the chosen text
        else SetEditText();
    });
}

ListComboBox::~ListComboBox() { Dispose(); }

void ListComboBox::SetEditText() {
    const int index = List().SelectedIndex();
    // The copy is skipped when nothing would change, judged by the list's index together with
    // m_iSelItemIndex.
    if (index == SelectedIndex() && m_iSelItemIndex) return;
    if (index < 0 && !m_iSelItemIndex) return;
    SetSelectedIndex(index);
}

}  // namespace CommonControls
