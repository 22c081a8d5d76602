#pragma once
// Arguments of ThumbnailLoader::ThumbnailReady: one file's thumbnail arrived (or failed for good).
#include <memory>
#include <string>
#include <vector>

#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Event.h"

namespace PhotoLibrary {

class ThumbnailReadyEventArgs : public Toolkit::EventArgs {
public:
    ThumbnailReadyEventArgs(std::string path, std::shared_ptr<Toolkit::Bitmap> thumbnail, bool failed,
                            std::vector<Host::MediaObjectPtr> objects)
        : m_path(std::move(path)), m_thumbnail(std::move(thumbnail)), m_failed(failed), m_objects(std::move(objects)) {}

    // The file (absolute, normalised).
    const std::string& Path() const { return m_path; }
    // The picture now in memory; the placeholder when Failed().
    const std::shared_ptr<Toolkit::Bitmap>& Thumbnail() const { return m_thumbnail; }
    bool Failed() const { return m_failed; }
    // The still living media objects that asked for it; their item visual cache has been removed.
    const std::vector<Host::MediaObjectPtr>& Objects() const { return m_objects; }

private:
    std::string m_path;
    std::shared_ptr<Toolkit::Bitmap> m_thumbnail;
    bool m_failed;
    std::vector<Host::MediaObjectPtr> m_objects;
};

}  // namespace PhotoLibrary
