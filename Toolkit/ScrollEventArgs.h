#pragma once
// What a user's scroll-bar action was, for the Scroll events of scroll bars.
#include "Toolkit/Event.h"

namespace Toolkit {

enum class ScrollEventType {
    SmallDecrement = 0,
    SmallIncrement = 1,
    LargeDecrement = 2,
    LargeIncrement = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    First = 6,
    Last = 7,
    EndScroll = 8,
};

enum class ScrollOrientation { HorizontalScroll = 0, VerticalScroll = 1 };

// A handler may change NewValue; the scroll bar then takes that value.
class ScrollEventArgs : public EventArgs {
public:
    ScrollEventArgs(ScrollEventType type, int oldValue, int newValue, Toolkit::ScrollOrientation orientation)
        : m_type(type), m_oldValue(oldValue), m_newValue(newValue), m_orientation(orientation) {}
    ScrollEventType Type() const { return m_type; }
    int OldValue() const { return m_oldValue; }
    int NewValue() const { return m_newValue; }
    void SetNewValue(int value) { m_newValue = value; }
    Toolkit::ScrollOrientation ScrollOrientation() const { return m_orientation; }

private:
    ScrollEventType m_type;
    int m_oldValue;
    int m_newValue;
    Toolkit::ScrollOrientation m_orientation;
};

}  // namespace Toolkit
