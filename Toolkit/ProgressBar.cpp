/*
 * Backs the progress bar with a QProgressBar held through a QPointer, which reads null once Qt
 * deletes the widget. Each setter updates the toolkit's own minimum, maximum and value, then
 * SyncNative pushes all three to the widget. After Dispose clears the pointer, SyncNative does
 * nothing.
 */
#include "Toolkit/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>
#include <string>

#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/NativeChild.h"

namespace Toolkit {

struct ProgressBar::Native {
    QPointer<QProgressBar> bar;
};

ProgressBar::ProgressBar() : m_native(std::make_unique<Native>()) {
    SetTabStop(false);
    SetSize({100, 23});
    m_native->bar = new QProgressBar;
    // The text is hidden; only the bar shows.
    m_native->bar->setTextVisible(false);
    new Internal::NativeChild(*this, m_native->bar);
    SyncNative();
}

ProgressBar::~ProgressBar() { Dispose(); }

void ProgressBar::Dispose(bool disposing) {
    Internal::ReleaseNative(m_native->bar);
    m_native->bar.clear();
    Control::Dispose(disposing);
}

void ProgressBar::SetMinimum(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value");
    if (value == m_minimum) return;
    // Example: range 0..50 with value 20, then SetMinimum(80), gives range 80..80 and value 80.
    if (m_maximum < value) m_maximum = value;
    m_minimum = value;
    m_value = std::max(m_value, value);
    SyncNative();
}

void ProgressBar::SetMaximum(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value");
    if (value == m_maximum) return;
    if (m_minimum > value) m_minimum = value;
    m_maximum = value;
    m_value = std::min(m_value, value);
    SyncNative();
}

void ProgressBar::SetValue(int value) {
    if (value < m_minimum || value > m_maximum) {
        throw ArgumentOutOfRangeException("value", "'" + std::to_string(value) + "' は 'Value' に対して有効な値ではありません。");
    }
    if (value == m_value) return;
    m_value = value;
    SyncNative();
}

void ProgressBar::Increment(int value) {
    // Summing in long long keeps Value + value from overflowing before the clamp. Value 95 with
    // step 10 gives 105, which is clamped to 100.
    const long long next = (long long)m_value + value;
    m_value = int(std::clamp<long long>(next, m_minimum, m_maximum));
    SyncNative();
}

void ProgressBar::SyncNative() {
    if (!m_native->bar) return;
    m_native->bar->setRange(m_minimum, m_maximum);
    m_native->bar->setValue(m_value);
}

}  // namespace Toolkit
