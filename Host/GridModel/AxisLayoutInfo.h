#pragma once
// The layout of one axis of a table group: how the physical cell columns (or rows) form logical
// ones. A logical position spans one or more consecutive physical positions, so a wide logical
// column can occupy two physical cells; logical positions are numbered 0, 1, 2 ... in order.
//
// The layout belongs to the group and its tables may differ in size: physical positions past the
// end of the layout continue one-to-one (logical = LogicalCount + (physical - PhysicalCount)), so a
// larger table never reads outside the layout. Negative positions map to -1 / span 0.
#include <vector>

namespace Host {

class AxisLayoutInfo {
public:
    // An empty layout: every physical position is its own logical position.
    AxisLayoutInfo() = default;
    // spans[i] = how many physical positions logical position i covers; each must be >= 1
    // (ArgumentOutOfRangeException "spans").
    explicit AxisLayoutInfo(std::vector<int> spans);
    // count logical positions of one physical position each.
    static AxisLayoutInfo Uniform(int count);

    int PhysicalCount() const { return m_physicalCount; }
    int LogicalCount() const { return static_cast<int>(m_spans.size()); }
    const std::vector<int>& Spans() const { return m_spans; }

    // The logical position of a physical one; -1 for a negative physical position.
    int GetLogicalPosition(int physical) const;
    // How many physical positions the logical position covers (1 past the end, 0 for negative).
    int GetRealSizeAt(int logical) const;
    // The first physical position of the logical one (continues one-to-one past the end; -1 for negative).
    int GetPhysicalStart(int logical) const;

    // Enumerates the logical positions 0 .. LogicalCount-1 in order.
    std::vector<int>::const_iterator begin() const { return m_positions.begin(); }
    std::vector<int>::const_iterator end() const { return m_positions.end(); }

    friend bool operator==(const AxisLayoutInfo& a, const AxisLayoutInfo& b) { return a.m_spans == b.m_spans; }

private:
    std::vector<int> m_spans;
    std::vector<int> m_starts;            // physical start of each logical position
    std::vector<int> m_logicalOfPhysical; // physical index -> logical index
    std::vector<int> m_positions;         // 0 .. LogicalCount-1
    int m_physicalCount = 0;
};

}  // namespace Host
