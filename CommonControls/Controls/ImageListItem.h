#pragma once
// One picture of an ImageListControl, with an optional caption and its selection mark. The item owns
// its picture: Resize replaces it by a letter-boxed copy and drops the previous one.
#include <memory>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace CommonControls {

class ImageListItem : public Toolkit::Object {
public:
    // ArgumentNullException("image") for a null picture.
    explicit ImageListItem(std::unique_ptr<Toolkit::Bitmap> image, std::string text = {});
    // Loads the picture from the file; fails as the bitmap loader fails.
    explicit ImageListItem(const std::string& imagePath, std::string text = {});
    // ArgumentNullException("imagePath").
    explicit ImageListItem(const char* imagePath, std::string text = {});

    const Toolkit::Bitmap& Image() const { return *m_image; }
    const std::string& Text() const { return m_text; }
    void SetText(std::string value) { m_text = std::move(value); }
    bool Selected() const { return m_selected; }
    void SetSelected(bool value) { m_selected = value; }

    // Scales the picture to fit inside size, keeping its aspect ratio. A size without area changes
    // nothing.
    void Resize(Toolkit::Size size);

    // The largest rectangle of the picture's aspect ratio inside bounds, centred.
    static Toolkit::Rectangle LetterBoxRectangle(Toolkit::Size picture, const Toolkit::Rectangle& bounds);

private:
    std::unique_ptr<Toolkit::Bitmap> m_image;
    std::string m_text;
    bool m_selected = false;
};

}  // namespace CommonControls
