/*
 * Puts a QScrollBar behind the Toolkit scroll bar while keeping the range and value in this
 * object. SyncNative pushes them to the native bar with its signals blocked. User actions arrive
 * from Qt's actionTriggered and go through UserAction: it raises Scroll (a handler may alter
 * NewValue), applies the value, raises ValueChanged, and then ends the scroll through EndScroll. A
 * shared alive flag lets the Qt lambdas and the event chain stop once a handler has disposed the
 * bar.
 */
#include "Toolkit/ScrollBar.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/NativeChild.h"

namespace Toolkit {

// bar is a QPointer, so it reads as null once Qt deletes the widget. alive is shared with the
// lambdas, so it outlives this object and can still be checked after disposal.
struct ScrollBar::Native {
    QPointer<QScrollBar> bar;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

ScrollBar::ScrollBar(ScrollOrientation orientation) : m_orientation(orientation), m_native(std::make_unique<Native>()) {
    SetTabStop(false);
    auto* bar = new QScrollBar(orientation == ScrollOrientation::VerticalScroll ? Qt::Vertical : Qt::Horizontal);
    m_native->bar = bar;
    new Internal::NativeChild(*this, bar);
    auto alive = m_native->alive;
    // The lambda holds its own copy of alive. It is connected with bar as context, so the
    // connection ends when the widget goes away.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, alive, bar](int action) {
        if (!*alive) return;
        ScrollEventType type;
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: type = ScrollEventType::SmallIncrement; break;
            case QAbstractSlider::SliderSingleStepSub: type = ScrollEventType::SmallDecrement; break;
            case QAbstractSlider::SliderPageStepAdd: type = ScrollEventType::LargeIncrement; break;
            case QAbstractSlider::SliderPageStepSub: type = ScrollEventType::LargeDecrement; break;
            case QAbstractSlider::SliderToMinimum: type = ScrollEventType::First; break;
            case QAbstractSlider::SliderToMaximum: type = ScrollEventType::Last; break;
            case QAbstractSlider::SliderMove: type = ScrollEventType::ThumbTrack; break;
            // Any other action, such as QAbstractSlider::SliderNoAction, raises nothing.
            default: return;
        }
        // When actionTriggered fires, Qt has already moved sliderPosition but not yet the value,
        // so the position is the proposed new value.
        Internal::Guarded([&] { UserAction(type, bar->sliderPosition()); });
    });
    // Releasing the thumb finishes a drag: EndScroll raises ThumbPosition and then EndScroll.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, alive] {
        if (!*alive) return;
        Internal::Guarded([&] { EndScroll(ScrollEventType::ThumbPosition); });
    });
    SyncNative();
}

ScrollBar::~ScrollBar() { Dispose(); }

void ScrollBar::Dispose(bool disposing) {
    *m_native->alive = false;
    Internal::ReleaseNative(m_native->bar);
    m_native->bar.clear();
    Control::Dispose(disposing);
}

// Example: SmallChange 20 with LargeChange 10 reads as 10. The stored value is kept, so raising
// LargeChange later brings it back.
int ScrollBar::SmallChange() const { return std::min(m_smallChange, m_largeChange); }
int ScrollBar::LargeChange() const { return m_largeChange; }

int ScrollBar::PageSize() const {
    // The arithmetic is done in long long, so Maximum - Minimum + 1 cannot overflow for extreme
    // ints. Example: 0..100 with LargeChange 10 gives a range of 101 and a page of 10.
    const long long range = (long long)m_maximum - m_minimum + 1;
    return int(std::min<long long>(m_largeChange, range));
}

int ScrollBar::UserMaximum() const {
    // Example: 100 - 10 + 1 = 91. With LargeChange 0 the top would be 101, and the clamp brings it
    // back to 100.
    const long long top = (long long)m_maximum - PageSize() + 1;
    return int(std::clamp<long long>(top, m_minimum, m_maximum));
}

void ScrollBar::SetMinimum(int value) {
    if (value == m_minimum) return;
    // Raising Minimum above Maximum pulls Maximum up with it.
    if (m_maximum < value) m_maximum = value;
    m_minimum = value;
    // Value moves only when it now falls below the range. The native bar is synced before
    // ValueChanged, so handlers see a consistent control.
    if (m_value < value) {
        m_value = value;
        SyncNative();
        OnValueChanged(EventArgs::Empty());
        return;
    }
    SyncNative();
}

