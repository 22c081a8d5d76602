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
    // Room kept free at the right end (for controls placed there, such as logos).
    void SetRightInset(int value);

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;

private:
    std::string m_subtitle;
    std::string m_status;
    int m_rightInset = 0;
};

}  // namespace Demo
