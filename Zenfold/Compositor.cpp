#include "Zenfold/Compositor.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Toolkit/Exceptions.h"
#include "Toolkit/PixelAccess.h"
#include "Zenfold/VxCamera.h"
#include "Zenfold/VxObjectBase.h"
#include "Zenfold/VxScene.h"

namespace Zenfold {

using Toolkit::Rectangle;

namespace {

// Coordinates far outside any screen are pulled in to +-2^29 so that the integer rectangle and its
// right and bottom edges stay representable; the rectangle then keeps its true edges' sides.
constexpr double CoordinateLimit = double(1 << 29);

// A value a rounding error away from an integer is that integer: a 190-unit picture at the focal
// distance must come out 190 pixels wide (and be copied 1:1), not 189.99999999999997 truncated to 189.
double SnapToInteger(double v) {
    const double r = std::nearbyint(v);
    return std::fabs(v - r) <= 1e-9 * std::max(1.0, std::fabs(v)) ? r : v;
}

// Where an object that promises to paint inside its rectangle may paint: the rectangle and the
// lines along its right and bottom edges (see VxPaintHint).
Rectangle PaintArea(const Rectangle& r) { return {r.X, r.Y, r.Width + 1, r.Height + 1}; }

// Drops candidates whose object left the scene (a callback disposed it): they may be gone already,
// so they are recognised by address against the scene's current list, never dereferenced.
void ForgetRemoved(VxScene& scene, std::vector<Compositor::Candidate>& candidates, std::size_t count) {
    std::unordered_set<const VxObjectBase*> pending;
    for (std::size_t i = 0; i < count; ++i)
        if (candidates[i].Object) pending.insert(candidates[i].Object);
    std::unordered_set<const VxObjectBase*> alive;
    scene.GetObjectList().ForEach([&](VxObjectBase* o) {
        if (pending.count(o)) alive.insert(o);
    });
    for (std::size_t i = 0; i < count; ++i)
        if (candidates[i].Object && !alive.count(candidates[i].Object)) candidates[i].Object = nullptr;
}

}  // namespace

bool Compositor::Project(const VxObjectBase& object, const VxCamera& camera, Toolkit::Size screen, Rectangle& rect,
                         double& depth) {
    const Vx3DPoint c = object.GetPos();
    const VxSize3D s = object.GetSize();
    const Vx3DPoint p = camera.GetPos();
    const double f = camera.GetFocalLength();
    const double d = c.m_dZ - p.m_dZ;
    depth = d;
    if (!(d > 0)) return false;
    const double left = screen.Width / 2 + ((c.m_dX - s.m_dWidth / 2) - p.m_dX) * f / d;
    const double top = screen.Height / 2 - ((c.m_dY + s.m_dHeight / 2) - p.m_dY) * f / d;
    const double width = s.m_dWidth * f / d;
    const double height = s.m_dHeight * f / d;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) || !std::isfinite(height)) return false;
    auto axis = [](double start, double length, int& outStart, int& outLength) {
        start = SnapToInteger(start);
        length = SnapToInteger(length);
        if (std::fabs(start) <= CoordinateLimit && std::fabs(length) <= CoordinateLimit) {
            outStart = int(start);
            outLength = int(length);
            return;
        }
        const double a = std::clamp(start, -CoordinateLimit, CoordinateLimit);
        const double b = std::clamp(start + length, -CoordinateLimit, CoordinateLimit);
        outStart = int(a);
        outLength = int(b) - outStart;
    };
    axis(left, width, rect.X, rect.Width);
    axis(top, height, rect.Y, rect.Height);
    return true;
}

int Compositor::Cull(VxScene& scene, const VxCamera& camera, Toolkit::Size screen, std::vector<Candidate>& out) {
    out.clear();
    int walked = 0;
    const double camZ = camera.GetPos().m_dZ;
    const double nearLimit = std::max(0.0, camera.GetNearCullDistance());
    const double range = double(camera.GetRange());
    if (!std::isfinite(camZ)) return 0;
    const Rectangle bounds{0, 0, screen.Width, screen.Height};
    // Start a little early: the exact test below is on d = Z - camera Z as computed for drawing.
    const double start = camZ + nearLimit - (std::fabs(camZ) + nearLimit + 1.0) * 1e-9;
    auto walk = [&](auto it, auto end) {
        for (; it != end; ++it) {
            VxObjectBase* o = *it;
            const double d = o->GetPos().m_dZ - camZ;
            if (!(d > nearLimit)) continue;
            if (d > range) break;
            ++walked;
            Rectangle rect;
            double depth;
            if (!Project(*o, camera, screen, rect, depth)) continue;
            if (rect.IsEmpty() || !rect.IntersectsWith(bounds)) continue;
            out.push_back({o, rect, d});
        }
    };
    if (const std::vector<VxObjectBase*>* flat = scene.SettledDepthIndex()) {
        walk(std::lower_bound(flat->begin(), flat->end(), start, VxScene::DepthOrder{}), flat->end());
    } else {
        const VxScene::DepthIndex& index = scene.GetDepthIndex();
        walk(index.lower_bound(start), index.end());
    }
    return walked;
}

