/*
 * Fills a borderless, manually placed window with one bordered list box and keeps the window
 * exactly as tall as the rows it may show. Presses on items select them and announce the choice
 * through ItemChosen. Adding an item, changing the row limit or the font, and each time the window
 * becomes visible all refit the height through FitHeight.
 */
#include "CommonControls/Controls/ListComboBoxList.h"

#include <algorithm>

namespace CommonControls {

ListComboBoxList::ListComboBoxList() {
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    m_list = &Controls().Add(std::make_unique<Toolkit::ListBox>());
    m_list->SetName("List");
    m_list->SetBorderStyle(Toolkit::BorderStyle::FixedSingle);
    m_list->SetDock(Toolkit::DockStyle::Fill);
    // The press is handled on MouseDown; a press below the last item gives a negative index and is
    // ignored.
    m_clicked = m_list->MouseDown.Subscribe([this](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
        const int index = m_list->IndexFromPoint(e.Location());
        if (index < 0) return;
        m_list->SetSelectedIndex(index);
        OnItemChosen(Toolkit::EventArgs::Empty());
    });
    m_shown = VisibleChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (Visible()) FitHeight();
    });
    FitHeight();
}

ListComboBoxList::~ListComboBoxList() { Dispose(); }

void ListComboBoxList::Add(const std::string& text) {
    m_list->Items().Add(text);
    FitHeight();
}

std::optional<std::vector<int>> ListComboBoxList::GetSelectIndex() const {
    const int index = m_list->SelectedIndex();
    // Nothing selected gives an empty vector, never an empty optional.
    if (index < 0) return std::vector<int>{};
    return std::vector<int>{index};
}

void ListComboBoxList::SetSelectedIndex(int value) {
    // Any index outside the items, including one past the end, clears the selection.
    if (value < 0 || value >= m_list->Items().Count()) m_list->SetSelectedIndex(-1);
    else m_list->SetSelectedIndex(value);
}

int ListComboBoxList::MaxShowItems() const { return m_rows; }

void ListComboBoxList::SetMaxShowItems(int value) {
    // At least one row is always shown.
    m_rows = std::max(1, value);
    FitHeight();
}

void ListComboBoxList::SetTextFont(const Toolkit::Font& value) {
    m_list->SetFont(value);
    // A row is the font height plus two, kept in 1..255: a 13-pixel font gives 15-pixel rows.
    m_list->SetItemHeight(std::clamp(value.Height() + 2, 1, 255));
    FitHeight();
}

void ListComboBoxList::FitHeight() {
    // An empty list still gets one row, so the window never collapses to its frame alone.
    const int rows = std::clamp(m_list->Items().Count(), 1, m_rows);
    // The rows as the list lays them out (its style may make them higher than ItemHeight).
    int rowHeight = m_list->ItemHeight();
    int frame = 1;
    if (m_list->Items().Count() > 0) {
        const Toolkit::Rectangle first = m_list->GetItemRectangle(0);
        if (first.Height > 0) {
            rowHeight = first.Height;
            // The first item's top offset is taken as the frame on each side: 5 items of 16 pixels
            // at Y 1 give 5 * 16 + 2 = 82.
            frame = std::max(0, first.Y);
        }
    }
    SetHeight(rows * rowHeight + 2 * frame);
}

}  // namespace CommonControls
