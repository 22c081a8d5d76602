#pragma once
// A skinned combo box: a framed text box, an image arrow button and a separate drop-down window made
// by the derived class (CreateListBox). The combo box keeps the item texts itself, shows the chosen
// value in its text box and raises ValueChanged when the shown value changes.
//
// The drop-down opens and closes with a press on the arrow (or on a read-only text box, or on either
// while it is open), and closes when it loses activation. A press on the arrow that took the
// activation from the open drop-down only closes it: it does not open it again at once.
//
// SelectedIndex is -1 until a selection is made.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommonControls/Controls/ComboBoxListBase.h"
#include "CommonControls/Controls/FrameTextBox.h"
#include "CommonControls/Controls/StateImageButton.h"
#include "Toolkit/Control.h"

namespace CommonControls {

class ComboBoxBase : public Toolkit::Control {
public:
    using BitmapPtr = std::shared_ptr<Toolkit::Bitmap>;
    // A press on the arrow or the text box this soon after the drop-down closed by losing the
    // activation is the press that closed it.
    static constexpr double ReopenGuardMilliseconds = 300.0;

    ~ComboBoxBase() override;
    using Control::Dispose;

    // Replaces the item texts and adds each to the drop-down.
    void AddItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    const std::vector<std::string>& Items() const { return m_strItemData; }
    int FindString(const std::string& text) const;

    // The stored selection (none before any was made).
    const std::optional<std::vector<int>>& SelectedIndeices() const { return m_iSelItemIndex; }
    // The first stored selected index; -1 when there is none.
    int SelectedIndex() const;
    // Stores a one-element selection, selects it in the drop-down and shows its text (empty for a
    // negative index or without items). An index past the items throws ArgumentOutOfRangeException("value").
    void SetSelectedIndex(int value);

    std::string EditText() const { return m_textBox->Text(); }
    void SetEditText(const std::string& value) { m_textBox->SetText(value); }
    bool EditReadOnly() const { return m_textBox->ReadOnly(); }
    void SetEditReadOnly(bool value) { m_textBox->SetReadOnly(value); }
    int EditMaxLength() const { return m_textBox->MaxLength(); }
    void SetEditMaxLength(int value) { m_textBox->SetMaxLength(value); }
    // The text box is read-only while the drop-down reports a selection and editable otherwise.
    bool CanEditNoSelection() const { return m_canEditNoSelection; }
    void SetCanEditNoSelection(bool value) { m_canEditNoSelection = value; }

    int DropDownWidth() const;
    void SetDropDownWidth(int value);
    int MaxDropDownItems() const;
    void SetMaxDropDownItems(int value);
    bool IsDroppedDown() const;

    // The arrow's pictures. The normal one also sizes the arrow and narrows the text box.
    const BitmapPtr& NormalImage() const { return m_button->NormalImage(); }
    void SetNormalImage(BitmapPtr image);
    void SetPushImage(BitmapPtr image) { m_button->SetPushImage(std::move(image)); }
    void SetMouseOnImage(BitmapPtr image) { m_button->SetMouseOnImage(std::move(image)); }
    void SetFocusedImage(BitmapPtr image) { m_button->SetFocusedImage(std::move(image)); }
    void SetDisabledImage(BitmapPtr image) { m_button->SetDisabledImage(std::move(image)); }
    Toolkit::Color ButtonBackColor() const { return m_button->BackColor(); }
    void SetButtonBackColor(Toolkit::Color value) { m_button->SetBackColor(value); }

    const BitmapPtr& TextBoxBackImage() const { return m_textBox->BackgroundImage(); }
    void SetTextBoxBackImage(BitmapPtr image) { m_textBox->SetBackgroundImage(std::move(image)); }
    const Toolkit::Font& TextBoxFont() const { return m_textBox->TextFont(); }
    void SetTextBoxFont(const Toolkit::Font& value);
    Toolkit::Color TextColor() const { return m_textBox->TextColor(); }
    void SetTextColor(Toolkit::Color value);
    int TextLocationLeft() const { return m_textBox->TextLocationLeft(); }
    void SetTextLocationLeft(int value) { m_textBox->SetTextLocationLeft(value); }
    int TextWidth() const { return m_textBox->TextWidth(); }
    void SetTextWidth(int value) { m_textBox->SetTextWidth(value); }

    // The parts, for tests and skins.
    FrameTextBox& TextBoxPart() const { return *m_textBox; }
    StateImageButton& ArrowButton() const { return *m_button; }
    ComboBoxListBase& DropDown() const { return *m_ListBox; }

    Toolkit::Event<Toolkit::EventArgs> ValueChanged;

protected:
    // Derived classes call Initialize() once at the end of their constructor: it makes the drop-down.
    ComboBoxBase();
    void Initialize();

    virtual void OnValueChanged(Toolkit::EventArgs& e) { ValueChanged.Raise(this, e); }
    virtual std::unique_ptr<ComboBoxListBase> CreateListBox() { return nullptr; }
    // Opens the drop-down when it is hidden; closes it (after SetEditText) when it is shown.
    virtual void SetFocusOnListBox();
    // Shows the drop-down's state in the text box (base: nothing).
    virtual void SetEditText() {}
    void Dispose(bool disposing) override;

    std::unique_ptr<ComboBoxListBase> m_ListBox;
    std::vector<std::string> m_strItemData;
    std::optional<std::vector<int>> m_iSelItemIndex;

private:
    void PartMouseDown(bool onButton);
    void TextBoxTextChanged(Toolkit::EventArgs& e);
    void ListDeactivated();

    FrameTextBox* m_textBox = nullptr;
    StateImageButton* m_button = nullptr;
    bool m_canEditNoSelection = false;
    std::optional<double> m_closedByDeactivation;
    std::vector<Toolkit::Subscription> m_subscriptions;
};

}  // namespace CommonControls
