#pragma once
// One logo the host shows in a logo panel: its picture and whether it is shown, both bindable
// ("LogoImage", "Visible") and reported through PropertyChanged when they change.
#include <memory>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Object.h"
#include "Toolkit/PropertyChanged.h"

namespace Host {

class LogoData : public Toolkit::Object, public Toolkit::INotifyPropertyChanged {
public:
    explicit LogoData(std::shared_ptr<Toolkit::Bitmap> logoImage = nullptr, bool visible = true);

    const std::shared_ptr<Toolkit::Bitmap>& LogoImage() const { return m_logoImage; }
    void SetLogoImage(std::shared_ptr<Toolkit::Bitmap> value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);

protected:
    virtual void OnPropertyChanged(Toolkit::PropertyChangedEventArgs& e);

private:
    void Changed(const char* name);

    std::shared_ptr<Toolkit::Bitmap> m_logoImage;
    bool m_visible;
};

}  // namespace Host
