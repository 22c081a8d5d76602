#include "CommonControls/Dialogs/AutoWandryDialog.h"

#include <any>
#include <functional>
#include <vector>

#include "CommonControls/Controls/DefaultStateImages.h"
#include "CommonControls/Dialogs/AutoWandryPopupPlacement.h"
#include "CommonControls/Dialogs/CaptionedStateImages.h"
#include "CommonControls/Dialogs/DesktopScreenSaverSwitch.h"
#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/GridView3DController.h"
#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Host/Media/CaptionVisibility.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Services/AutoWandryPopupWindows.h"
#include "Toolkit/Application.h"
#include "Toolkit/BackgroundWorker.h"
#include "Toolkit/RandomSource.h"
#include "Toolkit/Sleep.h"

namespace CommonControls {

// What the dialog shares with its worker thread. The worker reads only the atomics; everything
// else is touched on the interface thread. Kept alive by whoever still needs it (the dialog, a
// step on the stack, a deferred disposal of the worker), so it may outlive the dialog.
struct AutoWandryDialog::Session {
    Toolkit::BackgroundWorker worker;
    std::atomic<bool> alive{true};      // false once the dialog is disposed
    std::atomic<bool> viewGone{false};  // the grid view was disposed
    std::atomic<int> stopClicked{0};
    // Calls of the worker being served on the interface thread's stack (0 or 1: the worker waits
    // for each). While one runs, the worker cannot end, so it must not be waited for.
    int stepDepth = 0;
    // The dialog went away during such a call: the worker is disposed once the call has unwound.
    bool disposeWorkerWhenUnwound = false;

