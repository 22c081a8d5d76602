#pragma once
// "オートワンドリ": an unattended show over a grid view. From a table chosen at random it visits
// every item of every table in turn (see AutoWandryWalker), each brought into view, zoomed in (or
// floated enlarged under the active service's popup), held about two seconds and zoomed out again,
// endlessly, until the user stops it. Shown modally; the screen saver is kept away meanwhile.
//
// The walk runs on a background worker; every change of the view is one browse step run on the
// interface thread by a synchronous invoke, the steps pumping messages so that the stop button
// works. A close request by the user while the worker runs only asks it to stop: the dialog closes
// itself when the worker has ended, leaving the view zoomed out of the last item (or, when the
// worker failed, where it was when the show began).
//
// Lifetime: the dialog may be closed for other reasons (application exit) or disposed while the
// worker runs, even from inside a step; the steps then stop touching the dialog and the view, and
// the worker is wound down without waiting on itself.
#include <atomic>
#include <optional>
#include <memory>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/Dialogs/AutoWandryWalker.h"
#include "CommonControls/Dialogs/IScreenSaverSwitch.h"
#include "CommonControls/GridView3D/GridView3DState.h"
#include "CommonControls/WindowFramework/SubWindowBase.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Label.h"

namespace Host {
class IAutoWandryPopupWindow;
}

namespace CommonControls {

class GridView3D;

class AutoWandryDialog : public SubWindowBase {
public:
    using SearchCondition = AutoWandryWalker::Condition;
    static constexpr int HoldTicks = 4;
    static constexpr int HoldInterval = 500;

    // Only the controls (for laying out and screenshots); loading it starts nothing.
    AutoWandryDialog();
    // targetGridView must outlive the dialog's show (its disposal stops the show). A null condition
    // browses every item; a null screenSaver uses the desktop's.
    explicit AutoWandryDialog(GridView3D& targetGridView, SearchCondition searchCondition = {},
                              std::shared_ptr<IScreenSaverSwitch> screenSaver = nullptr);
    ~AutoWandryDialog() override;
    using SubWindowBase::Dispose;

    StateImageButton* StopButton = nullptr;
    Toolkit::Label* StoppingLabel = nullptr;

    bool CanClose() const { return m_canClose; }
    bool StopClicked() const;
    // Whether the worker still runs.
    bool IsRunning() const;
    // The item zoomed in now, or null.
    Host::GridView3DItem* BrowsingItem() const { return m_browsingItem; }
    bool ServiceHasPopupWindow() const { return m_popup != nullptr; }
    double ItemMagnificationRatio() const { return m_itemMagnificationRatio; }
    Toolkit::Size ItemMagnificationSize() const { return m_itemMagnificationSize; }
    Toolkit::Point PopupWindowLocation() const { return m_popupWindowLocation; }

protected:
    void OnLoad(Toolkit::EventArgs& e) override;
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct Session;
    class StepScope;

    void InitializeComponent();
    void StopButtonClick();
    void StartShow();
    void ShowStopping();
    void ReleaseScreenSaver();
    void RestoreSelectOnCursorMove();
    void WorkerCompleted(bool failed);
    // The five steps of one item, and the jump that ends a pass; run on the interface thread.
    void BrowseItem0(Host::GridView3DItem* item);
    void BrowseItem1(Host::GridView3DItem* item);
    void BrowseItem2(Host::GridView3DItem* item);
    void BrowseItem3(Host::GridView3DItem* item);
    void BrowseItem4(Host::GridView3DItem* item);
    void JumpToFirstTable();
    void RunStep(int step, Host::GridView3DItem* item);
    // Whether the item still belongs to the model the show runs over (the view's current one).
    bool ItemUsable(Host::GridView3DItem* item) const;
    void EndBrowsing(Host::GridView3DItem* item);
    // Asks the worker to stop (the model went away under the show).
    void RequestStop();

    GridView3D* m_targetGridView = nullptr;
    SearchCondition m_searchCondition;
    std::shared_ptr<IScreenSaverSwitch> m_screenSaver;
    bool m_screenSaverHeld = false;
    std::optional<GridView3DState> m_gridViewRestoreData;
    bool m_canClose = true;
    bool m_previousSelectObjectOnCursorMove = true;
    bool m_selectObjectOnCursorMoveChanged = false;
    Host::GridView3DItem* m_browsingItem = nullptr;
    std::unique_ptr<Host::ServiceManager> m_serviceManager;
    std::shared_ptr<Host::IAutoWandryPopupWindow> m_popup;
    double m_itemMagnificationRatio = 2.0;
    Toolkit::Size m_itemMagnificationSize;
    Toolkit::Point m_popupWindowLocation;
    Toolkit::Form* m_popupWindowOwner = nullptr;
    // The model the show runs over, kept alive while the worker may hand its items back.
    std::shared_ptr<Host::GridView3DTableGroupList> m_runningList;
    std::shared_ptr<Session> m_session;
    Toolkit::Subscription m_viewDisposed;
};

}  // namespace CommonControls
