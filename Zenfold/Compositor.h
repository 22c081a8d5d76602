#pragma once
// The engine behind VxScreen: culls the scene through a camera, asks the owners for their managers far
// to near, works out what nearer opaque images cover and paints the rest into a premultiplied ARGB
// bitmap. Reuses all of its per-frame buffers, so that a warm frame allocates little beyond what the
// callbacks themselves return.
#include <cstdint>
#include <memory>
#include <vector>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Geometry.h"
#include "Zenfold/CoverageGrid.h"
#include "Zenfold/DrawManagers.h"
#include "Zenfold/FrameStatistics.h"
#include "Zenfold/MipCache.h"
#include "Zenfold/Raster.h"

namespace Zenfold {

class VxCamera;
class VxObjectBase;
class VxScene;

class Compositor {
public:
    struct Background {
        std::uint32_t Color = 0xFF000000u;                 // opaque
        std::shared_ptr<const Toolkit::Bitmap> Image;    // stretched over the screen; may be null
    };
    // One object that passed the culling.
    struct Candidate {
        VxObjectBase* Object = nullptr;
        Toolkit::Rectangle Rect;
        double Depth = 0;
        bool Hidden = false;    // not asked to draw: nearer opaque pictures cover its rectangle
        bool Promised = false;  // its promise to fill its rectangle was counted on to hide others
    };

    // Renders into target (32-bit layouts; else ArgumentException("target")). scene may be null
    // (background only).
    void Render(VxScene* scene, const VxCamera* camera, Toolkit::Bitmap& target, const Background& background);

    // The objects of scene the camera would draw on a screen of that size, NEAR to FAR. Returns how
    // many objects of the depth range were looked at.
    static int Cull(VxScene& scene, const VxCamera& camera, Toolkit::Size screen, std::vector<Candidate>& out);

    // The projected rectangle of an object (see VxScreen.h); false when it is not to be drawn at all
    // (depth or position unusable). depth receives d.
    static bool Project(const VxObjectBase& object, const VxCamera& camera, Toolkit::Size screen,
                        Toolkit::Rectangle& rect, double& depth);

    void SetOcclusionCulling(bool on) { m_occlusion = on; }
    bool OcclusionCulling() const { return m_occlusion; }
    MipCache& Cache() { return m_cache; }
    const MipCache& Cache() const { return m_cache; }
    const FrameStatistics& LastFrame() const { return m_stats; }

private:
    struct Op {
        enum Kind : std::uint8_t { Image, Line } Type = Image;
        bool Opaque = false;
        std::uint32_t Color = 0;  // premultiplied, lines
        Toolkit::Rectangle Dest;  // images: the drawn rectangle; lines: bounding box
        Toolkit::Point A, B;
        std::uint32_t ClipBegin = 0, ClipCount = 0;  // into m_clips
        std::uint32_t ImageIndex = 0;                // into m_images
        std::uint32_t Owner = 0;                     // into m_candidates
    };
    void PredictHidden(Toolkit::Size screen);
    void Collect(VxScene& scene, Toolkit::Size screen);
    void Ask(VxScene& scene, std::size_t candidate, Toolkit::Size screen, std::uint64_t& removals);
    bool ComputeClips(Toolkit::Size screen);
    void AskLate(VxScene& scene, Toolkit::Size screen);
    void Paint(const Raster::Target& target, const Background& background);

    bool m_occlusion = true;
    MipCache m_cache;
    CoverageGrid m_coverage;
    Raster::Scratch m_scratch;
    FrameStatistics m_stats;
    std::vector<Candidate> m_candidates;
    std::vector<Op> m_ops;
    std::vector<std::shared_ptr<const Toolkit::Bitmap>> m_images;
    std::vector<Toolkit::Rectangle> m_clips;
    std::vector<Toolkit::Rectangle> m_backgroundClips;
    std::vector<std::size_t> m_late;  // hidden candidates that turned out visible
};

}  // namespace Zenfold
