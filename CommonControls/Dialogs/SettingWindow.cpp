/*
 * Builds the settings dialog from the installed services each time it is shown and tears the pages
 * down when it closes. BuildPages makes the common page, borrows each service's setting controls
 * into tabs and remembers their managers. AcceptClick checks with every manager first, then saves
 * the common page and each manager; CancelClick cancels the managers. ClearPages and Dispose give
 * the borrowed controls back, so the services keep them between showings.
 */
#include "CommonControls/Dialogs/SettingWindow.h"

#include <exception>

#include "Host/Services/ServiceManager.h"
#include "Host/Services/SettingControlManagerBase.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/MessageBox.h"

namespace CommonControls {

namespace {

// Shows the wait cursor for its lifetime and then the cursor that was shown before, also when the
// work in between throws.
class WaitCursorScope {
public:
    // Remembers the cursor shown now and switches to the wait cursor. Copying is deleted so that
    // only one destructor restores the cursor.
    WaitCursorScope() : m_previous(Toolkit::Cursor::Current()) { Toolkit::Cursor::SetCurrent(Toolkit::Cursors::WaitCursor); }
    ~WaitCursorScope() { Toolkit::Cursor::SetCurrent(m_previous); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    Toolkit::Cursors m_previous;
};

constexpr Toolkit::AnchorStyles kBottomRight = Toolkit::AnchorStyles::Bottom | Toolkit::AnchorStyles::Right;

}  // namespace

SettingWindow::SettingWindow() { InitializeComponent(); }

SettingWindow::~SettingWindow() { Dispose(); }

void SettingWindow::Dispose() {
    m_borrowed.GiveBackAll();
    SubWindowBase::Dispose();
}

void SettingWindow::InitializeComponent() {
    SetName("SettingWindow");
    SetControlBox(true);
    SetFormBorderStyle(Toolkit::FormBorderStyle::FixedDialog);
    SetText("設定");
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::CenterScreen);
    SetClientSize({627, 424});

    SettingTabControl = &Controls().Add(std::make_unique<Toolkit::TabControl>());
    SettingTabControl->SetName("SettingTabControl");
    SettingTabControl->SetBounds(8, 30, 611, 360);
    SettingTabControl->SetAnchor(Toolkit::AnchorStyles::Top | Toolkit::AnchorStyles::Bottom |
                                 Toolkit::AnchorStyles::Left | Toolkit::AnchorStyles::Right);

    AcceptButton = &Controls().Add(std::make_unique<Toolkit::Button>());
    AcceptButton->SetName("AcceptButton");
    AcceptButton->SetBounds(465, 396, 75, 23);
    AcceptButton->SetAnchor(kBottomRight);
    AcceptButton->SetText("OK");

    CancelBtn = &Controls().Add(std::make_unique<Toolkit::Button>());
    CancelBtn->SetName("CancelBtn");
    CancelBtn->SetBounds(544, 396, 75, 23);
    CancelBtn->SetAnchor(kBottomRight);
    CancelBtn->SetText("キャンセル");
    // Escape and the title's close button run Cancel. There is no accept button: Enter is not OK.
    SetCancelButton(CancelBtn);

    m_subscriptions.push_back(AcceptButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { AcceptClick(); }));
    m_subscriptions.push_back(CancelBtn->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { CancelClick(); }));
    m_subscriptions.push_back(VisibleChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        // A dialog shown again after it closed builds its pages anew (Load comes only once).
        if (Visible() && !m_commonSettingPage && !IsDisposed()) BuildPages();
    }));
}

void SettingWindow::OnLoad(Toolkit::EventArgs& e) {
    SubWindowBase::OnLoad(e);
    // OnLoad and the VisibleChanged handler both build only when no common page exists, so
    // whichever runs first builds the pages and the other does nothing.
    if (!m_commonSettingPage) BuildPages();
}

void SettingWindow::OnFormClosed(Toolkit::FormClosedEventArgs& e) {
    SubWindowBase::OnFormClosed(e);
    // Closing empties the window: borrowed controls go back and the pages are dropped, which lets
    // a later showing build them again.
    ClearPages();
}

