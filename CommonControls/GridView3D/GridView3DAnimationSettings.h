#pragma once
// Timing of the view's animations: Duration is an item animation's time; camera and table
// animations take half of it.
#include <chrono>

namespace CommonControls {

class GridView3DAnimationSettings {
public:
    using Duration_t = std::chrono::duration<double, std::milli>;
    static constexpr int MinimumSteps = 3;
    static constexpr int DefaultSteps = 10;

    GridView3DAnimationSettings() = default;
    explicit GridView3DAnimationSettings(Duration_t duration) : m_duration(duration) {}

    Duration_t Duration() const { return m_duration; }
    void SetDuration(Duration_t value) { m_duration = value; }
    double DurationMilliseconds() const { return m_duration.count(); }

    // Kept for hosts that set it; the timed animations do not read it.
    int AnimationSteps() const { return m_animationSteps; }
    void SetAnimationSteps(int value) { m_animationSteps = value; }

private:
    Duration_t m_duration{0};
    int m_animationSteps = 0;
};

}  // namespace CommonControls
