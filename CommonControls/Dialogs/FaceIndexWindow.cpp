/*
 * Builds the face-index window's controls in code and wires its buttons. Small helpers create a
 * label or a button, name, place and caption it, add it to the parent and return the reference the
 * collection gives back. The matching public pointer keeps that reference, while the parent's
 * control collection owns the control. Button clicks reach virtual handlers, so a derived window
 * changes what a button does by overriding its handler; in this class only the jump button acts.
 */
#include "CommonControls/Dialogs/FaceIndexWindow.h"

#include <memory>

namespace CommonControls {

namespace {

using Toolkit::AnchorStyles;

// Takes a label the caller has already configured (size, anchor, style), adds the shared name,
// position and text, and returns the reference the collection hands back once it has taken
// ownership.
template <typename T>
T& AddLabel(Toolkit::Control& parent, std::unique_ptr<T> control, const char* name, int x, int y, const char* text) {
    control->SetName(name);
    control->SetLocation({x, y});
    control->SetText(text);
    return parent.Controls().Add(std::move(control));
}

// An auto-sized label with a transparent back colour, so the window's background shows through
// behind the text.
Toolkit::Label& TransparentLabel(Toolkit::Control& parent, const char* name, int x, int y, const char* text) {
    auto label = std::make_unique<Toolkit::Label>();
    label->SetAutoSize(true);
    label->SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor, true);
    label->SetBackColor(Toolkit::Color::Transparent());
    return AddLabel(parent, std::move(label), name, x, y, text);
}

Toolkit::Button& AddButton(Toolkit::Control& parent, const char* name, Toolkit::Rectangle bounds, const char* text) {
    auto button = std::make_unique<Toolkit::Button>();
    button->SetName(name);
    button->SetBounds(bounds);
    button->SetText(text);
    return parent.Controls().Add(std::move(button));
}

}  // namespace

FaceIndexWindow::FaceIndexWindow() { InitializeComponent(); }

FaceIndexWindow::FaceIndexWindow(Host::ServiceManager*) { InitializeComponent(); }

FaceIndexWindow::~FaceIndexWindow() { Dispose(); }

void FaceIndexWindow::InitializeComponent() {
    SuspendLayout();
    SetName("FaceIndexWindow");
    GroupLabel = &TransparentLabel(*this, "GroupLabel", 10, 34, "グループ");
    FaceLabel = &TransparentLabel(*this, "FaceLabel", 182, 34, "顔");

    auto faces = std::make_unique<Toolkit::ListView>();
    faces->SetName("FaceListView");
    faces->SetBounds(181, 53, 386, 206);
    // Anchored on all four sides, the face list is the part that grows and shrinks with the
    // window, while the group list sets no anchor of its own.
    faces->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    FaceListView = &Controls().Add(std::move(faces));

    JumpButton = &AddButton(*this, "JumpButton", {580, 54, 75, 23}, "ジャンプ");
    MoveButton = &AddButton(*this, "MoveButton", {580, 98, 74, 23}, "移動...");
    GroupButton = &AddButton(*this, "GroupButton", {579, 180, 74, 23}, "グループ...");
    InfoLabel = &TransparentLabel(*this, "InfoLabel", 182, 273, "画像情報");

    auto info = std::make_unique<Toolkit::Label>();
    info->SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor, true);
    info->SetBackColor(Toolkit::Color::Transparent());
    info->SetSize({361, 37});
    // Anchored bottom, left and right, so the information text stays below the face list and
    // widens with it while keeping its height of 37.
    info->SetAnchor(AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    PhotoInfoLabel = &AddLabel(*this, std::move(info), "PhotoInfoLabel", 181, 295, "画像情報");

    auto groups = std::make_unique<Toolkit::ListView>();
    groups->SetName("GroupListView");
    groups->SetBounds(12, 53, 157, 281);
    GroupListView = &Controls().Add(std::move(groups));

    SetClientSize({663, 342});
    SetControlBox(true);
    SetSizeGripStyle(Toolkit::SizeGripStyle::Show);
    SetFormBorderStyle(Toolkit::FormBorderStyle::FixedSingle);
    SetShowInTaskbar(false);
    SetText("顔インデックス");
    ResumeLayout(false);

    // Each subscription is stored in the window so the handler stays connected while the window
    // exists. The lambdas capture this and call the virtual handlers, so an override in a derived
    // window is what runs.
    m_subscriptions.push_back(JumpButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { JumpButton_Click(); }));
    m_subscriptions.push_back(MoveButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { MoveButton_Click(); }));
    m_subscriptions.push_back(GroupButton->Click.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) { GroupButton_Click(); }));
}

// Empty here, so both lists stay without items unless an override fills them.
void FaceIndexWindow::InitializeFaceListView(Host::ServiceManager*) {}

// Only sets the dialog result to OK, which ends the dialog; nothing is chosen or stored here.
void FaceIndexWindow::JumpButton_Click() { SetDialogResult(Toolkit::DialogResult::OK); }

// Empty in this class, as is the group button's handler; an override is the only way to give
// either button work.
void FaceIndexWindow::MoveButton_Click() {}

void FaceIndexWindow::GroupButton_Click() {}

}  // namespace CommonControls