void Compositor::Render(VxScene* scene, const VxCamera* camera, Toolkit::Bitmap& target, const Background& background) {
    Toolkit::MutablePixels px = Toolkit::WritePremultipliedPixels(target);
    if (!px.Scan0) throw Toolkit::ArgumentException("target", "32 ビットの画像が必要です。");
    const Raster::Target t{px.Scan0, px.Width, px.Height, px.Stride};
    const Toolkit::Size screen{px.Width, px.Height};
    m_stats = {};
    m_ops.clear();
    m_images.clear();
    m_candidates.clear();

    struct ReleaseImages {  // the frame's pictures are not kept alive past it, even on a throw
        Compositor& c;
        ~ReleaseImages() { c.m_images.clear(); }
    } release{*this};

    if (scene && camera) {
        m_stats.ObjectsWalked = Cull(*scene, *camera, screen, m_candidates);
        if (m_occlusion) PredictHidden(screen);
        Collect(*scene, screen);
    }
    if (m_occlusion) {
        // A hidden object is checked against what the nearer ones really painted; one that shows after
        // all (a promised opaque picture was not) is asked now, and the clips are worked out again.
        while (!ComputeClips(screen)) AskLate(*scene, screen);
    } else {
        m_clips.clear();
        m_backgroundClips.assign(1, t.Bounds());
        for (Op& op : m_ops) {
            op.ClipBegin = std::uint32_t(m_clips.size());
            op.ClipCount = 1;
            m_clips.push_back(Rectangle::Intersect(op.Dest, t.Bounds()));
        }
    }
    m_stats.ClipRectangles = int(m_clips.size() + m_backgroundClips.size());
    Paint(t, background);
    target.Touch();
    m_cache.EndFrame();
}

void Compositor::PredictHidden(Toolkit::Size screen) {
    // Nearest first, from the owners' promises alone: no callback has been made yet.
    m_coverage.Reset(screen.Width, screen.Height);
    for (Candidate& c : m_candidates) {
        const VxPaintHint hint = c.Object->GetPaintHint();
        if (hint == VxPaintHint::None) continue;
        if (m_coverage.IsCovered(PaintArea(c.Rect))) {
            c.Hidden = true;
            m_stats.ObjectsHidden++;
            continue;
        }
        if (hint == VxPaintHint::FillsBounds) {
            m_coverage.Cover(c.Rect);
            c.Promised = true;
        }
    }
}

void Compositor::Collect(VxScene& scene, Toolkit::Size screen) {
    std::uint64_t removals = scene.GetRemovalCount();
    // Far to near: the owners rely on this order.
    for (std::size_t i = m_candidates.size(); i-- > 0;) {
        const Candidate& c = m_candidates[i];
        if (!c.Object || c.Hidden) continue;
        Ask(scene, i, screen, removals);
    }
}

void Compositor::Ask(VxScene& scene, std::size_t index, Toolkit::Size screen, std::uint64_t& removals) {
    const Rectangle bounds{0, 0, screen.Width, screen.Height};
    const Candidate c = m_candidates[index];
    PrepareDrawCallBackArgs args{c.Rect, screen, c.Depth};
    AbstractDrawManagerCollection managers = c.Object->PrepareDraw(args);
    m_stats.ObjectsDrawn++;
    if (scene.GetRemovalCount() != removals) {
        // Hidden candidates may still be asked later, so every entry is checked.
        ForgetRemoved(scene, m_candidates, m_candidates.size());
        removals = scene.GetRemovalCount();
    }
    for (DrawManager& m : managers) {
        m_stats.Managers++;
        if (auto* image = std::get_if<DrawImageManager>(&m)) {
            if (!image->Image || image->DrawRectangle.IsEmpty()) continue;
            if (!image->DrawRectangle.IntersectsWith(bounds)) continue;
            Op op;
            op.Type = Op::Image;
            op.Dest = image->DrawRectangle;
            op.Opaque = image->Image->IsOpaque();  // the bitmap keeps the answer per generation
            op.ImageIndex = std::uint32_t(m_images.size());
            op.Owner = std::uint32_t(index);
            m_images.push_back(std::move(image->Image));
            m_ops.push_back(op);
        } else if (auto* line = std::get_if<DrawLineManager>(&m)) {
            const std::uint32_t color = Raster::Premultiply(line->Color.ToArgb());
            if (color == 0) continue;
            Op op;
            op.Type = Op::Line;
            op.Color = color;
            op.A = line->StartPoint;
            op.B = line->EndPoint;
            op.Owner = std::uint32_t(index);
            op.Dest = Rectangle::FromLTRB(std::min(op.A.X, op.B.X), std::min(op.A.Y, op.B.Y),
                                          std::max(op.A.X, op.B.X) + 1, std::max(op.A.Y, op.B.Y) + 1);
            if (!op.Dest.IntersectsWith(bounds)) continue;
            m_ops.push_back(op);
        }
    }
}

