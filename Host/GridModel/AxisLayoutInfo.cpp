/*
 * Builds an axis layout's lookup tables once from its spans, then maps between physical and
 * logical positions by indexing, continuing one-to-one past the layout's end.
 */
#include "Host/GridModel/AxisLayoutInfo.h"

#include "Toolkit/Exceptions.h"

namespace Host {

AxisLayoutInfo::AxisLayoutInfo(std::vector<int> spans) : m_spans(std::move(spans)) {
    m_starts.reserve(m_spans.size());
    m_positions.reserve(m_spans.size());
    long long physical = 0;
    for (int span : m_spans) {
        // Each span is checked as it is read, so one bad span anywhere throws before the object
        // exists.
        if (span < 1) throw Toolkit::ArgumentOutOfRangeException("spans", "1未満は設定できない。");
        m_starts.push_back(static_cast<int>(physical));
        physical += span;
        // Capping the running total at 2^24 keeps the physical count within int and bounds the
        // per-physical table.
        if (physical > (1LL << 24)) throw Toolkit::ArgumentOutOfRangeException("spans");
    }
    m_physicalCount = static_cast<int>(physical);
    m_logicalOfPhysical.reserve(m_physicalCount);
    for (int logical = 0; logical < static_cast<int>(m_spans.size()); ++logical) {
        m_positions.push_back(logical);
        // Example: spans {2,1} give starts {0,2} and logicalOfPhysical {0,0,1}.
        for (int i = 0; i < m_spans[logical]; ++i) m_logicalOfPhysical.push_back(logical);
    }
}

AxisLayoutInfo AxisLayoutInfo::Uniform(int count) {
    if (count < 0) throw Toolkit::ArgumentOutOfRangeException("count");
    return AxisLayoutInfo(std::vector<int>(static_cast<std::size_t>(count), 1));
}

int AxisLayoutInfo::GetLogicalPosition(int physical) const {
    if (physical < 0) return -1;
    if (physical < m_physicalCount) return m_logicalOfPhysical[physical];
    // Past the end with spans {2,1}: physical 5 maps to 2 + (5 - 3) = 4.
    return LogicalCount() + (physical - m_physicalCount);
}

int AxisLayoutInfo::GetRealSizeAt(int logical) const {
    if (logical < 0) return 0;
    if (logical < LogicalCount()) return m_spans[logical];
    return 1;
}

int AxisLayoutInfo::GetPhysicalStart(int logical) const {
    if (logical < 0) return -1;
    if (logical < LogicalCount()) return m_starts[logical];
    return m_physicalCount + (logical - LogicalCount());
}

}  // namespace Host
