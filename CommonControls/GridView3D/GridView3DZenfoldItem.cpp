#include "CommonControls/GridView3D/GridView3DZenfoldItem.h"

#include <algorithm>
#include <any>
#include <mutex>

#include "CommonControls/GridView3D/GridView3D.h"
#include "CommonControls/GridView3D/ViewLight.h"
#include "CommonControls/GridView3D/ZenfoldHelper.h"
#include "Host/GridModel/ItemPresentArgs.h"
#include "Host/GridModel/ItemStates.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/ImageAttributes.h"

namespace CommonControls {

namespace {

constexpr Toolkit::Point3D s_defaultPosition{0, 0, 0};
constexpr std::string_view s_cacheName = Host::InternalMetadataClassNames::GridView3DItemVisualCache;

// Truncates toward zero, saturating far outside any screen instead of overflowing.
int Truncate(double value) {
    constexpr double limit = 1073741824.0;  // 2^30
    if (!(value == value)) return 0;
    if (value >= limit) return static_cast<int>(limit);
    if (value <= -limit) return -static_cast<int>(limit);
    return static_cast<int>(value);
}

const Toolkit::ColorMatrix& IdentityMatrix() {
    static const Toolkit::ColorMatrix identity;
    return identity;
}

// The visual-cache entry keeps referring to this item's picture only while it is the current one:
// a picture the item has let go must not stay alive through the entry (releasing pictures is how
// memory is given back). The entry itself stays, so its presence keeps meaning "up to date".
// Called with the media object's lock held.
void RetargetCacheEntry(Host::MediaObjectBase& mediaObject, const std::shared_ptr<Toolkit::Bitmap>& from,
                        const std::shared_ptr<Toolkit::Bitmap>& to) {
    const std::any value = mediaObject.GetMetadata(s_cacheName);
    const auto* held = std::any_cast<std::shared_ptr<Toolkit::Bitmap>>(&value);
    if (!held || *held == to) return;
    if (*held == from || !*held) mediaObject.AddMetadata(s_cacheName, std::any(to));
}

}  // namespace

GridView3DZenfoldItem::GridView3DZenfoldItem(GridView3D& view, Host::MediaObjectPtr mediaObject,
                                             std::shared_ptr<Host::IGridView3DItemPresenter> presenter,
                                             Toolkit::Point physicalPosition)
    : Host::GridView3DItem(std::move(mediaObject), std::move(presenter), physicalPosition), m_context(&view.SceneContext()) {}

GridView3DZenfoldItem::~GridView3DZenfoldItem() { GridView3DZenfoldItem::Dispose(); }

void GridView3DZenfoldItem::Create() {
    CreateZenfoldObject(m_context->Scene(), std::any(this), s_defaultPosition, m_context->ItemSize(),
                        [this](Zenfold::PrepareDrawCallBackArgs& e) { return PrepareDraw(e); },
                        [this](Zenfold::HitTestCallBackArgs& e) { return HitTest(e); });
    ZenfoldObject()->PaintHintCallBackDelegate = [this] { return PaintHint(); };
}

Zenfold::VxPaintHint GridView3DZenfoldItem::PaintHint() const {
    if (Focused()) return Zenfold::VxPaintHint::None;
    if (m_itemImage && !m_itemImage->IsOpaque()) return Zenfold::VxPaintHint::InsideBounds;
    return Zenfold::VxPaintHint::FillsBounds;
}

void GridView3DZenfoldItem::Dispose() {
    // Never touches the view: the model may outlive it.
    ReleaseZenfoldObject();
    ReleaseItemImage();
    Host::GridView3DItem::Dispose();
}

Toolkit::ColorMatrix GridView3DZenfoldItem::ColorMatrix() const {
    return m_colorAdjustMatrix ? *m_colorAdjustMatrix : Host::GridView3DItem::ColorMatrix();
}

void GridView3DZenfoldItem::ReleaseItemImage() {
    if (!m_itemImage) return;
    if (const Host::MediaObjectPtr& mediaObject = MediaObject()) {
        std::lock_guard<std::recursive_mutex> lock(mediaObject->Lock());
        RetargetCacheEntry(*mediaObject, m_itemImage, nullptr);
    }
    m_itemImage.reset();
}

bool GridView3DZenfoldItem::IsImageCurrent(const Toolkit::ColorMatrix& matrix, bool cacheEntryPresent) const {
    return m_itemImage && m_colorAdjustMatrix && ViewLight::IsSameColorMatrix(*m_colorAdjustMatrix, matrix) &&
           cacheEntryPresent;
}

Zenfold::AbstractDrawManagerCollection GridView3DZenfoldItem::PrepareDraw(Zenfold::PrepareDrawCallBackArgs& e) {
    const double distance = e.DistanceToCamera;
    const GridView3DSettings& settings = *m_context->Settings();
    const std::shared_ptr<ViewLight>& light = settings.ItemLight();
    const ViewLight::MatrixPtr matrixPtr = light ? light->GetColorAdjustmentMatrix(distance) : nullptr;
    const Toolkit::ColorMatrix& matrix = matrixPtr ? *matrixPtr : IdentityMatrix();

    const Toolkit::Size3D size = Size();
    const Toolkit::Size fullSize(Truncate(size.X), Truncate(size.Y));
    // No picture can be made at an empty size (the view has not been given its size yet).
    if (fullSize.Width <= 0 || fullSize.Height <= 0) return Zenfold::AbstractDrawManagerCollection::Empty();

    Toolkit::Rectangle rectangle = e.DrawRectangle;
    if (distance >= settings.EmphasizeItemNearPlane() && distance <= settings.EmphasizeItemFarPlane() && Focused())
        rectangle = EmphasizedRectangle(rectangle, settings.EmphasizedItemDrawingRatio());
    const Toolkit::Size pixelSize = RenderSize(fullSize, rectangle.GetSize());

    if (const Host::MediaObjectPtr& mediaObject = MediaObject()) {
        std::lock_guard<std::recursive_mutex> lock(mediaObject->Lock());
        const bool present = mediaObject->ContainsMetadata(s_cacheName);
        if (!IsImageCurrent(matrix, present) || m_itemImage->GetSize() != pixelSize) {
            const std::shared_ptr<Toolkit::Bitmap> previous = m_itemImage;
            RenderItemImage(matrix, pixelSize);
            if (!present)
                mediaObject->AddMetadata(s_cacheName, std::any(m_itemImage));
            else
                RetargetCacheEntry(*mediaObject, previous, m_itemImage);
        }
    } else if (!IsImageCurrent(matrix, true) || m_itemImage->GetSize() != pixelSize) {
        // Without a media object nobody can remove an entry, so a size change is noticed here.
        RenderItemImage(matrix, pixelSize);
    }

    Zenfold::AbstractDrawManagerCollection result;
    result.Add(Zenfold::DrawImageManager{m_itemImage, rectangle});
    return result;
}

void GridView3DZenfoldItem::RenderItemImage(const Toolkit::ColorMatrix& matrix, Toolkit::Size size) {
    auto bitmap = std::make_shared<Toolkit::Bitmap>(size.Width, size.Height, Toolkit::PixelFormat::Format32bppArgb);
    SetStates(ComputeStates(MediaObject().get()));
    if (const std::shared_ptr<Host::IGridView3DItemPresenter>& presenter = Presenter()) {
        std::unique_ptr<Toolkit::Graphics> graphics = Toolkit::Graphics::FromImage(*bitmap);
        Toolkit::ImageAttributes attributes;
        attributes.SetColorMatrix(matrix);
        Host::ItemPresentArgs args(*this, *graphics, Toolkit::Rectangle(0, 0, size.Width, size.Height), attributes, matrix);
        presenter->Present(args);
        graphics->Dispose();
    }
    // Taken only now: a presenter that throws leaves the previous picture in place.
    m_itemImage = std::move(bitmap);
    m_colorAdjustMatrix = matrix;
}

bool GridView3DZenfoldItem::HitTest(Zenfold::HitTestCallBackArgs& e) { return e.DrawRectangle.Contains(e.HitTestPoint); }

Toolkit::Size GridView3DZenfoldItem::RenderSize(Toolkit::Size fullSize, Toolkit::Size shownSize) {
    // Halved while the half still covers what the screen shows: a table far behind shows its items
    // a few pixels wide, and rendering those at full size cost most of the time of a first frame
    // and most of the pictures' memory. Powers of two keep re-rendering rare while the camera moves.
    Toolkit::Size size = fullSize;
    while (size.Width / 2 >= std::max(shownSize.Width, MinimumRenderSide) &&
           size.Height / 2 >= std::max(shownSize.Height, MinimumRenderSide)) {
        size.Width /= 2;
        size.Height /= 2;
    }
    return size;
}

Toolkit::Rectangle GridView3DZenfoldItem::EmphasizedRectangle(const Toolkit::Rectangle& r, double ratio) {
    const int width = Truncate(ratio * r.Width);
    const int height = Truncate(ratio * r.Height);
    return {r.X - (width - r.Width) / 2, r.Y - (height - r.Height) / 2, width, height};
}

int GridView3DZenfoldItem::ComputeStates(const Host::MediaObjectBase* mediaObject) {
    Host::ServiceBase& service = Host::ServiceManager::ActiveService();
    int states = Host::ItemStates::Normal;
    if (service.ObjectLibrary().SelectedObjectSet().Contains(mediaObject))
        states = Host::ItemStates::Normal | Host::ItemStates::Selected;
    if (service.CommandTargets().Targets().Contains(mediaObject)) states += Host::ItemStates::CommandTarget;
    return states;
}

}  // namespace CommonControls
