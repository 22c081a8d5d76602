#pragma once
// The demo's gallery of the skinned and standard controls (key F9): image buttons, check boxes and
// radio buttons shaped by their artwork on the artwork's background colour, every look of each
// shown side by side, and the toolkit's standard button, check box and radio button on a panel.
// Tool tips name the controls; the line at the bottom tells what was clicked last. Closing hides it.
#include <memory>
#include <string>
#include <vector>

#include "CommonControls/Controls/StateImageButton.h"
#include "CommonControls/Controls/StateImageCheckBox.h"
#include "CommonControls/Controls/StateImageRadioButton.h"
#include "Toolkit/Form.h"
#include "Toolkit/Label.h"
#include "Toolkit/ToolTip.h"

namespace Demo {

class ControlsGalleryWindow : public Toolkit::Form {
public:
    ControlsGalleryWindow();
    ~ControlsGalleryWindow() override;
    using Control::Dispose;

    // What the status line shows ("" until something was clicked).
    const std::string& LastAction() const { return m_lastAction; }
    const std::vector<CommonControls::StateImageButton*>& ImageButtons() const { return m_buttons; }
    const std::vector<CommonControls::StateImageCheckBox*>& ImageCheckBoxes() const { return m_checkBoxes; }
    const std::vector<CommonControls::StateImageRadioButton*>& ImageRadioButtons() const { return m_radios; }

protected:
    void OnFormClosing(Toolkit::FormClosingEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    Toolkit::Label& AddLabel(const std::string& text, int x, int y, int width, int height);
    // The looks of one control side by side, each captioned.
    void AddLookStrip(const std::vector<std::pair<std::string, std::shared_ptr<Toolkit::Bitmap>>>& looks, int x, int y);
    void Report(const std::string& action);

    Toolkit::ToolTip m_toolTip;
    Toolkit::Label* m_status = nullptr;
    std::string m_lastAction;
    std::vector<CommonControls::StateImageButton*> m_buttons;
    std::vector<CommonControls::StateImageCheckBox*> m_checkBoxes;
    std::vector<CommonControls::StateImageRadioButton*> m_radios;
};

}  // namespace Demo
