/*
 * Keeps an ordered list of keyed bitmaps and caches, for each entry, a copy fitted to the image
 * size with the transparent colour keyed out. Setters that change how images are fitted drop every
 * cached copy. Image rebuilds a copy lazily, and also rebuilds it when the original's Generation
 * has moved since it was fitted. Changed is raised only after the list has been updated.
 */
#include "Toolkit/ImageList.h"

#include "Toolkit/Bitmap.h"
#include "Toolkit/Exceptions.h"

namespace Toolkit {

void ImageList::SetImageSize(Size size) {
    if (size.Width < 1 || size.Width > 256 || size.Height < 1 || size.Height > 256) throw ArgumentException("value");
    if (size == m_imageSize) return;
    m_imageSize = size;
    for (auto& e : m_entries) e.fitted.reset();
    RaiseChanged();
}

void ImageList::SetTransparentColor(Color color) {
    if (color == m_transparentColor) return;
    m_transparentColor = color;
    for (auto& e : m_entries) e.fitted.reset();
    RaiseChanged();
}

int ImageList::Add(std::shared_ptr<Bitmap> image) { return Add(std::string(), std::move(image)); }

int ImageList::Add(const std::string& key, std::shared_ptr<Bitmap> image) {
    if (!image) throw ArgumentNullException("value");
    // The fitted copy starts empty at generation 0; Image fills it on first request.
    m_entries.push_back(Entry{key, std::move(image), nullptr, 0});
    RaiseChanged();
    // The new entry is last, so the third Add returns 2.
    return int(m_entries.size()) - 1;
}

void ImageList::Set(int index, std::shared_ptr<Bitmap> image) {
    CheckIndex(index);
    if (!image) throw ArgumentNullException("value");
    m_entries[size_t(index)].image = std::move(image);
    m_entries[size_t(index)].fitted.reset();
    RaiseChanged();
}

void ImageList::RemoveAt(int index) {
    CheckIndex(index);
    // Later entries shift down by one, which changes the indices of every image after it.
    m_entries.erase(m_entries.begin() + index);
    RaiseChanged();
}

void ImageList::Clear() {
    if (m_entries.empty()) return;
    m_entries.clear();
    RaiseChanged();
}

const std::shared_ptr<Bitmap>& ImageList::Original(int index) const {
    CheckIndex(index);
    return m_entries[size_t(index)].image;
}

std::shared_ptr<Bitmap> ImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    const Entry& e = m_entries[size_t(index)];
    // The caller may have drawn into the original since it was fitted.
    if (e.fitted && e.fittedGeneration == e.image->Generation()) return e.fitted;
    std::unique_ptr<Bitmap> fitted =
        e.image->GetSize() == m_imageSize ? e.image->Clone() : e.image->Scaled(m_imageSize);
    // A colour with alpha 0, such as the default Transparent, means no keying.
    if (m_transparentColor.A() != 0) fitted->MakeTransparent(m_transparentColor);
    e.fitted = std::move(fitted);
    e.fittedGeneration = e.image->Generation();
    return e.fitted;
}

int ImageList::IndexOfKey(const std::string& key) const {
    // An empty key never matches, so entries added without a key cannot be found. With duplicate
    // keys, the first match wins.
    if (key.empty()) return -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return int(i);
    return -1;
}

const std::string& ImageList::Key(int index) const {
    CheckIndex(index);
    return m_entries[size_t(index)].key;
}

void ImageList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
}

void ImageList::RaiseChanged() { Changed.Raise(this, EventArgs::Empty()); }

}  // namespace Toolkit
