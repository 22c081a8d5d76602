#pragma once
// Pictures of controls for tests: render through the paint handlers, save a PNG next to the build
// (CC_TEST_ARTIFACTS) for a person to look at when a pixel check fails.
#include <memory>
#include <string>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Control.h"
#include "Toolkit/Form.h"

namespace TestSupport {

// The control's client area drawn by its (and its children's) paint handlers. The control need not
// be shown. Throws for a control of zero size.
std::unique_ptr<Toolkit::Bitmap> RenderControl(Toolkit::Control& control);

// What the window system shows of the control now (its window's contents, not a new paint). The
// control must be on a shown, exposed form.
std::unique_ptr<Toolkit::Bitmap> GrabScreen(Toolkit::Control& control);

// Writes the bitmap as <directory>/<name>.png (directories created) and returns the path.
std::string SaveArtifactTo(const std::string& directory, const Toolkit::Bitmap& bitmap, const std::string& name);

#ifdef CC_TEST_ARTIFACTS
inline std::string SaveArtifact(const Toolkit::Bitmap& bitmap, const std::string& name) {
    return SaveArtifactTo(CC_TEST_ARTIFACTS, bitmap, name);
}
#endif

// Shows the form and lets the window system expose it, so that synchronous painting (Update,
// PresentFrame) reaches the window. Pumps events a bounded number of times; never sleeps.
void ShowAndExpose(Toolkit::Form& form);
bool IsExposed(Toolkit::Control& control);

}  // namespace TestSupport
