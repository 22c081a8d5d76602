#pragma once
// A stock progress bar over the platform's. Range rules as for scroll bars: setting Maximum below
// Minimum lowers Minimum, and Value is carried into the range.
#include <memory>

#include "Toolkit/Control.h"

namespace Toolkit {

class ProgressBar : public Control {
public:
    ProgressBar();
    ~ProgressBar() override;
    using Control::Dispose;

    int Minimum() const { return m_minimum; }
    void SetMinimum(int value);  // ArgumentOutOfRangeException("value") when negative
    int Maximum() const { return m_maximum; }
    void SetMaximum(int value);  // ArgumentOutOfRangeException("value") when negative
    int Value() const { return m_value; }
    void SetValue(int value);    // ArgumentOutOfRangeException("value") outside [Minimum, Maximum]
    int Step() const { return m_step; }
    void SetStep(int value) { m_step = value; }
    // Moves Value by Step / by the amount, stopping at the ends.
    void PerformStep() { Increment(m_step); }
    void Increment(int value);

protected:
    void Dispose(bool disposing) override;

private:
    struct Native;
    void SyncNative();

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    int m_step = 10;
    std::unique_ptr<Native> m_native;
};

}  // namespace Toolkit
