/*
 * Runs the small command tray and its copy and help windows for the browser form. Switching trays
 * goes through TrayWiring: the large tray's mode change calls SwitchToSmall, and the small tray's
 * mode change calls SwitchToLarge. Both switches are posted with BeginInvoke and checked against a
 * weak reference to m_alive. A second service, whose commands do nothing, joins the global service
 * list on first use and is removed in the destructor.
 */
#include "SmallTrayWiring.h"

#include "CommonControls/CommandTray/OperationMenuItemCreator.h"
#include "Host/Commands/Commands.h"
#include "Host/Commands/DelegateCommand.h"
#include "Host/Commands/Operation.h"
#include "Toolkit/Keys.h"
#include "Toolkit/MenuStrip.h"

namespace Demo {

namespace {

// The second service's commands only show in the copy window; running one does nothing.
std::shared_ptr<Host::CommandBase> Command(const char* name, const char* description) {
    return std::make_shared<Host::DelegateCommand>(name, description, [](Host::CommandTargets&) {});
}

}  // namespace

SmallTrayWiring::SmallTrayWiring(Toolkit::Form& owner, TrayWiring& tray) : m_owner(owner), m_tray(tray) {
    std::weak_ptr<bool> alive = m_alive;
    m_tray.SetSwitchToSmall([this, alive] {
        // HideTray destroys the large tray that raised the event, so the switch must not run
        // inside that event.
        m_owner.BeginInvoke([this, alive] {
            if (alive.lock()) SwitchToSmall();
        });
    });
}

SmallTrayWiring::~SmallTrayWiring() {
    *m_alive = false;
    // The posted lambdas test only whether the weak pointer still locks, not the flag's value, so
    // releasing the shared pointer is what cancels them.
    m_alive.reset();
    m_tray.SetSwitchToSmall(nullptr);
    m_modeChanged.Reset();
    m_trayKeys.Reset();
    m_helpWindow.reset();
    m_copyWindow.reset();
    m_smallTray.reset();
    if (m_secondService) Host::ServiceManager::Services().Remove(m_secondService.get());
}

void SmallTrayWiring::EnsureServices() {
    auto& services = Host::ServiceManager::Services();
    // Guarded so the second service and its two commands are added once, however often the tray or
    // copy window opens.
    if (!m_secondService) {
        m_secondService = std::make_shared<Host::ServiceBase>("ミュージック");
        m_secondService->Commands().Add(Command("プレイリストへ追加", "選んだ曲を再生リストの最後に加えます。"));
        m_secondService->Commands().Add(Command("CD に書き込む", "選んだ曲を音楽 CD に書き込みます。"));
        services.Add(m_secondService);
    }
}

void SmallTrayWiring::ShowSmallTray() {
    EnsureServices();
    // A disposed tray is rebuilt with fresh subscriptions; the old ones are reset first so no
    // handler stays on the old window.
    if (!m_smallTray || m_smallTray->IsDisposed()) {
        m_trayKeys.Reset();
        m_modeChanged.Reset();
        m_smallTray = std::make_unique<CommonControls::CommandListSmallWindow>();
        std::weak_ptr<bool> alive = m_alive;
        m_modeChanged = m_smallTray->WindowModeChanged.Subscribe([this, alive](Toolkit::Object*, Toolkit::EventArgs&) {
            m_owner.BeginInvoke([this, alive] {
                if (alive.lock()) SwitchToLarge();
            });
        });
        m_smallTray->SetOwner(&m_owner);
        m_smallTray->SetKeyPreview(true);
        m_trayKeys = m_smallTray->KeyDown.Subscribe([this](Toolkit::Object*, Toolkit::KeyEventArgs& e) {
            if (e.Control() && e.KeyCode() == Toolkit::Keys::K) {
                e.SetHandled(true);
                ShowCopyWindow();
            } else if (e.Control() && e.KeyCode() == Toolkit::Keys::H) {
                e.SetHandled(true);
                ShowHelpWindow();
            }
        });
    }
    m_smallTray->Show();
    m_smallTray->Activate();
}

void SmallTrayWiring::SwitchToSmall() {
    m_tray.HideTray();
    ShowSmallTray();
}

void SmallTrayWiring::SwitchToLarge() {
    if (m_smallTray && !m_smallTray->IsDisposed() && m_smallTray->Visible()) m_smallTray->Close();
    m_tray.ShowTray();
}

void SmallTrayWiring::ThumbnailsArrived() {
    if (m_smallTray && !m_smallTray->IsDisposed() && m_smallTray->Visible()) m_smallTray->UpdateListViewItemImageList();
}

Toolkit::DialogResult SmallTrayWiring::ShowCopyWindow() {
    EnsureServices();
    m_copyWindow = std::make_unique<CommonControls::CommandListCopyWindow>(&m_serviceManager);
    // The dialog's owner is the small tray while it is shown, otherwise the browser form.
    Toolkit::Form* owner = m_smallTray && m_smallTray->Visible() ? static_cast<Toolkit::Form*>(m_smallTray.get()) : &m_owner;
    const Toolkit::DialogResult result = m_copyWindow->ShowDialog(owner);
    if (result == Toolkit::DialogResult::OK) {
        Host::CommandBase* command = m_copyWindow->TargetCommand();
        // A confirmed dialog with no target command records an empty name; any other result keeps
        // the previous choice.
        m_lastChosenCommand = command ? command->DisplayName() : std::string();
    }
    return result;
}

std::unique_ptr<Toolkit::MenuStrip> SmallTrayWiring::BuildBrowserMenu() const {
    auto menu = std::make_unique<Toolkit::MenuStrip>();
    const char* entries[] = {"フォルダを読み直す (F5)", "スキンを切り替える (F6)", "情報ウィンドウ (F7)", "コントロール一覧 (F9)",
                             "小さいコマンドトレイ (Shift+F4)", "終了 (Ctrl+Q)"};
    for (const char* text : entries) {
        auto operation = std::make_shared<Host::Operation>(text);
        menu->Items().AddItem(CommonControls::OperationMenuItemCreator::CreateMenuItem(operation));
    }
    return menu;
}

void SmallTrayWiring::ShowHelpWindow() {
    if (!m_helpWindow || m_helpWindow->IsDisposed()) {
        m_helpWindow = std::make_unique<CommonControls::CommandHelpWindow>();
        m_helpWindow->SetOwner(&m_owner);
        auto menu = BuildBrowserMenu();
        m_helpWindow->SetMenu(*menu);
        const Toolkit::Rectangle owner = m_owner.Bounds();
        m_helpWindow->SetLocation({owner.X + 40, owner.Y + 60});
    }
    m_helpWindow->Show();
    m_helpWindow->Activate();
}

void SmallTrayWiring::WriteState(std::ostream& out) const {
    // Same test as ThumbnailsArrived: a disposed or hidden tray counts as not shown, and its keys
    // are then written empty or zero so every key is present.
    const bool shown = m_smallTray && !m_smallTray->IsDisposed() && m_smallTray->Visible();
    out << "smallTray=" << (shown ? 1 : 0) << "\n";
    if (shown) {
        const Toolkit::Rectangle b = m_smallTray->Bounds();
        out << "smallTrayBounds=" << b.X << "," << b.Y << "," << b.Width << "," << b.Height << "\n";
        out << "smallTrayItems=" << m_smallTray->ThumbnailListView().Items().Count() << "\n";
        out << "smallTraySelected=" << m_smallTray->ThumbnailListView().SelectedItems().size() << "\n";
    } else {
        out << "smallTrayBounds=\nsmallTrayItems=0\nsmallTraySelected=0\n";
    }
    out << "targets=" << Host::ServiceManager::ActiveService().CommandTargets().Targets().Count() << "\n";
}

}  // namespace Demo
