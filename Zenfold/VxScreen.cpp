/*
 * Connects a window, a list of cameras and a Compositor. Render picks the first camera that is in
 * a scene and has the compositor paint that scene into a bitmap. ReDraw renders into a back buffer
 * sized to the window's client area and presents it; RenderTo renders into the caller's bitmap. A
 * DrawingGuard stops either from starting while a draw is under way. GetObjectAtPos reuses the
 * compositor's culling to list candidates and asks their hit-test callbacks in turn.
 */
#include "Zenfold/VxScreen.h"

#include <algorithm>

#include "Toolkit/Exceptions.h"
#include "Zenfold/Compositor.h"
#include "Zenfold/VxCamera.h"
#include "Zenfold/VxObjectBase.h"
#include "Zenfold/VxObjectList.h"
#include "Zenfold/VxScene.h"

namespace Zenfold {

namespace {

std::uint32_t ToArgb(VxRGB c) {
    // Each channel is clamped to 0..255 and alpha is forced opaque. For example, r 300, g -5, b
    // 128 gives 0xFFFF0080.
    auto ch = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return 0xFF000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// Clears a flag on every way out, so that a throwing callback does not leave the screen "drawing".
struct DrawingGuard {
    bool& flag;
    // The flag is set on construction, so the guarded render always runs with it raised.
    explicit DrawingGuard(bool& f) : flag(f) { flag = true; }
    ~DrawingGuard() { flag = false; }
};

}  // namespace

VxScreen::VxScreen() : m_compositor(std::make_unique<Compositor>()) {}

VxScreen::~VxScreen() { Dispose(); }

void VxScreen::Init(VxControl* control, Toolkit::WindowHandle window, VxRGB background, const char* imagePath, int mode) {
    if (!control) throw Toolkit::ArgumentNullException("control");
    if (m_disposed) throw Toolkit::ObjectDisposedException("VxScreen");
    m_control = control;
    m_window = window;
    m_background = background;
    m_mode = mode;
    if (imagePath && *imagePath) SetBackImage(imagePath, 1);
}

void VxScreen::AddCamera(VxCamera* camera) {
    if (!camera) throw Toolkit::ArgumentNullException("camera");
    if (m_disposed) throw Toolkit::ObjectDisposedException("VxScreen");
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) != m_cameras.end()) return;
    m_cameras.push_back(camera);
    // The link is kept on both sides, so a camera's or scene's Update can reach this screen and
    // either side can undo it.
    camera->m_screens.push_back(this);
}

void VxScreen::RemoveCamera(VxCamera* camera) {
    auto it = std::find(m_cameras.begin(), m_cameras.end(), camera);
    if (it == m_cameras.end()) return;
    m_cameras.erase(it);
    auto& back = camera->m_screens;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

VxCamera* VxScreen::GetCamera() const {
    for (VxCamera* c : m_cameras)
        if (c->GetScene()) return c;
    return nullptr;
}

void VxScreen::Render(Toolkit::Bitmap& target) {
    Compositor::Background background{ToArgb(m_background), m_backImage};
    VxCamera* camera = GetCamera();
    // With no camera in a scene, a null scene and a null camera are passed and only the background
    // is given.
    m_compositor->Render(camera ? camera->GetScene() : nullptr, camera, target, background);
    // The size is remembered so GetObjectAtPos can cull without a window.
    m_lastSize = target.GetSize();
}

void VxScreen::RenderTo(Toolkit::Bitmap& target) {
    if (m_disposed) throw Toolkit::ObjectDisposedException("VxScreen");
    // A render already under way, for example one started from a draw callback, makes this return
    // without drawing.
    if (m_drawing) return;
    DrawingGuard guard(m_drawing);
    Render(target);
}

void VxScreen::ReDraw() {
    if (m_disposed || m_drawing || !m_window) return;
    Toolkit::Control* window = Toolkit::Control::FromHandle(m_window);
    if (!window) return;
    const Toolkit::Size size = window->ClientSize();
    if (size.Width <= 0 || size.Height <= 0) return;
    DrawingGuard guard(m_drawing);
    // The back buffer is kept between frames and replaced only when the client size changes.
    if (!m_backBuffer || m_backBuffer->GetSize() != size)
        m_backBuffer = std::make_unique<Toolkit::Bitmap>(size.Width, size.Height, Toolkit::PixelFormat::Format32bppPArgb);
    Render(*m_backBuffer);
    window->PresentFrame(*m_backBuffer);
}

bool VxScreen::SetBackImage(const char* path, int mode) {
    if (!path || !*path) {
        m_backImage.reset();
        m_backImagePath.clear();
        m_backImageMode = mode;
        return true;
    }
    std::unique_ptr<Toolkit::Bitmap> image = Toolkit::Bitmap::TryFromFile(path);
    if (!image) return false;  // missing or undecodable: keep what was there
    // It is held through a shared_ptr so that the Background built in Render shares the same
    // bitmap.
    m_backImage = std::shared_ptr<const Toolkit::Bitmap>(std::move(image));
    m_backImagePath = path;
    m_backImageMode = mode;
    return true;
}

VxObjectBase* VxScreen::GetObjectAtPos(Vx2DPoint point, const VxObjectList& objectList) {
    VxCamera* camera = GetCamera();
    VxScene* scene = objectList.GetScene();
    if (m_disposed || !camera || !scene) return nullptr;
    // The last rendered size is used when there is no window or the handle names no control.
    Toolkit::Size size = m_lastSize;
    if (m_window)
        if (Toolkit::Control* window = Toolkit::Control::FromHandle(m_window)) size = window->ClientSize();
    std::vector<Compositor::Candidate> candidates;
    // Candidates come from the same culling rules as drawing, and are tried in the order Cull
    // returns them.
    Compositor::Cull(*scene, *camera, size, candidates);
    std::uint64_t removals = scene->GetRemovalCount();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (scene->GetRemovalCount() != removals) return nullptr;  // a hit test changed the scene: give up
        HitTestCallBackArgs args{Toolkit::Point(point.x, point.y), candidates[i].Rect};
        if (candidates[i].Object->HitTest(args)) return candidates[i].Object;
    }
    return nullptr;
}

void VxScreen::SetOcclusionCulling(bool on) { m_compositor->SetOcclusionCulling(on); }
bool VxScreen::GetOcclusionCulling() const { return m_compositor->OcclusionCulling(); }
void VxScreen::SetImageCacheLimit(std::size_t bytes) { m_compositor->Cache().SetMemoryLimit(bytes); }
std::size_t VxScreen::GetImageCacheLimit() const { return m_compositor->Cache().MemoryLimit(); }
std::size_t VxScreen::GetImageCacheUsage() const { return m_compositor->Cache().MemoryUsed(); }
std::size_t VxScreen::GetImageCacheEntryCount() const { return m_compositor->Cache().EntryCount(); }
const FrameStatistics& VxScreen::GetLastFrameStatistics() const { return m_compositor->LastFrame(); }

void VxScreen::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    // The loop iterates over a copy because RemoveCamera erases from m_cameras.
    std::vector<VxCamera*> cameras = m_cameras;
    for (VxCamera* c : cameras) RemoveCamera(c);
    m_backBuffer.reset();
    m_backImage.reset();
    // Clearing the cache releases the scaled image copies right away, not only when the screen is
    // destroyed.
    m_compositor->Cache().Clear();
}

}  // namespace Zenfold
