#pragma once
// A stock group box: a captioned frame (its Text) around child controls, drawn by the platform.
// Children are placed in client coordinates; docked children go inside the frame.
#include <memory>

#include "Toolkit/Control.h"

namespace Toolkit {

class GroupBox : public Control {
public:
    GroupBox();
    ~GroupBox() override;
    using Control::Dispose;

    Rectangle DisplayRectangle() const override;

protected:
    void OnTextChanged(EventArgs& e) override;
    void OnFontChanged(EventArgs& e) override;
    void OnEnabledChanged(EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace Toolkit
