/*
 * Decides when to preview using two timers. A move onto an item arms the start timer. Its tick
 * calls Entered if the resting item still belongs to the current model. Close, whether called
 * directly or by the close timer, ends the preview and calls Left. The shared m_alive flag, which
 * the destructor clears, lets callers of Close tell whether a Left handler destroyed this object.
 */
#include "CommonControls/GridView3D/GridView3DPopupPreview.h"

namespace CommonControls {

GridView3DPopupPreview::GridView3DPopupPreview(Entered entered, Left left, CurrentModel currentModel)
    : m_entered(std::move(entered)), m_left(std::move(left)), m_currentModel(std::move(currentModel)) {}

GridView3DPopupPreview::~GridView3DPopupPreview() {
    *m_alive = false;
    Dispose();
}

void GridView3DPopupPreview::ReplaceTimer(std::unique_ptr<Toolkit::Timer>& slot, int& time, int value,
                                          void (GridView3DPopupPreview::*onTick)()) {
    // An existing timer with the same time is kept. The first set always builds a timer, even when
    // the value equals the default.
    if (value == time && slot) return;
    auto timer = std::make_unique<Toolkit::Timer>(value);
    timer->Tick += [this, onTick](Toolkit::Object*, Toolkit::EventArgs&) { (this->*onTick)(); };
    // The old timer is disposed only after the new one is built, so a constructor that throws
    // leaves the old timer and time unchanged.
    if (slot) {
        slot->Stop();
        slot->Dispose();
    }
    slot = std::move(timer);
    time = value;
}

void GridView3DPopupPreview::SetStartTime(int value) {
    if (m_disposed) return;
    ReplaceTimer(m_startTimer, m_startTime, value, &GridView3DPopupPreview::OnStartTimerTick);
}

void GridView3DPopupPreview::SetCloseTime(int value) {
    if (m_disposed) return;
    ReplaceTimer(m_closeTimer, m_closeTime, value, &GridView3DPopupPreview::OnCloseTimerTick);
}

GridView3DZenfoldItem* GridView3DPopupPreview::LiveItem(GridView3DZenfoldItem* item) const {
    if (!item) return nullptr;
    const auto model = m_model.lock();
    // Live means the model recorded with the item is still alive and is the current one. After a
    // model swap, the resting item reads as null.
    return model && model == m_currentModel() ? item : nullptr;
}

void GridView3DPopupPreview::OnPointerMoved(GridView3DZenfoldItem* item) {
    // Without a start timer (no StartTime set yet), any move is handled like empty space.
    if (item && m_startTimer) {
        if (!m_showing) {
            // The rest time counts from the first move onto an item; moving on to another item
            // meanwhile only changes which one is previewed.
            if (!m_startTimer->Enabled() && item != LiveItem(m_restingItem)) m_startTimer->Start();
            m_restingItem = item;
            m_model = m_currentModel();
        } else if (item != m_showingItem) {
            Close();
        }
    } else {
        // The flag is copied because Left, run by Close, may destroy this object, so the field is
        // touched only if the object survived.
        const auto alive = m_alive;
        Close();
        if (*alive) m_restingItem = nullptr;
    }
}

void GridView3DPopupPreview::OnPointerLeft() {
    const auto alive = m_alive;
    Close();
    if (*alive) m_restingItem = nullptr;
}

void GridView3DPopupPreview::OnStartTimerTick() {
    if (m_startTimer) m_startTimer->Stop();
    if (m_disposed || m_showing) return;
    GridView3DZenfoldItem* item = LiveItem(m_restingItem);
    if (!item) {
        m_restingItem = nullptr;
        return;
    }
    // Counts as showing before the host hears of it, so that a handler may close it at once.
    m_showingItem = item;
    m_showing = true;
    m_entered(*item);
}

void GridView3DPopupPreview::RestartCloseTimer() {
    if (!m_closeTimer) return;
    m_closeTimer->Stop();
    m_closeTimer->Start();
}

void GridView3DPopupPreview::OnCloseTimerTick() {
    if (m_closeTimer) m_closeTimer->Stop();
    if (m_disposed) return;
    Close();
}

void GridView3DPopupPreview::Close() {
    if (m_startTimer) m_startTimer->Stop();
    if (m_closeTimer) m_closeTimer->Stop();
    // Both timers stop even when nothing shows, which cancels a pending start.
    if (!m_showing) return;
    m_showing = false;
    m_showingItem = nullptr;
    m_left();
}

void GridView3DPopupPreview::Dispose() {
    m_disposed = true;
    for (auto* timer : {&m_startTimer, &m_closeTimer}) {
        if (*timer) {
            (*timer)->Stop();
            (*timer)->Dispose();
            timer->reset();
        }
    }
    m_showing = false;
    m_showingItem = nullptr;
    m_restingItem = nullptr;
}

}  // namespace CommonControls
