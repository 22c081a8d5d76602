/*
 * Turns a source's Sample into bounded integers and doubles. It keeps the process-wide source
 * behind a mutex, creating a SeededRandomSource from std::random_device whenever none is
 * installed, including after Install(nullptr).
 */
#include "Toolkit/RandomSource.h"

#include <algorithm>
#include <cmath>

#include "Toolkit/Exceptions.h"

namespace Toolkit {

namespace {
std::mutex g_mutex;
std::shared_ptr<RandomSource> g_source;
}  // namespace

int RandomSource::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw ArgumentOutOfRangeException("minValue");
    // The range is computed in long long, so Next(INT_MIN, INT_MAX) does not overflow.
    const long long range = (long long)maxValue - minValue;
    if (range == 0) return minValue;
    // The clamp keeps s below 1, so the result stays below maxValue. Next(1, 4) has range 3, and s
    // = 0.999 gives 1 + 2 = 3, never 4.
    const double s = std::clamp(Sample(), 0.0, std::nextafter(1.0, 0.0));
    return int(minValue + (long long)(s * double(range)));
}

int RandomSource::Next(int maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeException("maxValue");
    return Next(0, maxValue);
}

double RandomSource::NextDouble() { return std::clamp(Sample(), 0.0, std::nextafter(1.0, 0.0)); }

std::shared_ptr<RandomSource> RandomSource::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_source) g_source = std::make_shared<SeededRandomSource>(std::random_device{}());
    return g_source;
}

void RandomSource::Install(std::shared_ptr<RandomSource> source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}

double SeededRandomSource::Sample() {
    std::lock_guard lock(m_mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}

double ScriptedRandomSource::Sample() {
    std::lock_guard lock(m_mutex);
    // An empty script yields 0 on every call.
    if (m_samples.empty()) return 0.0;
    const double s = m_samples[m_next];
    m_next = (m_next + 1) % m_samples.size();
    return s;
}

}  // namespace Toolkit
