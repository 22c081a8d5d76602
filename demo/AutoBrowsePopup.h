#pragma once
// The photo service's auto-browse popup: the photo the show is on, drawn over the item the grid view
// floats enlarged in front of the camera, with its name below. It never takes the focus, so Esc
// keeps reaching the auto-browse dialog.
#include <memory>
#include <string>

#include "Host/Media/MediaObjectBase.h"
#include "Host/Services/IAutoWandryPopupWindow.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Form.h"

namespace Demo {

class AutoBrowsePopup : public Toolkit::Form, public Host::IAutoWandryPopupWindow {
public:
    static constexpr int CaptionHeight = 22;

    AutoBrowsePopup();
    ~AutoBrowsePopup() override;
    using Toolkit::Form::Dispose;

    Toolkit::Size PopupSize() const override { return {480, 360}; }
    void Show(Host::GridView3DItem& item, Toolkit::Size size, Toolkit::Point location, Toolkit::Form* owner,
              double ratio) override;
    void Close() override;

    const Host::MediaObjectPtr& Object() const { return m_object; }
    int ShowCount() const { return m_shows; }

protected:
    bool ShowWithoutActivation() const override { return true; }
    void OnPaint(Toolkit::PaintEventArgs& e) override;

private:
    Host::MediaObjectPtr m_object;
    std::shared_ptr<Toolkit::Bitmap> m_picture;
    int m_shows = 0;
};

}  // namespace Demo
