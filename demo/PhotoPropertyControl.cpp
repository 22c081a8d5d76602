/*
 * Shows the properties of one photo above a strip of the selected photos. ShowSelection refills
 * m_objects and the strip together, so strip item i is always m_objects[i]. The strip's selection
 * handler relies on that to pick the object whose texts ShowDetails builds from the service's
 * property provider. With no service set, or with nothing to show, the label falls back to its
 * fixed text.
 */
#include "PhotoPropertyControl.h"

#include <algorithm>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Graphics.h"

namespace Demo {

namespace {

// Returns a bitmap the strip item can own: a clone of the loaded thumbnail, or else a 4 by 3
// bitmap cleared to grey, so every strip item gets an image whether or not its thumbnail has
// loaded.
std::unique_ptr<Toolkit::Bitmap> PictureOf(const Host::MediaObjectBase& object) {
    if (std::shared_ptr<Toolkit::Bitmap> thumbnail = object.GetThumbnail()) return thumbnail->Clone();
    // Not loaded (yet): a grey stand-in of a photo's shape.
    auto blank = std::make_unique<Toolkit::Bitmap>(4, 3);
    Toolkit::Graphics::FromImage(*blank)->Clear(Toolkit::Color::FromArgb(90, 96, 104));
    return blank;
}

}  // namespace

PhotoPropertyControl::PhotoPropertyControl() {
    SuspendLayout();
    SetName("PhotoPropertyControl");
    SetBackColor(Toolkit::Color::Black());
    SetForeColor(Toolkit::Color::White());
    auto details = std::make_unique<Toolkit::Label>();
    details->SetName("DetailsLabel");
    details->SetBounds(10, 4, 340, 96);
    details->SetFont(Toolkit::Font("MS UI Gothic", 12.0f, Toolkit::FontStyle::Regular, Toolkit::GraphicsUnit::Pixel));
    details->SetText("写真が選ばれていません");
    // Controls() owns the label, and m_details only points at it.
    m_details = &Controls().Add(std::move(details));
    auto strip = std::make_unique<CommonControls::ImageListControl>();
    strip->SetShowItemText(true);
    strip->SetBounds(0, 104, 360, 116);
    strip->SetForeColor(Toolkit::Color::FromArgb(28, 36, 52));
    m_strip = &Controls().Add(std::move(strip));
    SetSize({360, 220});
    ResumeLayout(false);
    // The subscription is held in m_stripSelection, which Dispose(true) resets. Only the first
    // picked index is used, and an index at or past m_objects.size() is ignored.
    m_stripSelection = m_strip->SelectChanged.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        const std::vector<int> picked = m_strip->SelectedIndices();
        if (!picked.empty() && picked.front() < int(m_objects.size())) ShowDetails(m_objects[std::size_t(picked.front())].get());
    });
}

PhotoPropertyControl::~PhotoPropertyControl() { Dispose(); }

void PhotoPropertyControl::Dispose(bool disposing) {
    if (disposing) m_stripSelection = {};
    Control::Dispose(disposing);
}

void PhotoPropertyControl::ShowSelection(const std::vector<Host::MediaObjectPtr>& selection) {
    // Both lists are emptied together so the strip's indexes keep matching m_objects.
    m_objects.clear();
    m_strip->Items().Clear();
    for (const Host::MediaObjectPtr& object : selection) {
        if (!object) continue;
        // Null entries are skipped without counting. The check comes before push_back, so a
        // selection of 100 photos keeps exactly the first MaximumPictures (60).
        if (int(m_objects.size()) == MaximumPictures) break;
        m_objects.push_back(object);
        m_strip->Items().Add(std::make_shared<CommonControls::ImageListItem>(PictureOf(*object), object->DisplayName()));
    }
    // Adding scrolls the strip to its end; the selection reads from its start.
    m_strip->HScrollBar().SetValue(0);
    // When every entry was null or the list was empty, ShowDetails(nullptr) shows the fixed text.
    ShowDetails(m_objects.empty() ? nullptr : m_objects.front().get());
}

void PhotoPropertyControl::ShowDetails(const Host::MediaObjectBase* object) {
    if (!object || !m_service) {
        m_details->SetText("写真が選ばれていません");
        return;
    }
    std::string text;
    // Each item's Description becomes one line; three items "a", "b", "c" give "a\nb\nc" with no
    // trailing newline.
    for (const Host::PropertyWindowTextItem& item : m_service->PropertyProvider().GetTextItems(object)) {
        if (!text.empty()) text += "\n";
        text += item.Description;
    }
    m_details->SetText(text);
}

}  // namespace Demo
