/*
 * Forwards text lookup, selection, font and colour to the one inner ListBox, which the window's
 * control collection owns. Only the row limit is kept here, and it feeds the window height.
 */
#pragma once
// The drop-down of ListComboBox: a plain list of texts filling a borderless window. A press on an item
// selects it and raises ItemChosen.
#include "CommonControls/Controls/ComboBoxListBase.h"
#include "Toolkit/ListBox.h"

namespace CommonControls {

class ListComboBoxList : public ComboBoxListBase {
public:
    ListComboBoxList();
    ~ListComboBoxList() override;
    using ComboBoxListBase::Dispose;

    void Add(const std::string& text) override;
    int FindString(const std::string& text) const override { return m_list->FindString(text); }
    std::optional<std::vector<int>> GetSelectIndex() const override;
    // Negative when no item is selected, as GetSelectIndex and SetEditText read it.
    int SelectedIndex() const override { return m_list->SelectedIndex(); }
    void SetSelectedIndex(int value) override;
    int MaxShowItems() const override;
    void SetMaxShowItems(int value) override;
    Toolkit::Font TextFont() const override { return m_list->Font(); }
    void SetTextFont(const Toolkit::Font& value) override;
    Toolkit::Color TextColor() const override { return m_list->ForeColor(); }
    void SetTextColor(Toolkit::Color value) override { m_list->SetForeColor(value); }
    Toolkit::ListBox& List() const { return *m_list; }

    // Raised after the pressed item has been selected, so handlers read the new SelectedIndex.
    Toolkit::Event<Toolkit::EventArgs> ItemChosen;

protected:
    // The only path from a press to ItemChosen; an override that does not call this one stops the
    // event.
    virtual void OnItemChosen(Toolkit::EventArgs& e) { ItemChosen.Raise(this, e); }

private:
    void FitHeight();

    // Set in the constructor and not null afterwards; the window's controls own the list.
    Toolkit::ListBox* m_list = nullptr;
    // The most rows shown before the list scrolls; SetMaxShowItems keeps it at one or more.
    int m_rows = 8;
    Toolkit::Subscription m_clicked;
    Toolkit::Subscription m_shown;
};

}  // namespace CommonControls
