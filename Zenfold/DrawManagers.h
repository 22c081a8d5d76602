#pragma once
// What an object's prepare-draw callback hands back: a list of things to paint, in screen pixels,
// painted in list order (a later entry lies over an earlier one) when the object's turn comes in
// the far-to-near order of the frame.
#include <cstddef>
#include <memory>
#include <variant>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"
#include "Zenfold/SmallVector.h"

namespace Zenfold {

// Paints Image scaled into DrawRectangle (smooth filtering; 1:1 when the sizes match). A null image
// or an empty rectangle paints nothing. The screen may draw from its own scaled copy of the image,
// keyed by the bitmap's Id() and Generation(): call Touch() after changing the pixels of a bitmap
// that is still being returned.
struct DrawImageManager {
    std::shared_ptr<const Toolkit::Bitmap> Image;
    Toolkit::Rectangle DrawRectangle;
};

// A one-pixel, unsmoothed line from StartPoint to EndPoint, both end pixels included, in Color
// (its alpha blends over what lies below).
struct DrawLineManager {
    Toolkit::Color Color;
    Toolkit::Point StartPoint;
    Toolkit::Point EndPoint;
};

using DrawManager = std::variant<DrawImageManager, DrawLineManager>;

// A small list of managers; up to four stay off the heap. Cheap to move, so callbacks return it by
// value. Iterate with std::get_if / std::visit over the DrawManager variant.
class AbstractDrawManagerCollection {
public:
    using Storage = SmallVector<DrawManager, 4>;

    AbstractDrawManagerCollection() = default;

    void Add(DrawImageManager manager) { m_items.emplace_back(std::move(manager)); }
    void Add(DrawLineManager manager) { m_items.emplace_back(std::move(manager)); }
    void Add(DrawManager manager) { m_items.emplace_back(std::move(manager)); }
    void AddRange(const AbstractDrawManagerCollection& other) {
        if (&other == this) {
            AbstractDrawManagerCollection copy(other);
            AddRange(std::move(copy));
            return;
        }
        m_items.reserve(m_items.size() + other.m_items.size());
        for (const DrawManager& m : other.m_items) m_items.push_back(m);
    }
    void AddRange(AbstractDrawManagerCollection&& other) {
        if (m_items.empty()) {
            m_items = std::move(other.m_items);
            return;
        }
        m_items.reserve(m_items.size() + other.m_items.size());
        for (DrawManager& m : other.m_items) m_items.push_back(std::move(m));
        other.m_items.clear();
    }
    void Reserve(std::size_t n) { m_items.reserve(n); }
    void Clear() { m_items.clear(); }

    std::size_t Count() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    const DrawManager& operator[](std::size_t i) const { return m_items[i]; }
    DrawManager& operator[](std::size_t i) { return m_items[i]; }
    const DrawManager* begin() const { return m_items.begin(); }
    const DrawManager* end() const { return m_items.end(); }
    DrawManager* begin() { return m_items.begin(); }
    DrawManager* end() { return m_items.end(); }

    // The shared empty collection: "draw nothing". Return it by value (copying it allocates nothing).
    static const AbstractDrawManagerCollection& Empty() {
        static const AbstractDrawManagerCollection empty{};
        return empty;
    }

private:
    Storage m_items;
};

// Arguments of the prepare-draw callback.
struct PrepareDrawCallBackArgs {
    Toolkit::Rectangle DrawRectangle;  // the object's projected rectangle (see VxScreen for the rule)
    Toolkit::Size ScreenSize;          // the window's client size
    double DistanceToCamera = 0;       // object Z minus camera Z, > 0
};

// Arguments of the hit-test callback.
struct HitTestCallBackArgs {
    Toolkit::Point HitTestPoint;       // the picked point, in window pixels
    Toolkit::Rectangle DrawRectangle;  // the object's projected rectangle, as for drawing
};

}  // namespace Zenfold
