#pragma once
// The small see-through window that shows an item's text beside the pointer: a main line and,
// below it, the lines the host marks as important, drawn white with a black outline, with a thin
// leader line from the pointer to the underline of the main text. Everything else of the window is
// the transparency key, so only the lines and the text are seen.
//
// It never takes the focus (shown without activation) and takes no input (disabled). It opens
// above and to the right of the pointer, to the left when it would pass the working area's right
// edge and below when it would pass its top. It can reveal its main text one character per
// AnimationInterval, which the grid view does not use.
//
// A top-level form: whoever creates it owns it; Close() disposes it.
#include <memory>
#include <string>
#include <vector>

#include "Host/Services/PropertyProvider.h"
#include "Toolkit/Color.h"
#include "Toolkit/Form.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Timer.h"

namespace CommonControls {

class PopupString : public Toolkit::Form {
public:
    static constexpr int FrameWidth = 1;
    static constexpr int SlashWidth = 50;
    static constexpr int AnimationInterval = 500;
    static constexpr int LineSize = 1;
    static constexpr Toolkit::Color FrameColor() { return Toolkit::Color::Black(); }
    // The background, which is also the transparency key.
    static constexpr Toolkit::Color KeyColor() { return Toolkit::Color::FromArgb(64, 64, 64); }

    // Where the window goes relative to the pointer.
    enum Direction : int {
        RightAbove = 0,
        LeftAbove = 1,
        RightBelow = 10,
        LeftBelow = 11,
    };

    // The window's geometry, computed from the measured text sizes alone.
    struct Layout {
        Toolkit::SizeF AllStringSize;
        Toolkit::Size WindowSize;
        Toolkit::Point Location;
        int DrawDirection = RightAbove;
    };

    // The leader polyline and the left edge of the text, in window coordinates.
    struct Leader {
        Toolkit::Point Start;
        Toolkit::Point Bend;
        Toolkit::Point End;
        int TextLeft = 0;
    };

    // Only the form settings; no text.
    PopupString();
    // Main text: the first item's description; extra lines: the later items marked important.
    PopupString(Toolkit::Point screenPoint, const std::vector<Host::PropertyWindowTextItem>& properties,
                bool useAnimation);
    PopupString(Toolkit::Point screenPoint, std::string text, bool useAnimation,
                const std::vector<std::string>& additionalStrings);
    PopupString(Toolkit::Point screenPoint, std::string text, bool useAnimation);
    ~PopupString() override;
    using Toolkit::Form::Dispose;

    const std::string& MainText() const { return m_popupStrings; }
    const std::vector<std::string>& AdditionalStrings() const { return m_additionalStrings; }
    int DrawDirection() const { return m_drawDirection; }
    // How many characters of the main text are drawn now.
    int ShownCharacterCount() const { return m_stringNum; }
    bool IsAnimating() const { return m_animationTimer && m_animationTimer->Enabled(); }
    Toolkit::SizeF MainTextSize() const { return m_stringSize; }
    const std::vector<Toolkit::SizeF>& AdditionalStringSizes() const { return m_additionalStringSizes; }
    Toolkit::SizeF AllStringSize() const { return m_allStringSize; }

    // The layout arithmetic: total size of the text block, window size (at most half the working
    // area wide), and location and direction around screenPoint.
    static Layout ComputeLayout(Toolkit::SizeF mainSize, const std::vector<Toolkit::SizeF>& additionalSizes,
                                Toolkit::Point screenPoint, const Toolkit::Rectangle& workingArea);
    static Leader ComputeLeader(int direction, Toolkit::Size windowSize, Toolkit::SizeF mainSize);

protected:
    bool ShowWithoutActivation() const override { return true; }
    void OnPaint(Toolkit::PaintEventArgs& e) override;
    void Dispose(bool disposing) override;

private:
    void InitializeComponent();
    void LayoutStrings(Toolkit::Point screenPoint, bool useAnimation);
    void OnAnimationTick();
    void StopAnimation();
    // Draws text in the frame colour at every offset within the frame width, then in the fore colour.
    void DrawOutlinedString(Toolkit::Graphics& g, const std::string& text, const Toolkit::RectangleF& layout) const;

    int m_drawDirection = RightAbove;
    std::string m_popupStrings;
    int m_stringNum = 0;
    Toolkit::SizeF m_stringSize;
    std::unique_ptr<Toolkit::Timer> m_animationTimer;
    std::vector<std::string> m_additionalStrings;
    std::vector<Toolkit::SizeF> m_additionalStringSizes;
    Toolkit::SizeF m_allStringSize;
};

}  // namespace CommonControls
