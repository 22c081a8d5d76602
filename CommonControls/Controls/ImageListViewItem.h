#pragma once
// One picture of an ImageListView. The item keeps its own copy of the bitmap it is given; the view
// may replace it by a fitted copy. Selected and Focused are kept by the view.
#include <any>
#include <memory>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Event.h"
#include "Toolkit/Object.h"

namespace CommonControls {

class ImageListViewItem : public Toolkit::Object {
public:
    ImageListViewItem() = default;
    ImageListViewItem(const ImageListViewItem&) = delete;
    ImageListViewItem& operator=(const ImageListViewItem&) = delete;

    const Toolkit::Bitmap* Image() const { return m_image.get(); }
    // Stores a copy of image (null stays null) and raises ImageChanged.
    void SetImage(const Toolkit::Bitmap* image);
    // Takes the bitmap as it is (no copy) and raises ImageChanged.
    void SetImage(std::unique_ptr<Toolkit::Bitmap> image);

    bool Selected() const { return m_selected; }
    void SetSelected(bool value) { m_selected = value; }
    bool Focused() const { return m_focused; }
    void SetFocused(bool value) { m_focused = value; }

    const std::any& Tag() const { return m_tag; }
    void SetTag(std::any tag) { m_tag = std::move(tag); }

    Toolkit::Event<Toolkit::EventArgs> ImageChanged;

protected:
    virtual void OnImageChanged(Toolkit::EventArgs& e) { ImageChanged.Raise(this, e); }

private:
    std::unique_ptr<Toolkit::Bitmap> m_image;
    bool m_selected = false;
    bool m_focused = false;
    std::any m_tag;
};

using ImageListViewItemPtr = std::shared_ptr<ImageListViewItem>;

}  // namespace CommonControls
