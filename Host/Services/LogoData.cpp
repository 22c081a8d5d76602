/*
 * Holds a logo's bitmap and visibility and raises PropertyChanged, named after the property, only
 * when a setter actually changes a value. The first construction in the process registers both
 * properties, under the same names the setters report. Setters go through Changed and then the
 * virtual OnPropertyChanged, so a subclass can step in before the event is raised.
 */
#include "Host/Services/LogoData.h"

#include <mutex>

#include "Toolkit/PropertyRegistry.h"

namespace Host {

LogoData::LogoData(std::shared_ptr<Toolkit::Bitmap> logoImage, bool visible)
    : m_logoImage(std::move(logoImage)), m_visible(visible) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Toolkit::PropertyRegistry::Register<LogoData, std::shared_ptr<Toolkit::Bitmap>>("LogoImage", &LogoData::LogoImage,
                                                                                         &LogoData::SetLogoImage);
        Toolkit::PropertyRegistry::Register<LogoData, bool>("Visible", &LogoData::Visible, &LogoData::SetVisible);
    });
}

void LogoData::SetLogoImage(std::shared_ptr<Toolkit::Bitmap> value) {
    // shared_ptr equality compares pointers, so setting the same bitmap again raises nothing.
    if (value == m_logoImage) return;
    m_logoImage = std::move(value);
    Changed("LogoImage");
}

void LogoData::SetVisible(bool value) {
    if (value == m_visible) return;
    m_visible = value;
    Changed("Visible");
}

void LogoData::Changed(const char* name) {
    Toolkit::PropertyChangedEventArgs e(name);
    OnPropertyChanged(e);
}

void LogoData::OnPropertyChanged(Toolkit::PropertyChangedEventArgs& e) { PropertyChanged.Raise(this, e); }

}  // namespace Host
