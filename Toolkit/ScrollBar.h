#pragma once
// The base of the stock scroll bars (VScrollBar, HScrollBar), over the platform's scroll bar.
//
// Range rules, as the platform's scroll bars have them:
// - the page in effect is p = min(LargeChange, Maximum - Minimum + 1);
// - Value may be set from code anywhere in [Minimum, Maximum], but the user's actions (arrows, page
//   clicks, thumb, keys, wheel) reach only [Minimum, Maximum - p + 1];
// - setting Maximum below Minimum lowers Minimum to it (and Value follows); setting Minimum above
//   Maximum raises Maximum to it;
// - SmallChange reads as at most LargeChange.
// Scroll is raised for the user's actions only (a handler may change NewValue); ValueChanged for
// every change of Value.
#include <memory>

#include "Toolkit/Control.h"
#include "Toolkit/ScrollEventArgs.h"

namespace Toolkit {

class ScrollBar : public Control {
public:
    ~ScrollBar() override;
    using Control::Dispose;

    int Minimum() const { return m_minimum; }
    void SetMinimum(int value);
    int Maximum() const { return m_maximum; }
    void SetMaximum(int value);
    int Value() const { return m_value; }
    // ArgumentOutOfRangeException("value") outside [Minimum, Maximum].
    void SetValue(int value);
    int SmallChange() const;
    void SetSmallChange(int value);  // ArgumentOutOfRangeException("SmallChange") when negative
    int LargeChange() const;
    void SetLargeChange(int value);  // ArgumentOutOfRangeException("LargeChange") when negative

    // The page in effect and the highest value the user can reach.
    int PageSize() const;
    int UserMaximum() const;

    ScrollOrientation Orientation() const { return m_orientation; }

    Event<ScrollEventArgs> Scroll;
    Event<EventArgs> ValueChanged;

protected:
    explicit ScrollBar(ScrollOrientation orientation);
    virtual void OnScroll(ScrollEventArgs& e);
    virtual void OnValueChanged(EventArgs& e);
    void OnEnabledChanged(EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct Native;
    void SyncNative();
    void UserAction(ScrollEventType type, int proposed);
    void EndScroll(ScrollEventType type);

    ScrollOrientation m_orientation;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    int m_smallChange = 1;
    int m_largeChange = 10;
    std::unique_ptr<Native> m_native;
};

}  // namespace Toolkit
