#pragma once
// Supplies the three pictures of a group separator: the top and bottom are drawn at their scaled
// height, the middle stretches over the gap between them.
#include <memory>

#include "Toolkit/Bitmap.h"

namespace Host {

class IGridView3DGroupSeparatorPresenter {
public:
    virtual ~IGridView3DGroupSeparatorPresenter() = default;
    virtual std::shared_ptr<Toolkit::Bitmap> ImageTop() = 0;
    virtual std::shared_ptr<Toolkit::Bitmap> ImageMiddle() = 0;
    virtual std::shared_ptr<Toolkit::Bitmap> ImageBottom() = 0;
};

}  // namespace Host