void SettingWindow::BuildPages() {
    // The common page is made before the services are looked at, and it reads the current values
    // when it is made.
    auto common = std::make_unique<CommonSettingPage>();
    // The manager list is rebuilt from scratch, so Accept and Cancel reach only the managers of
    // this showing.
    m_settingManagerList.clear();

    struct ServicePage {
        Host::ControlShelf* shelf;
        Host::ISettingControl* page;
    };
    std::vector<ServicePage> pages;
    Host::ISettingControl* toSelect = nullptr;
    Host::ServiceBase* active = &Host::ServiceManager::ActiveService();
    for (const auto& service : Host::ServiceManager::Services().Items()) {
        // A service that is not installed, or has no setting manager, gets no tab and is never
        // verified, saved or cancelled.
        if (!service->Installed()) continue;
        Host::SettingControlManagerBase* manager = service->SettingControlManager();
        if (!manager) continue;
        m_settingManagerList.push_back(manager);
        for (Host::ISettingControl* control : manager->Controls()) {
            pages.push_back({&manager->Shelf(), control});
            // The tab to select is the active setting control of the active service; when none
            // matches, the common tab stays selected.
            if (service.get() == active && control == manager->ActiveSettingControl()) toSelect = control;
        }
    }

    // When there are service pages, the common page becomes the first tab, named 基本, followed by
    // each service's controls in the order found; each tab's tag is the page it shows.
    if (!pages.empty()) {
        SettingTabControl->SetVisible(true);
        auto& commonTab = SettingTabControl->TabPages().Add("基本");
        commonTab.SetTag(common.get());
        m_commonSettingPage = &commonTab.Controls().Add(std::move(common));
        Toolkit::TabPage* selected = &commonTab;
        for (const ServicePage& p : pages) {
            auto& tab = SettingTabControl->TabPages().Add(p.page->DisplayName());
            tab.SetTag(p.page);
            // The service's control is only borrowed onto its tab; ClearPages hands it back.
            m_borrowed.Borrow(*p.shelf, p.page->Control(), tab);
            if (p.page == toSelect) selected = &tab;
        }
        SettingTabControl->SetSelectedTab(*selected);
    } else {
        // With no service page there are no tabs: the tab control is hidden and the common page
        // takes its place at the same location, directly on the window.
        SettingTabControl->SetVisible(false);
        common->SetLocation(SettingTabControl->Location());
        m_commonSettingPage = &Controls().Add(std::move(common));
        m_commonSettingPage->SetVisible(true);
    }
}

void SettingWindow::ClearPages() {
    // Given back first, before the tab pages are cleared, so the service controls are not
    // destroyed with their tabs.
    m_borrowed.GiveBackAll();
    if (IsDisposed() || Disposing()) return;  // the pages go with the window
    // The common page first: on a tab it goes with the tab pages, and the pointer must not be read after.
    if (m_commonSettingPage && m_commonSettingPage->Parent() == this) {
        std::unique_ptr<Toolkit::Control> page = Controls().Remove(*m_commonSettingPage);
        if (page) page->Dispose();
    }
    m_commonSettingPage = nullptr;
    // Clears the tabs, and with them the common page when it was on one.
    SettingTabControl->TabPages().Clear();
}

void SettingWindow::AcceptClick() {
    // Every manager is asked before anything is saved; a single refusal leaves all settings
    // unstored and the window open.
    for (Host::SettingControlManagerBase* manager : m_settingManagerList)
        if (!manager->VerifyInputData()) return;  // the manager tells the user what is wrong
    try {
        WaitCursorScope wait;
        // The common page saves first, then the managers in list order. A throw stops the rest,
        // while any earlier saves stay in place.
        if (m_commonSettingPage) m_commonSettingPage->Save();
        for (Host::SettingControlManagerBase* manager : m_settingManagerList) manager->Save();
    } catch (const std::exception& ex) {
        // The skin switch may have hidden the window already: the user must see it to go on.
        if (!Visible() && !IsDisposed()) Show();
        Toolkit::MessageBox::Show(this, std::string("設定を保存できませんでした。\n") + ex.what(), "設定",
                                  Toolkit::MessageBoxButtons::OK, Toolkit::MessageBoxIcon::Error);
        return;
    }
    // Reached only after every save has returned; the OK result ends the dialog.
    SetDialogResult(Toolkit::DialogResult::OK);
}

void SettingWindow::CancelClick() {
    // Only the managers are told to cancel, since the common page's values are stored only by
    // Save.
    for (Host::SettingControlManagerBase* manager : m_settingManagerList) manager->Cancel();
    SetDialogResult(Toolkit::DialogResult::Cancel);
}

}  // namespace CommonControls