void Compositor::AskLate(VxScene& scene, Toolkit::Size screen) {
    std::uint64_t removals = scene.GetRemovalCount();
    for (std::size_t k = m_late.size(); k-- > 0;) {  // far to near among themselves
        Candidate& c = m_candidates[m_late[k]];
        c.Hidden = false;
        m_stats.ObjectsHidden--;
        if (c.Object) Ask(scene, m_late[k], screen, removals);
    }
    // Back into far-to-near order; each collection keeps its own order.
    std::stable_sort(m_ops.begin(), m_ops.end(), [](const Op& a, const Op& b) { return a.Owner > b.Owner; });
}

bool Compositor::ComputeClips(Toolkit::Size screen) {
    m_coverage.Reset(screen.Width, screen.Height);
    m_clips.clear();
    m_late.clear();
    m_stats.ManagersCulled = 0;
    // Nearest first: what a manager leaves visible is what nothing nearer and opaque covers. The
    // operations are in far-to-near order of their owners (m_candidates runs near to far).
    //
    // A hidden candidate was hidden by the promises of nearer ones; while each of those painted an
    // opaque picture over its whole rectangle, what is covered now includes what the prediction
    // covered, so the candidate is still hidden without looking.
    const Rectangle bounds{0, 0, screen.Width, screen.Height};
    bool promisesKept = true;
    std::size_t next = m_ops.size();
    for (std::size_t ci = 0; ci < m_candidates.size(); ++ci) {
        const Candidate& c = m_candidates[ci];
        bool filled = false;
        for (; next > 0 && m_ops[next - 1].Owner == ci; --next) {
            Op& op = m_ops[next - 1];
            op.ClipBegin = std::uint32_t(m_clips.size());
            m_coverage.Uncovered(op.Dest, m_clips);
            op.ClipCount = std::uint32_t(m_clips.size() - op.ClipBegin);
            if (op.ClipCount == 0) m_stats.ManagersCulled++;
            if (op.Type == Op::Image && op.Opaque) {
                if (op.ClipCount) m_coverage.Cover(op.Dest);
                filled = filled || op.Dest.Contains(Rectangle::Intersect(c.Rect, bounds));
            }
        }
        if (c.Promised && (!filled || !c.Object)) promisesKept = false;
        if (c.Hidden && !promisesKept && !m_coverage.IsCovered(PaintArea(c.Rect))) m_late.push_back(ci);
    }
    if (!m_late.empty()) return false;
    m_backgroundClips.clear();
    m_coverage.Uncovered({0, 0, screen.Width, screen.Height}, m_backgroundClips);
    return true;
}

void Compositor::Paint(const Raster::Target& target, const Background& background) {
    const Rectangle bounds = target.Bounds();
    Raster::Source back;
    bool backOpaque = false;
    if (background.Image) {
        back = m_cache.Select(background.Image, bounds.Width, bounds.Height);
        backOpaque = background.Image->IsOpaque();
    }
    for (const Rectangle& clip : m_backgroundClips) {
        if (!backOpaque) Raster::Fill(target, clip, background.Color | 0xFF000000u);
        if (back.IsValid()) Raster::DrawImage(target, back, bounds, clip, backOpaque, m_scratch);
        m_stats.PixelsPainted += Raster::Area(clip);
    }
    for (const Op& op : m_ops) {
        if (!op.ClipCount) continue;
        if (op.Type == Op::Image) {
            std::int64_t shown = 0;
            for (std::uint32_t k = 0; k < op.ClipCount; ++k)
                shown += Raster::Area(Rectangle::Intersect(Rectangle::Intersect(m_clips[op.ClipBegin + k], bounds), op.Dest));
            const Raster::Source source = m_cache.Select(m_images[op.ImageIndex], op.Dest.Width, op.Dest.Height, shown);
            for (std::uint32_t k = 0; k < op.ClipCount; ++k) {
                const Rectangle& clip = m_clips[op.ClipBegin + k];
                Raster::DrawImage(target, source, op.Dest, clip, op.Opaque, m_scratch);
                m_stats.PixelsPainted += Raster::Area(Rectangle::Intersect(clip, bounds));
            }
        } else {
            for (std::uint32_t k = 0; k < op.ClipCount; ++k)
                Raster::DrawLine(target, op.A, op.B, op.Color, m_clips[op.ClipBegin + k]);
        }
    }
}

}  // namespace Zenfold
