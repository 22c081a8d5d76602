/*
 * The drop-down is a borderless window that stays off the taskbar and is placed by hand. The
 * checked list is anchored on all sides, so resizing the window resizes the list. Row counts and
 * window height are converted through the list's item height.
 */
#include "CommonControls/Controls/CheckComboBoxList.h"

#include <algorithm>

namespace CommonControls {

CheckComboBoxList::CheckComboBoxList() {
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetClientSize({240, 240});
    // The magenta background is also the transparency key, so any part of the window the list does
    // not cover is invisible.
    SetBackColor(Toolkit::Color::Magenta());
    SetTransparencyKey(Toolkit::Color::Magenta());
    checkedListBox = &Controls().Add(std::make_unique<MultiLineCheckedListBox>());
    checkedListBox->SetName("checkedListBox");
    checkedListBox->SetBounds(0, 0, 240, 240);
    checkedListBox->SetBorderStyle(Toolkit::BorderStyle::FixedSingle);
    // Its own colour: the window's see-through key would otherwise show through every row.
    checkedListBox->SetBackColor(Toolkit::Color::Window());
    checkedListBox->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Left |
                              Toolkit::AnchorStyles::Right);
}

CheckComboBoxList::~CheckComboBoxList() { Dispose(); }

int CheckComboBoxList::MaxShowItems() const {
    // The max with 1 avoids dividing by zero. Example: a client height of 240 with 16-pixel rows
    // gives 15 rows.
    return checkedListBox->ClientSize().Height / std::max(1, checkedListBox->ItemHeight());
}

void CheckComboBoxList::SetMaxShowItems(int value) {
    const int wanted = checkedListBox->ItemHeight() * value;
    // Only the client-height difference is added, so the list's border stays. Example: with
    // 16-pixel rows and a value of 10, a list 242 high with a client height of 240 gives
    // SetHeight(242 + 160 − 240) = 162.
    SetHeight(checkedListBox->Height() + (wanted - checkedListBox->ClientSize().Height));
}

void CheckComboBoxList::SetTextFont(const Toolkit::Font& value) {
    // The row count is read before the font changes, so the drop-down shows the same number of
    // rows at the new item height.
    const int rows = MaxShowItems();
    checkedListBox->SetFont(value);
    // The item height is clamped to 1 through 255.
    checkedListBox->SetItemHeight(std::clamp(value.Height(), 1, 255));
    SetMaxShowItems(rows);
}

}  // namespace CommonControls