    bool Usable() const { return alive && !viewGone; }
    bool StopRequested() const { return stopClicked != 0 || worker.CancellationPending(); }
    // Lets the interface thread process its messages; false when the dialog or view went away
    // meanwhile (the caller must then return without touching either).
    bool Pump() const {
        Toolkit::Application::DoEvents();
        return Usable();
    }
};

class AutoWandryDialog::StepScope {
public:
    explicit StepScope(std::shared_ptr<Session> session) : m_session(std::move(session)) { ++m_session->stepDepth; }
    ~StepScope() {
        if (--m_session->stepDepth > 0 || !m_session->disposeWorkerWhenUnwound) return;
        m_session->disposeWorkerWhenUnwound = false;
        // Queued, not run here: the worker is still inside its invoke until this call returns.
        // Nothing pumps between here and that return, and every later call of the worker finds the
        // dialog gone and runs nothing, so the disposal waits only for the worker to wind down.
        Toolkit::Application::BeginInvoke([s = m_session] { s->worker.Dispose(); });
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    std::shared_ptr<Session> m_session;
};

namespace {

struct WorkerArgs {
    const Host::GridView3DTable* startTable = nullptr;
    AutoWandryWalker::Condition condition;
};

void ForgetVisualCache(Host::MediaObjectBase& object) {
    object.RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
}

}  // namespace

AutoWandryDialog::AutoWandryDialog() { InitializeComponent(); }

AutoWandryDialog::AutoWandryDialog(GridView3D& targetGridView, SearchCondition searchCondition,
                                   std::shared_ptr<IScreenSaverSwitch> screenSaver)
    : m_targetGridView(&targetGridView),
      m_searchCondition(std::move(searchCondition)),
      m_screenSaver(screenSaver ? std::move(screenSaver) : std::make_shared<DesktopScreenSaverSwitch>()),
      m_serviceManager(std::make_unique<Host::ServiceManager>()),
      m_session(std::make_shared<Session>()) {
    InitializeComponent();
    Session* session = m_session.get();
    session->worker.SetWorkerReportsProgress(true);
    session->worker.SetWorkerSupportsCancellation(true);
    // Handlers live with the worker (in the session), which may outlive the dialog: each checks that
    // the dialog is still there before it touches it, and does so on the interface thread only.
    const std::weak_ptr<Session> weakSession = m_session;
    session->worker.DoWork += [this, session, weakSession](Toolkit::Object*, Toolkit::DoWorkEventArgs& e) {
        const auto args = std::any_cast<std::shared_ptr<WorkerArgs>>(e.Argument());
        const auto onUi = [weakSession](const std::function<void()>& action) {
            Toolkit::Application::Invoke([&] {
                // Locked on the interface thread, where the dialog lets go of the session.
                const std::shared_ptr<Session> s = weakSession.lock();
                if (!s || !s->Usable()) return;
                StepScope scope(s);
                action();
            });
        };
        AutoWandryWalker::Hooks hooks;
        hooks.StopRequested = [session] { return session->StopRequested() || !session->Usable(); };
        hooks.Snapshot = [this, onUi] {
            std::vector<AutoWandryTableSnapshot> tables;
            onUi([&] {
                if (m_runningList && m_targetGridView->TableGroupList() == m_runningList.get())
                    tables = AutoWandryWalker::TakeSnapshot(*m_runningList);
                else RequestStop();
            });
            return tables;
        };
        hooks.Browse = [this, session, onUi](Host::GridView3DItem* item) {
            for (int step = 0; step < 5; ++step) {
                onUi([&] { RunStep(step, item); });
                if (step < 4 && (session->StopRequested() || !session->Usable())) return;
            }
        };
        hooks.JumpToFirstTable = [this, onUi] { onUi([&] { JumpToFirstTable(); }); };
        AutoWandryWalker::Run(args->startTable, args->condition, hooks);
        e.SetCancel(true);
    };
    session->worker.RunWorkerCompleted += [this, session](Toolkit::Object*, Toolkit::RunWorkerCompletedEventArgs& e) {
        if (!session->alive) return;
        WorkerCompleted(e.Error() != nullptr);
    };
    std::weak_ptr<Session> weak = m_session;
    m_viewDisposed = targetGridView.Disposed.Subscribe([weak](Toolkit::Object*, Toolkit::EventArgs&) {
        if (auto s = weak.lock()) {
            s->viewGone = true;
            s->stopClicked = 1;
            if (s->worker.IsBusy()) s->worker.CancelAsync();
        }
    });
}

AutoWandryDialog::~AutoWandryDialog() { Dispose(); }

void AutoWandryDialog::InitializeComponent() {
    SetName("AutoWandryDialog");
    SetFormBorderStyle(Toolkit::FormBorderStyle::FixedDialog);
    SetShowInTaskbar(false);
    SetControlBox(true);  // the title's close button asks the show to stop, like the stop button
    SetStartPosition(Toolkit::FormStartPosition::CenterParent);
    SetClientSize({192, 75});
    TitlePanel->SetSize({192, 21});
    SetText("オートワンドリ");

    auto stop = std::make_unique<StateImageButton>();
    stop->SetName("StopButton");
    stop->SetBounds(50, 36, 92, 23);
    stop->SetMargin({2, 3, 2, 3});
    stop->SetBackColor(DefaultStateImages::KeyColor());
    // The round pictures carry no lettering and are smaller than the button: drawn to its size with
    // its text (a picture button draws nothing but its picture).
    stop->ApplyImageSet(CaptionedStateImages::Make(
        DefaultStateImages::RoundButton(), {92, 23}, "停止",
        Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel), Toolkit::Color::White()));
    stop->SetText("停止");
    stop->SetTabIndex(0);
    stop->SetDialogResult(Toolkit::DialogResult::Cancel);
    StopButton = &Controls().Add(std::move(stop));
    StopButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { StopButtonClick(); };
    SetCancelButton(StopButton);

