#pragma once
// A title-bar button of the sub-window frame: three pictures (normal, pushed, pointer over), a click
// on release inside, and the form's cancel-button role.
//
// Stand-in until the shaped state image button of the skinned controls is merged: it shows the
// same pictures and takes the same clicks; the pictures' pixels of the back colour (the key colour
// of the shaped buttons) are drawn see-through instead of cutting the window.
#include <map>
#include <memory>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Control.h"
#include "Toolkit/Form.h"

namespace CommonControls {

enum class TitleButtonState { Normal = 0, Pushed = 1, MouseOn = 2 };

class SubWindowTitleButton : public Toolkit::Control, public Toolkit::IButtonControl {
public:
    SubWindowTitleButton();
    ~SubWindowTitleButton() override;
    using Toolkit::Control::Dispose;

    const std::shared_ptr<Toolkit::Bitmap>& Image(TitleButtonState state) const;
    // Repaints only when the picture of the state shown changes.
    void SetImage(TitleButtonState state, std::shared_ptr<Toolkit::Bitmap> image);
    // Applies a whole set; a state missing from it clears that picture.
    void SetImages(const std::map<TitleButtonState, std::shared_ptr<Toolkit::Bitmap>>& images);
    // The state whose picture shows now.
    TitleButtonState ShownState() const;

    const std::string& ToolTipText() const { return m_toolTipText; }
    void SetToolTipText(const std::string& text) { m_toolTipText = text; }

    // Only reported (as a form's accept or cancel button): the click itself sets no result on the
    // form; whoever handles Click decides how the dialog ends.
    Toolkit::DialogResult DialogResult() const override { return m_dialogResult; }
    void SetDialogResult(Toolkit::DialogResult value) override { m_dialogResult = value; }
    void PerformClick() override;

protected:
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void OnMouseEnter(Toolkit::EventArgs& e) override;
    void OnMouseLeave(Toolkit::EventArgs& e) override;
    void OnMouseDown(Toolkit::MouseEventArgs& e) override;
    void OnMouseMove(Toolkit::MouseEventArgs& e) override;
    void OnMouseUp(Toolkit::MouseEventArgs& e) override;
    void OnBackColorChanged(Toolkit::EventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    void SetFlags(bool over, bool pushed);

    std::map<TitleButtonState, std::shared_ptr<Toolkit::Bitmap>> m_images;
    std::map<TitleButtonState, std::unique_ptr<Toolkit::Bitmap>> m_keyed;  // key colour made see-through
    std::string m_toolTipText;
    Toolkit::DialogResult m_dialogResult = Toolkit::DialogResult::None;
    bool m_over = false;
    bool m_pushed = false;
};

}  // namespace CommonControls