void ScrollBar::SetMaximum(int value) {
    if (value == m_maximum) return;
    // Lowering Maximum below Minimum pulls Minimum down with it.
    if (m_minimum > value) m_minimum = value;
    m_maximum = value;
    if (m_value > value) {
        m_value = value;
        SyncNative();
        OnValueChanged(EventArgs::Empty());
        return;
    }
    SyncNative();
}

void ScrollBar::SetValue(int value) {
    if (value < m_minimum || value > m_maximum) {
        throw ArgumentOutOfRangeException("value", "'" + std::to_string(value) + "' は 'Value' に対して有効な値ではありません。'Value' は 'Minimum' 以上および 'Maximum' 以下でなければなりません。");
    }
    if (value == m_value) return;
    m_value = value;
    SyncNative();
    OnValueChanged(EventArgs::Empty());
}

void ScrollBar::SetSmallChange(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("SmallChange");
    if (value == m_smallChange) return;
    m_smallChange = value;
    SyncNative();
}

void ScrollBar::SetLargeChange(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("LargeChange");
    if (value == m_largeChange) return;
    m_largeChange = value;
    SyncNative();
}

void ScrollBar::SyncNative() {
    QScrollBar* bar = m_native->bar;
    if (!bar) return;
    // The blocker keeps these programmatic range and value changes from emitting the native bar's
    // signals while it is reconfigured.
    const QSignalBlocker block(bar);
    // The native bar's range is what the user can reach; a value set beyond it from code shows the
    // thumb at the end.
    bar->setRange(m_minimum, UserMaximum());
    bar->setPageStep(std::max(PageSize(), 0));
    bar->setSingleStep(SmallChange());
    // Example: Value 95 with UserMaximum 91 shows the thumb at 91, while Value stays 95.
    bar->setValue(std::min(m_value, UserMaximum()));
    bar->setSliderPosition(std::min(m_value, UserMaximum()));
}

void ScrollBar::UserAction(ScrollEventType type, int proposed) {
    const int old = m_value;
    // The proposed value is clamped to what the user can reach, and OldValue is the current value.
    ScrollEventArgs e(type, old, std::clamp(proposed, m_minimum, UserMaximum()), m_orientation);
    // alive is copied before Scroll is raised, so a handler that disposes the bar is noticed
    // afterwards.
    auto alive = m_native->alive;
    OnScroll(e);
    if (!*alive) return;
    // A handler may set any NewValue. It is clamped to the full [Minimum, Maximum], not just the
    // user's range.
    const int next = std::clamp(e.NewValue(), m_minimum, m_maximum);
    // The thumb is moved to the handler's result, so an overridden NewValue shows at once.
    if (QScrollBar* bar = m_native->bar) bar->setSliderPosition(std::min(next, UserMaximum()));
    if (next != m_value) {
        m_value = next;
        OnValueChanged(EventArgs::Empty());
        if (!*alive) return;
    }
    // A thumb drag reports ThumbTrack repeatedly and ends only on release. Arrow, page, First and
    // Last actions end immediately.
    if (type != ScrollEventType::ThumbTrack) EndScroll(ScrollEventType::EndScroll);
}

void ScrollBar::EndScroll(ScrollEventType type) {
    auto alive = m_native->alive;
    // ThumbPosition is raised with old and new both equal to the current value. A handler's
    // NewValue outside [Minimum, Maximum] is ignored rather than clamped.
    if (type == ScrollEventType::ThumbPosition) {
        ScrollEventArgs position(ScrollEventType::ThumbPosition, m_value, m_value, m_orientation);
        OnScroll(position);
        if (!*alive) return;
        if (position.NewValue() != m_value && position.NewValue() >= m_minimum && position.NewValue() <= m_maximum) {
            m_value = position.NewValue();
            SyncNative();
            OnValueChanged(EventArgs::Empty());
            if (!*alive) return;
        }
    }
    ScrollEventArgs end(ScrollEventType::EndScroll, m_value, m_value, m_orientation);
    // EndScroll is always the last Scroll event of an action, unless a handler disposed the bar
    // first.
    OnScroll(end);
}

void ScrollBar::OnEnabledChanged(EventArgs& e) {
    // The native bar is kept in step with the control's Enabled state.
    if (QScrollBar* bar = m_native->bar) bar->setEnabled(Enabled());
    Control::OnEnabledChanged(e);
}

void ScrollBar::OnScroll(ScrollEventArgs& e) { Scroll.Raise(this, e); }
void ScrollBar::OnValueChanged(EventArgs& e) { ValueChanged.Raise(this, e); }

}  // namespace Toolkit
