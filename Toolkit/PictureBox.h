#pragma once
// Shows one picture (shared with its other owners; the picture box never changes or destroys it).
//   Normal        at the top-left corner in its own size, clipped;
//   StretchImage  scaled to the client area;
//   AutoSize      in its own size, and the control takes the picture's size;
//   CenterImage   in its own size, centred (clipped on all sides when larger);
//   Zoom          scaled to fit inside the client area keeping its aspect ratio, centred.
#include <memory>

#include "Toolkit/Control.h"

namespace Toolkit {

class Bitmap;

enum class PictureBoxSizeMode { Normal = 0, StretchImage = 1, AutoSize = 2, CenterImage = 3, Zoom = 4 };

class PictureBox : public Control {
public:
    PictureBox();
    using Control::Dispose;

    const std::shared_ptr<Bitmap>& Image() const { return m_image; }
    void SetImage(std::shared_ptr<Bitmap> image);
    PictureBoxSizeMode SizeMode() const { return m_sizeMode; }
    void SetSizeMode(PictureBoxSizeMode mode);  // ArgumentOutOfRangeException("value")
    // Where the picture lands in client coordinates for the current mode (empty without a picture).
    Rectangle ImageRectangle() const;

protected:
    void OnPaint(PaintEventArgs& e) override;
    void OnResize(EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    void ApplyAutoSize();

    std::shared_ptr<Bitmap> m_image;
    PictureBoxSizeMode m_sizeMode = PictureBoxSizeMode::Normal;
};

}  // namespace Toolkit
