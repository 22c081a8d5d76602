#pragma once
// The output surface: renders the scene seen through its camera into a window.
//
// Projection of an object of centre c and size (w, h) seen by a camera at p with focal length f, on a
// window of W x H pixels, at depth d = c.Z - p.Z:
//   left = W/2 + (c.X - w/2 - p.X) * f / d      top = H/2 - (c.Y + h/2 - p.Y) * f / d
// (W/2, H/2 integer divisions). The projected rectangle (DrawRectangle of both callbacks) is
//   X = (int)left, Y = (int)top, Width = (int)(w * f / d), Height = (int)(h * f / d),
// each conversion truncating toward zero (an edge beyond +-2^29 is clamped there first).
//
// Drawing one frame:
//  1. Culling, before any callback: an object is skipped when it is invisible, when d <= 0, when
//     d > the camera's range, when d <= the hidden distance of a camera that hides near objects, when
//     its position is not finite, or when its projected rectangle does not meet the window.
//  2. The remaining objects' prepare-draw callbacks are called far to near (equal depths: the object
//     added to the scene first is called first); their managers are painted in that order, each
//     collection in its own order, over the background colour and the back image.
//  3. Opaque images hide what lies behind them: the screen works out which pixels of each manager
//     nearer opaque images cover, and paints only the rest. The picture is exactly the one painting
//     everything far to near would give (SetOcclusionCulling(false) does just that, for comparison).
//     An object whose paint hint (VxObjectBase::SetPaintHint) says it paints only inside its
//     rectangle is not asked at all when nearer objects that promise to fill theirs opaquely cover
//     that rectangle; should such a promise not hold, the object is asked after all (after the
//     others) and the picture stays exact.
//  4. Images are drawn from scaled copies kept per bitmap (halving levels, the smallest at or above
//     the drawn size, smoothed with bilinear filtering, 1:1 when the sizes match).
//
// The window: Init's handle names a Toolkit::Control (Control::FromHandle); ReDraw renders at its
// client size into a reused back buffer and hands that to Control::PresentFrame, which puts it on the
// window before returning. All calls on the user-interface thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Control.h"
#include "Toolkit/Geometry.h"
#include "Zenfold/FrameStatistics.h"
#include "Zenfold/VxTypes.h"

namespace Zenfold {

class Compositor;
class VxCamera;
class VxControl;
class VxObjectBase;
class VxObjectList;

class VxScreen {
public:
    VxScreen();
    VxScreen(const VxScreen&) = delete;
    VxScreen& operator=(const VxScreen&) = delete;
    ~VxScreen();

    // window: the control to draw into (a handle no control answers to makes ReDraw do nothing).
    // background: the colour behind everything. imagePath: an initial back image, or null/"".
    // mode: kept and reported (any value; 3 is the usual). A null control throws
    // ArgumentNullException("control").
    void Init(VxControl* control, Toolkit::WindowHandle window, VxRGB background, const char* imagePath, int mode);

    // The screen renders through the first camera added that is still alive and in a scene.
    // Null throws ArgumentNullException("camera"). Adding it twice does nothing.
    void AddCamera(VxCamera* camera);
    void RemoveCamera(VxCamera* camera);
    VxCamera* GetCamera() const;

    // Renders one frame and puts it on the window. Does nothing without a camera in a scene, a
    // window, or a client area; a ReDraw started from inside a draw callback does nothing.
    void ReDraw();
    // Renders one frame into target at target's size (32-bit formats; else ArgumentException("target")).
    // Without a camera in a scene only the background is drawn.
    void RenderTo(Toolkit::Bitmap& target);

    // Sets the picture drawn stretched over the whole window behind the scene (mode is kept and
    // reported; every mode stretches). Null or "" clears it. A file that is missing or cannot be
    // decoded changes nothing and returns false.
    bool SetBackImage(const char* path, int mode);
    const std::string& GetBackImagePath() const { return m_backImagePath; }
    int GetBackImageMode() const { return m_backImageMode; }

    void SetBackColor(VxRGB color) { m_background = color; }
    VxRGB GetBackColor() const { return m_background; }
    int GetMode() const { return m_mode; }

    // The object drawn at point whose hit-test callback accepts it, trying the objects of objectList
    // that the last frame's culling would draw from NEAR to FAR and returning the first that accepts;
    // null if none. Uses the window's current client size (or the last rendered size without window).
    VxObjectBase* GetObjectAtPos(Vx2DPoint point, const VxObjectList& objectList);

    // True (default): paint only what nearer opaque images leave uncovered. False: paint every
    // manager far to near in full (the reference the fast path must equal pixel for pixel).
    void SetOcclusionCulling(bool on);
    bool GetOcclusionCulling() const;
    // Memory allowed to the scaled copies of images (default 256 MiB); least recently drawn go first.
    void SetImageCacheLimit(std::size_t bytes);
    std::size_t GetImageCacheLimit() const;
    std::size_t GetImageCacheUsage() const;
    std::size_t GetImageCacheEntryCount() const;

    const FrameStatistics& GetLastFrameStatistics() const;
    // The back buffer of the last ReDraw (Format32bppPArgb, client size), or null.
    const Toolkit::Bitmap* GetBackBuffer() const { return m_backBuffer.get(); }

    // Leaves its cameras and drops the back buffer and caches. Idempotent; the destructor calls it.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

private:
    friend class VxCamera;
    void Render(Toolkit::Bitmap& target);

    VxControl* m_control = nullptr;
    Toolkit::WindowHandle m_window{};
    VxRGB m_background;
    int m_mode = 0;
    std::string m_backImagePath;
    int m_backImageMode = 0;
    std::shared_ptr<const Toolkit::Bitmap> m_backImage;
    std::vector<VxCamera*> m_cameras;
    std::unique_ptr<Compositor> m_compositor;
    std::unique_ptr<Toolkit::Bitmap> m_backBuffer;
    Toolkit::Size m_lastSize;
    bool m_drawing = false;
    bool m_disposed = false;
};

}  // namespace Zenfold
