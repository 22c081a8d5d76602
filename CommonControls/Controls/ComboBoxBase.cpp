/*
 * Builds a combo box from a framed text box with an arrow button to its right, both anchored so
 * they follow the control's size. The drop-down comes from CreateListBox when a derived
 * constructor calls Initialize. A text change raises ValueChanged. A press on either part goes
 * through PartMouseDown to SetFocusOnListBox, which opens or closes the drop-down. When the
 * drop-down loses activation, ListDeactivated closes it and stamps the time, so the press that
 * caused it does not reopen it. DropDownClosed runs SetEditText.
 */
#include "CommonControls/Controls/ComboBoxBase.h"

#include "Host/Skins/SkinPropertyRegistry.h"
#include "Toolkit/Clock.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

namespace {

// What a skin may set on a combo box (the arrow's pictures and the text box's look).
void RegisterSkinProperties() {
    // Each name maps a skin value onto the matching setter. The two layout numbers are read with
    // bounds of 0 and 10000.
    Host::SkinPropertyRegistry& r = Host::SkinPropertyRegistry::Instance();
    using V = Host::SkinValue;
    r.Register<ComboBoxBase>("NormalImage", [](ComboBoxBase& c, const V& v) { c.SetNormalImage(v.AsPicture()); });
    r.Register<ComboBoxBase>("PushImage", [](ComboBoxBase& c, const V& v) { c.SetPushImage(v.AsPicture()); });
    r.Register<ComboBoxBase>("MouseOnImage", [](ComboBoxBase& c, const V& v) { c.SetMouseOnImage(v.AsPicture()); });
    r.Register<ComboBoxBase>("FocusedImage", [](ComboBoxBase& c, const V& v) { c.SetFocusedImage(v.AsPicture()); });
    r.Register<ComboBoxBase>("DisabledImage", [](ComboBoxBase& c, const V& v) { c.SetDisabledImage(v.AsPicture()); });
    r.Register<ComboBoxBase>("ButtonBackColor", [](ComboBoxBase& c, const V& v) { c.SetButtonBackColor(v.AsColor()); });
    r.Register<ComboBoxBase>("TextBoxBackImage", [](ComboBoxBase& c, const V& v) { c.SetTextBoxBackImage(v.AsPicture()); });
    r.Register<ComboBoxBase>("TextBoxFont", [](ComboBoxBase& c, const V& v) { c.SetTextBoxFont(v.AsFont()); });
    r.Register<ComboBoxBase>("TextColor", [](ComboBoxBase& c, const V& v) { c.SetTextColor(v.AsColor()); });
    r.Register<ComboBoxBase>("TextLocationLeft", [](ComboBoxBase& c, const V& v) { c.SetTextLocationLeft(v.AsInt(0, 10000)); });
    r.Register<ComboBoxBase>("TextWidth", [](ComboBoxBase& c, const V& v) { c.SetTextWidth(v.AsInt(0, 10000)); });
}

}  // namespace

ComboBoxBase::ComboBoxBase() {
    // The function-local static runs the registration only on the first construction of any combo
    // box.
    static const bool registered = (RegisterSkinProperties(), true);
    (void)registered;
    // The text box (120 wide) and the button (24 wide, at x 120) together fill the 144-pixel width
    // exactly.
    SetSize({144, 19});
    m_textBox = &Controls().Add(std::make_unique<FrameTextBox>());
    m_textBox->SetName("m_textBox");
    m_textBox->SetBounds(0, 0, 120, 19);
    m_textBox->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Left |
                         Toolkit::AnchorStyles::Right);
    m_textBox->SetTabIndex(0);
    m_textBox->SetTextFont(Toolkit::Font("MS UI Gothic", 9.0f));
    m_textBox->SetTextLocationLeft(8);
    m_textBox->SetTextWidth(108);
    m_button = &Controls().Add(std::make_unique<StateImageButton>());
    m_button->SetName("m_button");
    m_button->SetBounds(120, 0, 24, 19);
    m_button->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Right);
    m_button->SetText("▼");
    m_button->SetTabIndex(1);
    // The handlers capture this. The subscriptions are kept here and cleared in Dispose.
    m_subscriptions.push_back(m_textBox->TextChange.Subscribe(
        [this](Toolkit::Object*, Toolkit::EventArgs& e) { TextBoxTextChanged(e); }));
    m_subscriptions.push_back(m_textBox->MouseDown.Subscribe(
        [this](Toolkit::Object*, Toolkit::MouseEventArgs&) { PartMouseDown(false); }));
    m_subscriptions.push_back(m_button->MouseDown.Subscribe(
        [this](Toolkit::Object*, Toolkit::MouseEventArgs&) { PartMouseDown(true); }));
}

ComboBoxBase::~ComboBoxBase() { Dispose(); }

void ComboBoxBase::Initialize() {
    // A second call does nothing. When CreateListBox returns null, there is no drop-down, and
    // every method below checks m_ListBox first.
    if (m_ListBox) return;
    m_ListBox = CreateListBox();
    if (!m_ListBox) return;
    m_subscriptions.push_back(
        m_ListBox->Deactivate.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { ListDeactivated(); }));
    // Escape, or the drop-down's own close on deactivation: the text follows what was chosen.
    m_subscriptions.push_back(
        m_ListBox->DropDownClosed.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { SetEditText(); }));
    // The drop-down starts out as wide as the combo box.
    SetDropDownWidth(Width());
}

