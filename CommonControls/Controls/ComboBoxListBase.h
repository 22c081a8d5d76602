#pragma once
// The drop-down window of a skinned combo box. The list operations are overridable; this base keeps
// SelectedIndex, MaxShowItems and TextFont as plain values, finds nothing and adds nothing.
//
// It is shown and hidden by its combo box, never closed; losing activation or Escape hides it (the
// combo box reacts to Deactivate and DropDownClosed).
#include <optional>
#include <string>
#include <vector>

#include "Toolkit/DropDownHost.h"
#include "Toolkit/Font.h"

namespace CommonControls {

class ComboBoxListBase : public Toolkit::DropDownHost {
public:
    ComboBoxListBase();
    ~ComboBoxListBase() override;
    using DropDownHost::Dispose;

    virtual void Add(const std::string& text) {}
    virtual int FindString(const std::string& text) const { return -1; }
    // The selected indices (none: no selection was ever made).
    virtual std::optional<std::vector<int>> GetSelectIndex() const { return std::nullopt; }
    virtual int SelectedIndex() const { return m_selectedIndex; }
    virtual void SetSelectedIndex(int value) { m_selectedIndex = value; }
    virtual int MaxShowItems() const { return m_maxShowItems; }
    virtual void SetMaxShowItems(int value) { m_maxShowItems = value; }
    virtual Toolkit::Font TextFont() const { return m_textFont; }
    virtual void SetTextFont(const Toolkit::Font& value) { m_textFont = value; }
    virtual Toolkit::Color TextColor() const { return ForeColor(); }
    virtual void SetTextColor(Toolkit::Color) {}

private:
    int m_selectedIndex = -1;
    int m_maxShowItems = 8;
    Toolkit::Font m_textFont;
};

}  // namespace CommonControls
