/*
 * Builds the narrowing dialog around a search condition control hosted by the service. The
 * constructor validates the service, lays out the fixed controls, borrows the control into the
 * group box and sets the on/off state from the condition. The condition is always reached through
 * the view item in Condition(), so each use asks for it afresh. Apply stores the condition and
 * notifies listeners; OK is built on Apply, Clear loads defaults and Cancel just closes.
 * GiveBackAll runs on close and again on Dispose.
 */
#include "CommonControls/Dialogs/SearchConditionWindow.h"

#include <algorithm>

#include "Host/Services/ISearchCondition.h"
#include "Host/Services/ISearchConditionViewItem.h"
#include "Host/Services/ServiceBase.h"
#include "Toolkit/Exceptions.h"

namespace CommonControls {

namespace {
constexpr Toolkit::AnchorStyles kAll = Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom |
                                       Toolkit::AnchorStyles::Left | Toolkit::AnchorStyles::Right;
constexpr Toolkit::AnchorStyles kBottomRight = Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Right;
constexpr Toolkit::AnchorStyles kBottomLeft = Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Left;
}  // namespace

// Three checks run before anything is built: there must be a service, a view item with a control,
// and the control must itself be a condition view item, which the dynamic_cast tests. Each failure
// throws and leaves no window.
SearchConditionWindow::SearchConditionWindow(Host::ServiceBase* service) {
    if (!service) throw Toolkit::ArgumentNullException("service");
    Host::ISearchConditionViewItem* item = service->SearchConditionViewItem();
    Toolkit::Control* control = item ? item->ViewItem() : nullptr;
    if (!control) throw Toolkit::ArgumentNullException("service");
    auto* conditionItem = dynamic_cast<Host::ISearchConditionViewItem*>(control);
    if (!conditionItem) throw Toolkit::InvalidCastException();

    InitializeComponent();
    // The location is read before the borrow and set again after it, so the control keeps the
    // position it had before being moved into the group box.
    const Toolkit::Point at = control->Location();
    m_borrowed.Borrow(service->HostedControls(), *control, *ReleaseGroupBox);
    control->SetLocation(at);
    m_viewItem = control;
    const Toolkit::Size client = ClientSize();
    // The group box is anchored on all sides, so growing the client by the control's height grows
    // the box too. Starting from 416 by 117 with a box 395 wide, 395 + 20 = 415 is under 416, so
    // the width stays; a control 80 high makes the client 416 by 197.
    SetClientSize({std::max(client.Width, ReleaseGroupBox->Width() + 20), client.Height + control->Height()});

    m_searchConditionViewItem = conditionItem;
    // From here the item's OwnerForm is this window; Dispose clears it again.
    conditionItem->SetOwnerForm(this);
    Host::ISearchCondition* condition = Condition();
    // A missing condition counts as off: the control and Clear are disabled and the check box
    // stays unchecked.
    if (condition && condition->Active()) {
        ReleaseCheckBox->SetChecked(true);
        ClearButton->SetEnabled(true);
        control->SetEnabled(true);
    } else {
        control->SetEnabled(false);
        ClearButton->SetEnabled(false);
    }
    // Subscribed after the initial SetChecked, so setting the starting state does not run
    // CheckChanged.
    m_subscriptions.push_back(
        ReleaseCheckBox->CheckedChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { CheckChanged(); }));
}

SearchConditionWindow::~SearchConditionWindow() { Dispose(); }

void SearchConditionWindow::Dispose() {
    // Cleared only if the item still names this window, so another window that has taken the
    // control since keeps its claim.
    if (m_searchConditionViewItem && m_searchConditionViewItem->OwnerForm() == this)
        m_searchConditionViewItem->SetOwnerForm(nullptr);
    // Given back before the base disposes the children, so the service's control is not destroyed
    // along with them.
    m_borrowed.GiveBackAll();
    SubWindowBase::Dispose();
}

