#include "CommonControls/Controls/ImageListViewItem.h"

namespace CommonControls {

void ImageListViewItem::SetImage(const Toolkit::Bitmap* image) { SetImage(image ? image->Clone() : nullptr); }

void ImageListViewItem::SetImage(std::unique_ptr<Toolkit::Bitmap> image) {
    // Kept alive until the handlers have run: a handler may still look at the old picture.
    auto previous = std::move(m_image);
    m_image = std::move(image);
    OnImageChanged(Toolkit::EventArgs::Empty());
}

}  // namespace CommonControls