void ComboBoxBase::Dispose(bool disposing) {
    if (disposing) {
        // The subscriptions are dropped before the drop-down is disposed.
        m_subscriptions.clear();
        if (m_ListBox) m_ListBox->Dispose();
    }
    Control::Dispose(disposing);
}

void ComboBoxBase::AddItems(const std::vector<std::string>& items) {
    m_strItemData = items;
    if (m_ListBox)
        for (const std::string& item : items) m_ListBox->Add(item);
}

void ComboBoxBase::AddItem(const std::string& item) {
    m_strItemData.push_back(item);
    if (m_ListBox) m_ListBox->Add(item);
}

int ComboBoxBase::FindString(const std::string& text) const { return m_ListBox ? m_ListBox->FindString(text) : -1; }

int ComboBoxBase::SelectedIndex() const {
    if (!m_iSelItemIndex || m_iSelItemIndex->empty()) return -1;
    return m_iSelItemIndex->front();
}

void ComboBoxBase::SetSelectedIndex(int value) {
    // The check applies only when there are items. A negative value is stored as it is, so
    // SelectedIndex then returns it.
    if (!m_strItemData.empty() && value >= int(m_strItemData.size())) throw Toolkit::ArgumentOutOfRangeException("value");
    m_iSelItemIndex = std::vector<int>{value};
    if (m_ListBox) m_ListBox->SetSelectedIndex(value);
    SetEditText(value >= 0 && !m_strItemData.empty() ? m_strItemData[std::size_t(value)] : std::string());
}

int ComboBoxBase::DropDownWidth() const { return m_ListBox ? m_ListBox->Width() : 0; }

void ComboBoxBase::SetDropDownWidth(int value) {
    if (m_ListBox) m_ListBox->SetWidth(value);
}

int ComboBoxBase::MaxDropDownItems() const { return m_ListBox ? m_ListBox->MaxShowItems() : 0; }

void ComboBoxBase::SetMaxDropDownItems(int value) {
    if (m_ListBox) m_ListBox->SetMaxShowItems(value);
}

bool ComboBoxBase::IsDroppedDown() const { return m_ListBox && m_ListBox->IsDroppedDown(); }

void ComboBoxBase::SetNormalImage(BitmapPtr image) {
    if (image) {
        const Toolkit::Size size = image->GetSize();
        m_button->SetSize(size);
        // The arrow takes the image's size at the right edge, and the text box takes the rest.
        // Example: width 144 and a 20-wide image put the button at x 124 and make the text box 124
        // wide.
        m_button->SetLocation({Width() - size.Width, 0});
        m_textBox->SetWidth(Width() - size.Width);
    }
    m_button->SetNormalImage(std::move(image));
}

void ComboBoxBase::SetTextBoxFont(const Toolkit::Font& value) {
    m_textBox->SetTextFont(value);
    // The drop-down gets the same font, so its rows match the text box.
    if (m_ListBox) m_ListBox->SetTextFont(value);
}

void ComboBoxBase::SetTextColor(Toolkit::Color value) {
    m_textBox->SetTextColor(value);
    if (m_ListBox) m_ListBox->SetTextColor(value);
}

void ComboBoxBase::PartMouseDown(bool onButton) {
    // Example: closed by deactivation at t and pressed at t + 200 ms gives 200 ≤ 300, so this is
    // the closing press.
    const bool closedJustNow =
        m_closedByDeactivation && Toolkit::Clock::Now() - *m_closedByDeactivation <= ReopenGuardMilliseconds;
    // The stamp is used up by the first press after it, so the guard applies to one press only.
    m_closedByDeactivation.reset();
    if (!m_ListBox) return;
    if (!IsDroppedDown() && closedJustNow) return;  // this press closed the drop-down already
    // An editable text box keeps its press for typing: it toggles the drop-down only when
    // read-only or when the drop-down is open.
    if (onButton || m_textBox->ReadOnly() || IsDroppedDown()) SetFocusOnListBox();
}

void ComboBoxBase::SetFocusOnListBox() {
    if (!m_ListBox) return;
    if (!m_ListBox->IsDroppedDown()) {
        // The drop-down opens at the text box's bottom-left corner, in screen coordinates.
        m_ListBox->ShowDropDown(m_textBox->PointToScreen({0, m_textBox->Height()}));
    } else {
        m_ListBox->CloseDropDown();  // DropDownClosed runs SetEditText
    }
}

void ComboBoxBase::ListDeactivated() {
    if (!m_ListBox || !m_ListBox->IsDroppedDown()) return;
    // The time is stamped before closing, so the press that took the activation sees it in
    // PartMouseDown.
    m_closedByDeactivation = Toolkit::Clock::Now();
    m_ListBox->CloseDropDown();
}

void ComboBoxBase::TextBoxTextChanged(Toolkit::EventArgs& e) {
    if (m_canEditNoSelection && m_ListBox) {
        const auto selection = m_ListBox->GetSelectIndex();
        // A missing or empty selection leaves the text box editable; any checked or selected index
        // makes it read-only.
        SetEditReadOnly(selection && !selection->empty());
    }
    // Every text change raises ValueChanged, including changes made through SetEditText.
    OnValueChanged(e);
}

}  // namespace CommonControls