void SearchConditionWindow::InitializeComponent() {
    SetName("SearchConditionWindow");
    SetControlBox(true);
    SetFormBorderStyle(Toolkit::FormBorderStyle::FixedDialog);
    SetText("絞込み");
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::CenterParent);
    SetClientSize({416, 117});

    // The check box lies over the group box's caption, so it is added first (in front).
    ReleaseCheckBox = &Controls().Add(std::make_unique<Toolkit::CheckBox>());
    ReleaseCheckBox->SetName("ReleaseCheckBox");
    ReleaseCheckBox->SetBounds(23, 37, 64, 16);
    ReleaseCheckBox->SetText("絞込み");

    ReleaseGroupBox = &Controls().Add(std::make_unique<Toolkit::GroupBox>());
    ReleaseGroupBox->SetName("ReleaseGroupBox");
    ReleaseGroupBox->SetBounds(10, 37, 395, 36);
    ReleaseGroupBox->SetAnchor(kAll);
    // The caption is made of spaces to leave room for the check box laid over it.
    ReleaseGroupBox->SetText("          ");

    ClearButton = &ReleaseGroupBox->Controls().Add(std::make_unique<Toolkit::Button>());
    ClearButton->SetName("ClearButton");
    ClearButton->SetBounds(12, 8, 75, 23);
    ClearButton->SetAnchor(kBottomRight);
    ClearButton->SetText("クリア");

    ExecButton = &Controls().Add(std::make_unique<Toolkit::Button>());
    ExecButton->SetName("ExecButton");
    ExecButton->SetBounds(174, 89, 75, 23);
    ExecButton->SetAnchor(kBottomRight);
    ExecButton->SetText("OK");

    CancelButton = &Controls().Add(std::make_unique<Toolkit::Button>());
    CancelButton->SetName("CancelButton");
    CancelButton->SetBounds(255, 89, 75, 23);
    CancelButton->SetAnchor(kBottomRight);
    CancelButton->SetText("キャンセル");

    SearchButton = &Controls().Add(std::make_unique<Toolkit::Button>());
    SearchButton->SetName("SearchButton");
    SearchButton->SetBounds(336, 89, 69, 23);
    SearchButton->SetAnchor(kBottomLeft);
    SearchButton->SetText("適用");

    m_subscriptions.push_back(ClearButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        // With no condition this does nothing; otherwise it only loads the default into the
        // condition, and nothing is stored until Apply or OK.
        if (Host::ISearchCondition* c = Condition()) c->LoadDefault();
    }));
    m_subscriptions.push_back(SearchButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { Apply(); }));
    m_subscriptions.push_back(ExecButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        // Apply raises ConditionChanged, and its handlers may close or dispose the window; Close
        // runs only when Apply succeeded and the window still exists.
        if (Apply() && !IsDisposed()) Close();
    }));
    // Cancel closes without calling Apply, so neither SetActive nor Save runs.
    m_subscriptions.push_back(CancelButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { Close(); }));
}

Host::ISearchCondition* SearchConditionWindow::Condition() const {
    return m_searchConditionViewItem ? m_searchConditionViewItem->SearchCondition() : nullptr;
}

void SearchConditionWindow::OnLoad(Toolkit::EventArgs& e) {
    SubWindowBase::OnLoad(e);
    // The condition's Load is called after the base's load handling, each time the window loads.
    if (Host::ISearchCondition* c = Condition()) c->Load();
}

void SearchConditionWindow::OnDeactivate(Toolkit::EventArgs&) {
    // Not passed on: the title keeps its active colour while the window is inactive.
}

void SearchConditionWindow::OnFormClosed(Toolkit::FormClosedEventArgs& e) {
    SubWindowBase::OnFormClosed(e);
    // The control is given back as soon as the window closes, not only on Dispose, so a closed but
    // undisposed window holds nothing borrowed.
    m_borrowed.GiveBackAll();
}

void SearchConditionWindow::CheckChanged() {
    const bool on = ReleaseCheckBox->Checked();
    // The view item is touched only while it is borrowed; after give-back it belongs to the
    // service again.
    if (m_viewItem && !m_borrowed.Empty()) m_viewItem->SetEnabled(on);
    ClearButton->SetEnabled(on);
}

bool SearchConditionWindow::Apply() {
    // A condition the item refuses returns false before anything changes, so OK leaves the window
    // open.
    if (!m_searchConditionViewItem || !m_searchConditionViewItem->VerifyCondition()) return false;
    if (Host::ISearchCondition* c = Condition()) {
        // The check box decides whether the condition is active, and Save stores that before any
        // listener hears of the change.
        c->SetActive(ReleaseCheckBox->Checked());
        c->Save();
    }
    // Raised even when there is no condition to store.
    OnConditionChanged(Toolkit::EventArgs::Empty());
    // Returns false when a handler disposed the window, which stops OK from closing it a second
    // time.
    return !IsDisposed();
}

}  // namespace CommonControls
