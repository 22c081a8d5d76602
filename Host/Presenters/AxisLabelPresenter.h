#pragma once
// Draws the tables' axis labels: a dark band with the label text centred in the run's rectangle.
// By default columns are lettered (A, B, ... Z, AA ...) and rows numbered from 1; a label provider
// may supply other texts (dates, names) per logical index. The text takes the grid-line colour
// given with the arguments, and band and text are tinted by the arguments' colour matrix.
#include <functional>
#include <string>

#include "Host/GridModel/IGridView3DAxisLabelPresenter.h"
#include "Toolkit/Color.h"

namespace Host {

class GridView3DTable;

class AxisLabelPresenter : public IGridView3DAxisLabelPresenter {
public:
    // (logical index, table) -> text.
    using LabelProvider = std::function<std::string(int logicalIndex, const GridView3DTable& table)>;

    AxisLabelPresenter() = default;

    void PresentX(AxisLabelPresentArgs& e) override;
    void PresentY(AxisLabelPresentArgs& e) override;

    // Null restores the default texts.
    void SetXLabelProvider(LabelProvider provider) { m_xProvider = std::move(provider); }
    void SetYLabelProvider(LabelProvider provider) { m_yProvider = std::move(provider); }
    std::string XLabelText(int logicalIndex, const GridView3DTable& table) const;
    std::string YLabelText(int logicalIndex, const GridView3DTable& table) const;

    Toolkit::Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Toolkit::Color value) { m_background = value; }

    // 0 -> "A", 25 -> "Z", 26 -> "AA"; negative -> "".
    static std::string ColumnLetters(int index);

private:
    void Present(AxisLabelPresentArgs& e, const std::string& text, bool horizontal);
    LabelProvider m_xProvider;
    LabelProvider m_yProvider;
    Toolkit::Color m_background = Toolkit::Color::FromArgb(255, 28, 30, 34);
};

}  // namespace Host
