/*
 * Builds one picture box per logo and binds each, one way, to its logo and to the panel's shared
 * settings. The panel publishes SizeMode, PictureBoxSize and PicturBoxMargin through
 * PropertyChanged, so every bound box picks up a new value. Their getters and setters are
 * registered by name, once, before any binding reads them. Setting a collection tears down the old
 * boxes and builds the new ones under one layout suspension.
 */
#include "CommonControls/Controls/LogoDataFlowLayoutPanel.h"

#include <mutex>

#include "Toolkit/Binding.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/PropertyRegistry.h"

namespace CommonControls {

namespace {

// call_once makes registration happen once, however many panels are built and from whatever
// thread.
void RegisterProperties() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        using Toolkit::PropertyRegistry;
        PropertyRegistry::Register<Toolkit::PictureBox, std::shared_ptr<Toolkit::Bitmap>>(
            "Image", &Toolkit::PictureBox::Image, &Toolkit::PictureBox::SetImage);
        PropertyRegistry::Register<Toolkit::PictureBox, Toolkit::PictureBoxSizeMode>(
            "SizeMode", &Toolkit::PictureBox::SizeMode, &Toolkit::PictureBox::SetSizeMode);
        PropertyRegistry::Register<Toolkit::Control, Toolkit::Padding>("Margin", &Toolkit::Control::Margin,
                                                                       &Toolkit::Control::SetMargin);
        PropertyRegistry::Register<LogoDataFlowLayoutPanel, Toolkit::Padding>(
            "PicturBoxMargin", &LogoDataFlowLayoutPanel::PicturBoxMargin, &LogoDataFlowLayoutPanel::SetPicturBoxMargin);
        PropertyRegistry::Register<LogoDataFlowLayoutPanel, Toolkit::PictureBoxSizeMode>(
            "SizeMode", &LogoDataFlowLayoutPanel::SizeMode, &LogoDataFlowLayoutPanel::SetSizeMode);
        PropertyRegistry::Register<LogoDataFlowLayoutPanel, Toolkit::Size>(
            "PictureBoxSize", &LogoDataFlowLayoutPanel::PictureBoxSize, &LogoDataFlowLayoutPanel::SetPictureBoxSize);
    });
}

// The panel's values flow to the boxes only: a box that sizes itself (AutoSize) must not write its
// size back to the panel and so to every other box.
constexpr auto OneWay = Toolkit::DataSourceUpdateMode::Never;

}  // namespace

LogoDataFlowLayoutPanel::LogoDataFlowLayoutPanel() {
    RegisterProperties();
    // Each default raises PropertyChanged, with no boxes bound yet to hear it.
    SetPicturBoxMargin(Toolkit::Padding(2));
    SetSizeMode(Toolkit::PictureBoxSizeMode::AutoSize);
    SetPictureBoxSize({10, 10});
}

LogoDataFlowLayoutPanel::~LogoDataFlowLayoutPanel() { Dispose(); }

void LogoDataFlowLayoutPanel::Dispose(bool disposing) {
    // The panel drops its share of the collection before the base disposal runs.
    if (disposing) m_dataSource.reset();
    FlowLayoutPanel::Dispose(disposing);
}

void LogoDataFlowLayoutPanel::SetDataSource(std::shared_ptr<LogoCollection> value) {
    // Setting the same collection pointer again rebuilds nothing; only a different pointer or null
    // does.
    if (value == m_dataSource) return;
    SuspendLayout();
    RemovePictureBoxes();
    if (value) {
        // Null entries are skipped; boxes follow the collection's order.
        for (const auto& logo : *value) {
            if (logo) AddPictureBox(*logo);
        }
    }
    m_dataSource = std::move(value);
    // Layout is deferred until every box is in, then done once.
    ResumeLayout(true);
}

void LogoDataFlowLayoutPanel::RemovePictureBoxes() {
    // The bindings go with each box; they must end before the logos they read can go.
    for (Toolkit::Control* child : Controls().ToVector()) {
        if (auto owned = Controls().Remove(*child)) owned->Dispose();
    }
}

void LogoDataFlowLayoutPanel::AddPictureBox(Host::LogoData& logo) {
    auto box = std::make_unique<Toolkit::PictureBox>();
    Toolkit::ControlBindingsCollection& bindings = Toolkit::Bindings::Of(*box);
    bindings.Add("Image", logo, "LogoImage", false, OneWay);
    bindings.Add("Visible", logo, "Visible", false, OneWay);
    bindings.Add("SizeMode", *this, "SizeMode", false, OneWay);
    // The size mode is read only when the box is made; a later SetSizeMode does not switch a box
    // between the two sizing paths.
    if (m_sizeMode != Toolkit::PictureBoxSizeMode::CenterImage) {
        bindings.Add("Size", *this, "PictureBoxSize", false, OneWay);
    } else {
        const Toolkit::FlowDirection direction = FlowDirection();
        const bool vertical = direction == Toolkit::FlowDirection::TopDown || direction == Toolkit::FlowDirection::BottomUp;
        const auto& image = logo.LogoImage();
        const int logoWidth = image ? image->Width() : 0;
        const int logoHeight = image ? image->Height() : 0;
        // A horizontal flow with PictureBoxSize 10x10 and a 40x24 logo gives 40x10; a vertical one
        // gives 10x24. No image gives a zero.
        box->SetSize(vertical ? Toolkit::Size{m_pictureBoxSize.Width, logoHeight}
                              : Toolkit::Size{logoWidth, m_pictureBoxSize.Height});
    }
    bindings.Add("Margin", *this, "PicturBoxMargin", false, OneWay);
    Controls().Add(std::move(box));
}

void LogoDataFlowLayoutPanel::SetPicturBoxMargin(Toolkit::Padding value) {
    m_picturBoxMargin = value;
    // Raised even when the value is unchanged, so bound boxes re-read it.
    Changed("PicturBoxMargin");
}

void LogoDataFlowLayoutPanel::SetSizeMode(Toolkit::PictureBoxSizeMode value) {
    m_sizeMode = value;
    Changed("SizeMode");
}

void LogoDataFlowLayoutPanel::SetPictureBoxSize(Toolkit::Size value) {
    m_pictureBoxSize = value;
    Changed("PictureBoxSize");
}

void LogoDataFlowLayoutPanel::Changed(const char* name) {
    Toolkit::PropertyChangedEventArgs e(name);
    // The name must equal the one registered and bound, or no box updates.
    OnPropertyChanged(e);
}

void LogoDataFlowLayoutPanel::OnPropertyChanged(Toolkit::PropertyChangedEventArgs& e) { PropertyChanged.Raise(this, e); }

}  // namespace CommonControls