    auto label = std::make_unique<Toolkit::Label>();
    label->SetName("StoppingLabel");
    label->SetBounds(14, 41, 164, 12);
    label->SetAutoSize(true);
    label->SetMargin({2, 0, 2, 0});
    label->SetBackColor(Toolkit::Color::Transparent());
    label->SetTabIndex(5);
    label->SetText("オートワンドリを停止しています。");
    label->SetVisible(false);
    StoppingLabel = &Controls().Add(std::move(label));
}

bool AutoWandryDialog::StopClicked() const { return m_session && m_session->stopClicked != 0; }

bool AutoWandryDialog::IsRunning() const { return m_session && m_session->worker.IsBusy(); }

void AutoWandryDialog::ShowStopping() {
    StopButton->SetVisible(false);
    StoppingLabel->SetVisible(true);
}

void AutoWandryDialog::StopButtonClick() {
    if (m_session) m_session->stopClicked = 1;
    ShowStopping();
}

void AutoWandryDialog::OnLoad(Toolkit::EventArgs& e) {
    SubWindowBase::OnLoad(e);
    if (m_targetGridView && m_session && m_session->Usable()) StartShow();
}

void AutoWandryDialog::StartShow() {
    GridView3D& view = *m_targetGridView;
    GridView3DController& controller = view.Controller();
    Host::GridView3DTableGroupList* list = view.TableGroupList();
    const std::vector<Host::GridView3DTable*> tables = list ? list->AllTables() : std::vector<Host::GridView3DTable*>{};
    if (tables.empty() || list->ItemCount() == 0) {
        // Nothing to browse: a walk over an empty model would never find an item.
        m_canClose = true;
        if (Modal()) SetDialogResult(Toolkit::DialogResult::Cancel);
        else BeginInvoke([this] { Close(); });
        return;
    }

    m_canClose = false;
    m_previousSelectObjectOnCursorMove = view.SelectObjectOnCursorMove();
    m_selectObjectOnCursorMoveChanged = true;
    view.SetSelectObjectOnCursorMove(false);
    m_gridViewRestoreData = controller.Save();

    Host::MediaObjectLibrary& library = m_serviceManager->ObjectLibrary();
    for (const Host::MediaObjectPtr& object : library.SelectedObjectSet())
        if (object) ForgetVisualCache(*object);
    library.ClearSelectedObjectSet();

    m_itemMagnificationRatio = 2.0;
    m_popup = Host::AutoWandryPopupWindows::OfActiveService();
    if (m_popup) {
        const Toolkit::Point local(view.Left() + view.Width() / 2, view.Top() + view.Height() / 2);
        const Toolkit::Point centre = view.Parent() ? view.Parent()->PointToScreen(local)
                                                    : view.PointToScreen({view.Width() / 2, view.Height() / 2});
        const AutoWandryPopupPlacement placement =
            AutoWandryPopupGeometry::Place(view.ItemSize(), view.ItemThumbnailBounds(), m_popup->PopupSize(), centre);
        m_itemMagnificationRatio = placement.Ratio;
        m_itemMagnificationSize = placement.MagnifiedSize;
        m_popupWindowLocation = placement.Location;
        m_popupWindowOwner = view.FindForm();
    }

    const int last = tables.back()->GroupListIndex();
    controller.BringTableToFront(Toolkit::RandomSource::Current()->Next(0, last + 1));

    m_runningList = view.SharedTableGroupList();
    auto args = std::make_shared<WorkerArgs>();
    args->startTable = controller.FrontTable();
    args->condition = m_searchCondition;
    m_session->worker.RunWorkerAsync(args);

    m_screenSaverHeld = m_screenSaver->Inhibit("オートワンドリ");
}

void AutoWandryDialog::RunStep(int step, Host::GridView3DItem* item) {
    switch (step) {
        case 0: BrowseItem0(item); break;
        case 1: BrowseItem1(item); break;
        case 2: BrowseItem2(item); break;
        case 3: BrowseItem3(item); break;
        default: BrowseItem4(item); break;
    }
}

bool AutoWandryDialog::ItemUsable(Host::GridView3DItem* item) const {
    return item && m_targetGridView && m_session && m_session->Usable() && m_runningList &&
           m_targetGridView->TableGroupList() == m_runningList.get() && !item->IsDisposed() && item->OwnerTable();
}

void AutoWandryDialog::RequestStop() {
    m_session->stopClicked = 1;
    if (m_session->worker.IsBusy() && !m_session->worker.CancellationPending()) m_session->worker.CancelAsync();
}

void AutoWandryDialog::BrowseItem0(Host::GridView3DItem* item) {
    if (!ItemUsable(item)) return RequestStop();
    const std::shared_ptr<Session> s = m_session;
    GridView3DController& controller = m_targetGridView->Controller();
    Host::GridView3DTable* table = item->OwnerTable();
    if (controller.FrontTable() != table) {
        if (!controller.FrontTable()) {
            controller.BringTableToFront(table);  // no table to step from
            if (!s->Usable()) return;
        } else {
            const int target = table->GroupListIndex();
            int index = controller.FrontTable()->GroupListIndex();
            const int step = target > index ? 1 : -1;
            while (index != target) {
                controller.ScrollZ(step);
                index += step;
                if (!s->Pump()) return;
                if (s->StopRequested()) break;
            }
        }
    }
    s->Pump();
}

void AutoWandryDialog::BrowseItem1(Host::GridView3DItem* item) {
    if (!ItemUsable(item)) return RequestStop();
    const std::shared_ptr<Session> s = m_session;
    m_targetGridView->Controller().ScrollToItem(item);
    if (!s->Usable()) return;
    s->Pump();
}

void AutoWandryDialog::BrowseItem2(Host::GridView3DItem* item) {
    if (!ItemUsable(item)) return RequestStop();
    const std::shared_ptr<Session> s = m_session;
    GridView3DController& controller = m_targetGridView->Controller();
    if (m_popup) {
        if (const Host::MediaObjectPtr& object = item->MediaObject()) {
            Host::CaptionVisibility::SetHideCaption(*object, true);
            ForgetVisualCache(*object);
        }
        m_browsingItem = item;
        controller.MagnifyItem(item, m_itemMagnificationRatio);
        if (!s->Usable()) return;
        m_popup->Show(*item, m_itemMagnificationSize, m_popupWindowLocation, m_popupWindowOwner, m_itemMagnificationRatio);
        if (!s->Usable()) return;
        Activate();
        BringToFront();
    } else {
        m_browsingItem = item;
        controller.ZoomToItem(item, m_itemMagnificationRatio);
        if (!s->Usable()) return;
    }
    s->Pump();
}

void AutoWandryDialog::BrowseItem3(Host::GridView3DItem*) {
    const std::shared_ptr<Session> s = m_session;
    for (int tick = 0; tick < HoldTicks; ++tick) {
        Toolkit::Sleep::For(HoldInterval);
        if (!s->Pump()) return;
        if (s->StopRequested()) break;
    }
}

void AutoWandryDialog::BrowseItem4(Host::GridView3DItem* item) {
    if (!ItemUsable(item)) {
        m_browsingItem = nullptr;
        return RequestStop();
    }
    const std::shared_ptr<Session> s = m_session;
    EndBrowsing(item);
    if (!s->Usable()) return;
    m_browsingItem = nullptr;
    s->Pump();
}

void AutoWandryDialog::EndBrowsing(Host::GridView3DItem* item) {
    GridView3DController& controller = m_targetGridView->Controller();
    if (m_popup) {
        m_popup->Close();
        controller.ResetItemMagnification(item);
        if (const Host::MediaObjectPtr& object = item->MediaObject()) {
            Host::CaptionVisibility::SetHideCaption(*object, false);
            ForgetVisualCache(*object);
        }
        m_targetGridView->Camera().Update();
    } else {
        controller.ZoomOutFromItem(item);
    }
}

void AutoWandryDialog::JumpToFirstTable() {
    if (m_runningList && m_targetGridView->TableGroupList() == m_runningList.get())
        m_targetGridView->Controller().BringTableToFront(0);
    else RequestStop();
}

void AutoWandryDialog::WorkerCompleted(bool failed) {
    const std::shared_ptr<Session> s = m_session;
    if (s->Usable()) {
        const bool sameModel = m_runningList && m_targetGridView->TableGroupList() == m_runningList.get();
        if (!failed) {
            if (m_browsingItem && ItemUsable(m_browsingItem)) EndBrowsing(m_browsingItem);
            else if (m_browsingItem && m_popup) m_popup->Close();
        } else {
            if (m_browsingItem && m_popup) m_popup->Close();
            Host::MediaObjectLibrary& library = m_serviceManager->ObjectLibrary();
            for (const Host::MediaObjectPtr& object : library.SelectedObjectSet())
                if (object) ForgetVisualCache(*object);
            library.ClearSelectedObjectSet();
            // The snapshot belongs to the model the show began with; another one cannot take it.
            if (sameModel && m_gridViewRestoreData) m_targetGridView->Controller().Restore(*m_gridViewRestoreData);
        }
        if (!s->alive) return;
    }
    m_browsingItem = nullptr;
    m_runningList.reset();
    m_canClose = true;
    RestoreSelectOnCursorMove();
    if (Visible() && !IsDisposed()) {
        if (Modal()) SetDialogResult(Toolkit::DialogResult::Cancel);
        else Close();
    }
}

void AutoWandryDialog::RestoreSelectOnCursorMove() {
    if (!m_selectObjectOnCursorMoveChanged) return;
    m_selectObjectOnCursorMoveChanged = false;
    if (m_targetGridView && m_session && !m_session->viewGone)
        m_targetGridView->SetSelectObjectOnCursorMove(m_previousSelectObjectOnCursorMove);
}

void AutoWandryDialog::ReleaseScreenSaver() {
    if (!m_screenSaverHeld) return;
    m_screenSaverHeld = false;
    m_screenSaver->Release();
}

void AutoWandryDialog::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    SubWindowBase::OnFormClosing(e);
    if (IsDisposed()) return;
    if (!e.Cancel() && m_session && !m_canClose) {
        ShowStopping();
        m_session->stopClicked = 1;
        if (m_session->worker.IsBusy() && !m_session->worker.CancellationPending()) m_session->worker.CancelAsync();
        const Toolkit::CloseReason reason = e.CloseReason();
        if (reason == Toolkit::CloseReason::UserClosing || reason == Toolkit::CloseReason::None) e.SetCancel(true);
    }
    ReleaseScreenSaver();
}

void AutoWandryDialog::Dispose(bool disposing) {
    if (m_session) {
        const std::shared_ptr<Session> s = m_session;
        if (s->Usable() && m_browsingItem && ItemUsable(m_browsingItem)) EndBrowsing(m_browsingItem);
        else if (m_browsingItem && m_popup) m_popup->Close();
        m_browsingItem = nullptr;
        RestoreSelectOnCursorMove();
        s->alive = false;
        s->stopClicked = 1;
        if (s->worker.IsBusy()) s->worker.CancelAsync();
        m_viewDisposed.Reset();
        // A step below us on the stack holds the worker in its invoke: waiting for the worker here
        // would wait for ourselves, and so would a disposal queued now, which the step's own pumping
        // would run. The step's scope queues it when it has unwound.
        if (s->stepDepth > 0) s->disposeWorkerWhenUnwound = true;
        else s->worker.Dispose();
    }
    ReleaseScreenSaver();
    m_runningList.reset();
    // A modal show disposed from inside would otherwise leave its loop waiting for a result forever.
    if (Modal()) SetDialogResult(Toolkit::DialogResult::Cancel);
    SubWindowBase::Dispose(disposing);
}

}  // namespace CommonControls
