#pragma once
// The strip at the top of the demo window: the application's name and what is shown.
#include <string>

#include "Toolkit/Control.h"

namespace Demo {

class TitleBanner : public Toolkit::Control {
public:
    TitleBanner();
    void SetSubtitle(const std::string& value);
    // Work in progress (scanning, thumbnails), shown at the right end; empty hides it.
    void SetStatus(const std::string& value);
    const std::string& Status() const { return m_status; }

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;

private:
    std::string m_subtitle;
    std::string m_status;
};

}  // namespace Demo
