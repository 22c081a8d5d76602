#pragma once
// The photo service's property control (shown by the property window, F11): the properties of one
// selected photo above a strip of every selected photo. Clicking a picture in the strip shows its
// properties.
#include <memory>
#include <vector>

#include "CommonControls/Controls/ImageListControl.h"
#include "Host/Media/MediaObjectBase.h"
#include "Host/Services/ServiceBase.h"
#include "Toolkit/Control.h"
#include "Toolkit/Label.h"

namespace Demo {

class PhotoPropertyControl : public Toolkit::Control {
public:
    static constexpr int MaximumPictures = 60;

    PhotoPropertyControl();
    ~PhotoPropertyControl() override;
    using Control::Dispose;

    // The service whose property texts are shown; not owned, must outlive the control.
    void SetService(const Host::ServiceBase* service) { m_service = service; }
    // Shows the selection (at most MaximumPictures in the strip) and the first photo's properties.
    void ShowSelection(const std::vector<Host::MediaObjectPtr>& selection);

    CommonControls::ImageListControl& Strip() const { return *m_strip; }
    Toolkit::Label& Details() const { return *m_details; }
    int Shown() const { return int(m_objects.size()); }

protected:
    void Dispose(bool disposing) override;

private:
    void ShowDetails(const Host::MediaObjectBase* object);

    const Host::ServiceBase* m_service = nullptr;
    std::vector<Host::MediaObjectPtr> m_objects;
    Toolkit::Label* m_details = nullptr;
    CommonControls::ImageListControl* m_strip = nullptr;
    Toolkit::Subscription m_stripSelection;
};

}  // namespace Demo
