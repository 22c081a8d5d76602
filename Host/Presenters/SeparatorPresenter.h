#pragma once
// The pictures of a group separator, generated once: a rounded top cap, a middle band that
// stretches and a bottom cap, in one accent colour fading to dark.
#include <memory>

#include "Host/GridModel/IGridView3DGroupSeparatorPresenter.h"
#include "Toolkit/Color.h"

namespace Host {

class SeparatorPresenter : public IGridView3DGroupSeparatorPresenter {
public:
    explicit SeparatorPresenter(Toolkit::Color accent = Toolkit::Color::FromArgb(255, 70, 90, 120), int width = 256);

    std::shared_ptr<Toolkit::Bitmap> ImageTop() override;
    std::shared_ptr<Toolkit::Bitmap> ImageMiddle() override;
    std::shared_ptr<Toolkit::Bitmap> ImageBottom() override;

private:
    void EnsureImages();
    Toolkit::Color m_accent;
    int m_width;
    std::shared_ptr<Toolkit::Bitmap> m_top, m_middle, m_bottom;
};

}  // namespace Host
