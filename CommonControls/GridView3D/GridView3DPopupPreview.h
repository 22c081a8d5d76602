#pragma once
// When to show and close the host's preview of the item under the pointer. The view feeds it the
// item under a moving pointer (no button down) and the pointer leaving; it answers through two
// callbacks, which the view turns into ItemMouseEntered and ItemMouseLeaved.
//
// The preview starts StartTime ms after the pointer came to rest on an item (only once the host has
// set that time: until then there is no start timer and nothing is previewed), follows the pointer
// to another item only through a close and a new rest, and closes itself after CloseTime ms; after
// such a close it reappears only once the pointer has been over empty space or another item.
#include <functional>
#include <memory>

#include "Host/GridModel/GridView3DTableGroupList.h"
#include "Toolkit/Timer.h"

namespace CommonControls {

class GridView3DZenfoldItem;

class GridView3DPopupPreview {
public:
    using Entered = std::function<void(GridView3DZenfoldItem& item)>;
    using Left = std::function<void()>;
    // model: the view's current model; items of another model are never previewed.
    using CurrentModel = std::function<std::shared_ptr<Host::GridView3DTableGroupList>()>;

    GridView3DPopupPreview(Entered entered, Left left, CurrentModel currentModel);
    ~GridView3DPopupPreview();
    GridView3DPopupPreview(const GridView3DPopupPreview&) = delete;
    GridView3DPopupPreview& operator=(const GridView3DPopupPreview&) = delete;

    // Values must be above 0 (ArgumentOutOfRangeException "Interval"). Setting one replaces its
    // timer: a new interval starts from scratch.
    int StartTime() const { return m_startTime; }
    void SetStartTime(int value);
    int CloseTime() const { return m_closeTime; }
    void SetCloseTime(int value);

    bool Showing() const { return m_showing; }

    // The pointer moved over item (null: empty space).
    void OnPointerMoved(GridView3DZenfoldItem* item);
    void OnPointerLeft();
    // Restarts the close time of a preview that just started.
    void RestartCloseTimer();
    // Stops both timers and ends a showing preview (Left is called).
    void Close();
    // Stops and releases the timers for good; nothing is previewed afterwards.
    void Dispose();

private:
    void ReplaceTimer(std::unique_ptr<Toolkit::Timer>& slot, int& time, int value, void (GridView3DPopupPreview::*onTick)());
    void OnStartTimerTick();
    void OnCloseTimerTick();
    // item if it still belongs to the current model, else null.
    GridView3DZenfoldItem* LiveItem(GridView3DZenfoldItem* item) const;

    Entered m_entered;
    Left m_left;
    CurrentModel m_currentModel;
    int m_startTime = 200;
    int m_closeTime = 10000;
    std::unique_ptr<Toolkit::Timer> m_startTimer;
    std::unique_ptr<Toolkit::Timer> m_closeTimer;
    bool m_showing = false;
    bool m_disposed = false;
    GridView3DZenfoldItem* m_restingItem = nullptr;
    GridView3DZenfoldItem* m_showingItem = nullptr;
    // The model the two items above belong to; they are forgotten once another is attached.
    std::weak_ptr<Host::GridView3DTableGroupList> m_model;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace CommonControls
