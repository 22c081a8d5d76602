/*
 * Wires the compact tray's frame, buttons, drag and resize handling, and thumbnail list to a
 * service. The constructor builds the layout, subscribes to its ServiceManager's registration and
 * start events, and starts the skin binding. OnLoad and Started both call SetService, which saves
 * the previous service's placement, restores the new one's and fills the list once per service.
 * Entries in m_objectItemDictionary pair each target with its list item and the identity of the
 * picture shown, and every access to that map takes the recursive mutex m_syncObj. Moving and
 * resizing share one pattern: MouseDown records the start, MouseMove applies the cursor delta, and
 * MouseUp or capture loss ends either one.
 */
#include "CommonControls/CommandTray/CommandListSmallWindow.h"

#include <algorithm>
#include <initializer_list>

#include "CommonControls/CommandTray/CommandListSmallWindowGeometry.h"
#include "CommonControls/GridView3D/MediaObjectCollection.h"
#include "CommonControls/Resources/Images.h"
#include "Host/Commands/ICommandListWindowSettings.h"
#include "Host/Services/ServiceManager.h"
#include "Host/Skins/SkinPropertyRegistry.h"
#include "Toolkit/Brush.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/DragDrop.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Keys.h"
#include "Toolkit/Pen.h"
#include "Toolkit/Screen.h"

namespace CommonControls {

namespace {

using Toolkit::AnchorStyles;
using Toolkit::Color;
using Toolkit::MouseButtons;
using Toolkit::Point;
using Toolkit::Rectangle;
using Toolkit::Size;

// Loads a packaged picture by name: Art("Close_normal") asks for
// CommandListSmallWindow/Close_normal.png.
std::shared_ptr<Toolkit::Bitmap> Art(const std::string& name) {
    return Resources::Images().GetBitmap("CommandListSmallWindow/" + name + ".png");
}

void RegisterSkinProperties() {
    // The static local runs the lambda once per process, so later windows skip registration. The
    // four properties let a skin replace each state image of a StateImageButton.
    static const bool registered = [] {
        auto& registry = Host::SkinPropertyRegistry::Instance();
        registry.Register<StateImageButton>("NormalImage", [](StateImageButton& b, const Host::SkinValue& v) { b.SetNormalImage(v.AsPicture()); });
        registry.Register<StateImageButton>("MouseOnImage", [](StateImageButton& b, const Host::SkinValue& v) { b.SetMouseOnImage(v.AsPicture()); });
        registry.Register<StateImageButton>("PushImage", [](StateImageButton& b, const Host::SkinValue& v) { b.SetPushImage(v.AsPicture()); });
        registry.Register<StateImageButton>("DisabledImage", [](StateImageButton& b, const Host::SkinValue& v) { b.SetDisabledImage(v.AsPicture()); });
        return true;
    }();
    (void)registered;
}

// A grey card in the thumbnail size, shown until a target's picture is loaded.
std::unique_ptr<Toolkit::Bitmap> Placeholder(Size size) {
    // Each side is raised to at least 1, so a zero or negative thumbnail size still yields a valid
    // bitmap.
    auto bitmap = std::make_unique<Toolkit::Bitmap>(std::max(size.Width, 1), std::max(size.Height, 1));
    auto g = Toolkit::Graphics::FromImage(*bitmap);
    g->Clear(Color::FromArgb(72, 78, 88));
    // The outline is one pixel smaller than the bitmap so that its right and bottom edges stay
    // inside it.
    g->DrawRectangle(Toolkit::Pen(Color::FromArgb(120, 128, 140)), Rectangle(0, 0, bitmap->Width() - 1, bitmap->Height() - 1));
    const int cx = bitmap->Width() / 2, cy = bitmap->Height() / 2;
    // Three 3x3 dots centred vertically on cy. For a card 100 pixels wide, cx is 50 and the dots
    // start at x 44, 49 and 54.
    g->FillRectangle(Toolkit::SolidBrush(Color::FromArgb(120, 128, 140)), Rectangle(cx - 6, cy - 1, 3, 3));
    g->FillRectangle(Toolkit::SolidBrush(Color::FromArgb(120, 128, 140)), Rectangle(cx - 1, cy - 1, 3, 3));
    g->FillRectangle(Toolkit::SolidBrush(Color::FromArgb(120, 128, 140)), Rectangle(cx + 4, cy - 1, 3, 3));
    return bitmap;
}

const ReadOnlyMediaObjectCollection* DraggedObjects(const Toolkit::DragEventArgs& e) {
    // Null when the drag carries no collection of this type.
    return e.Data().GetData<ReadOnlyMediaObjectCollection>();
}

}  // namespace

CommandListSmallWindow::CommandListSmallWindow(Host::SkinManager& skins) {
    RegisterSkinProperties();
    BuildLayout();
    m_serviceManager = std::make_unique<Host::ServiceManager>();
    // Each Subscribe result is kept, so Dispose can drop all three subscriptions by clearing the
    // vector.
    m_serviceSubscriptions.push_back(m_serviceManager->CommandTargetRegistered.Subscribe(
        [this](Toolkit::Object*, Host::CommandTargetEventArgs& e) { OnRegistered(e); }));
    m_serviceSubscriptions.push_back(m_serviceManager->CommandTargetUnregistered.Subscribe(
        [this](Toolkit::Object*, Host::CommandTargetEventArgs& e) { OnUnregistered(e); }));
    m_serviceSubscriptions.push_back(m_serviceManager->Started.Subscribe(
        [this](Toolkit::Object*, Toolkit::EventArgs&) { SetService(Host::ServiceManager::Services().SelectedItem()); }));
    // The skin binding receives frame panels looked up by name in m_panels, so BuildLayout must
    // have run first.
    m_skin = std::make_unique<SkinBinding>(
        *this, "CommandListSmallWindow",
        std::vector<Toolkit::Control*>{m_listViewAreaPanel, m_resizePanel, m_panels["LeftTopPanel"], m_panels["RightTopPanel"],
                                       m_restoreButton, m_closeButton, m_panels["LeftBottomPanel"], m_unregisterButton,
                                       m_panels["LeftCenterPanel"], m_panels["TopCenterPanel"], m_panels["BottomCenterPanel"],
                                       m_panels["RightCenterPanel"]},
        std::vector<Toolkit::Control*>{}, SkinChangeVariant::FloatingWindow, skins);
    m_skin->Start();
}

CommandListSmallWindow::~CommandListSmallWindow() { Dispose(true); }

void CommandListSmallWindow::Dispose(bool disposing) {
    // m_disposed makes the window's own cleanup run once even if Dispose is called again, while
    // Form::Dispose is still reached on every call.
    if (!m_disposed) {
        m_disposed = true;
        // A move in progress would otherwise leave the cursor confined after the window is gone.
        EndMove();
        m_resizeWindow = false;
        m_serviceSubscriptions.clear();
        if (m_skin) m_skin->Dispose();
        if (m_toolTip) m_toolTip->Dispose();
        m_serviceManager.reset();
    }
    Form::Dispose(disposing);
}

Toolkit::Panel& CommandListSmallWindow::AddPanel(const char* name, Rectangle bounds, AnchorStyles anchor) {
    auto panel = std::make_unique<Toolkit::Panel>();
    panel->SetName(name);
    panel->SetBounds(bounds);
    panel->SetAnchor(anchor);
    Toolkit::Panel& added = Controls().Add(std::move(panel));
    // The panel is registered by name for Panel() and the skin list; a repeated name replaces the
    // earlier entry.
    m_panels[name] = &added;
    return added;
}

void CommandListSmallWindow::BuildLayout() {
    SuspendLayout();
    SetName("CommandListSmallWindow");
    SetText("コマンドトレイ");
    SetFormBorderStyle(Toolkit::FormBorderStyle::None);
    SetControlBox(false);
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    // The panel columns below (106 + 139 + 105) and rows (50 + 87 + 49) add up exactly to this 350
    // x 186 client area.
    SetClientSize({350, 186});
    SetMinimumSize({212, 102});
    SetAllowDrop(true);
    // The back colour and the transparency key are the same colour, so any area that no panel
    // covers is meant to show through.
    SetBackColor(TransparentKey);
    SetTransparencyKey(TransparentKey);
    m_toolTip = std::make_unique<Toolkit::ToolTip>();

    using A = AnchorStyles;
    // Front to back.
    m_listViewAreaPanel = &AddPanel("ListViewAreaPanel", {29, 7, 292, 173}, A::Top | A::Bottom | A::Left | A::Right);
    AddPanel("BottomCenterPanel", {106, 137, 139, 49}, A::Bottom | A::Left | A::Right);
    AddPanel("TopCenterPanel", {106, 0, 139, 50}, A::Top | A::Left | A::Right);
    AddPanel("LeftCenterPanel", {0, 50, 106, 87}, A::Top | A::Bottom | A::Left);
    AddPanel("LeftBottomPanel", {0, 137, 106, 49}, A::Bottom | A::Left);
    AddPanel("RightTopPanel", {245, 0, 105, 50}, A::Top | A::Right);
    AddPanel("LeftTopPanel", {0, 0, 106, 50}, A::Top | A::Left);
    m_resizePanel = &AddPanel("ResizePanel", {245, 137, 105, 49}, A::Bottom | A::Right);
    // Anchored to the bottom only, unlike the left edge panel: it slides down with the window's
    // bottom edge and keeps its height, the list area covering what it leaves.
    AddPanel("RightCenterPanel", {245, 50, 105, 87}, A::Bottom);

    const std::pair<const char*, const char*> pictures[] = {
        {"ListViewAreaPanel", "ListViewArea"}, {"BottomCenterPanel", "BottomCenter"}, {"TopCenterPanel", "TopCenter"},
        {"LeftCenterPanel", "LeftCenter"},     {"LeftBottomPanel", "LeftBottom"},     {"RightTopPanel", "RightTop"},
        {"LeftTopPanel", "LeftTop"},           {"ResizePanel", "Resize"},             {"RightCenterPanel", "RightCenter"},
    };
    for (const auto& [panel, picture] : pictures) {
        Toolkit::Panel& p = *m_panels[panel];
        p.SetBackColor(Color::FromArgb(30, 36, 46));
        p.SetBackgroundImage(Art(picture));
        // Only the list area is stretched to fill its panel; the edge and corner pictures tile as
        // the panels grow.
        p.SetBackgroundImageLayout(p.Name() == "ListViewAreaPanel" ? Toolkit::ImageLayout::Stretch : Toolkit::ImageLayout::Tile);
    }

    auto view = std::make_unique<ImageListView>();
    view->SetName("ThumbnailListView");
    // The view fills the list panel's client area from its origin and, through its anchors, keeps
    // doing so when the panel resizes.
    view->SetBounds(Rectangle(Point(), m_listViewAreaPanel->ClientSize()));
    view->SetAnchor(A::Top | A::Bottom | A::Left | A::Right);
    view->SetBorderStyle(Toolkit::BorderStyle::FixedSingle);
    view->SetBackColor(Color::Transparent());
    // The view is a child of the list panel, not of the form.
    m_thumbnailListView = &m_listViewAreaPanel->Controls().Add(std::move(view));

    // Builds one image button from the art prefix plus _normal, _mouseon and _push, and adds
    // _disabled only when disabledLook is set.
    auto button = [this](Toolkit::Panel& parent, const char* name, Rectangle bounds, A anchor, const char* text,
                         const char* tip, const char* art, bool disabledLook) -> StateImageButton& {
        auto b = std::make_unique<StateImageButton>();
        b->SetName(name);
        b->SetBounds(bounds);
        b->SetAnchor(anchor);
        b->SetText(text);
        // Uses the same colour as the form's transparency key, so the button's own background
        // shows through.
        b->SetBackColor(TransparentKey);
        b->SetNormalImage(Art(std::string(art) + "_normal"));
        b->SetMouseOnImage(Art(std::string(art) + "_mouseon"));
        b->SetPushImage(Art(std::string(art) + "_push"));
        if (disabledLook) b->SetDisabledImage(Art(std::string(art) + "_disabled"));
        b->SetTabStop(false);
        StateImageButton& added = parent.Controls().Add(std::move(b));
        m_toolTip->SetToolTip(added, tip);
        return added;
    };
    Toolkit::Panel& rightTop = *m_panels["RightTopPanel"];
    m_closeButton = &button(rightTop, "CloseButton", {81, 3, 20, 19}, A::Top | A::Right, "×", "閉じる", "Close", false);
    m_restoreButton = &button(rightTop, "RestoreButton", {81, 22, 20, 19}, A::Top | A::Right, "大", "大きいコマンドトレイ", "Restore", false);
    m_unregisterButton = &button(*m_panels["LeftBottomPanel"], "UnregisterButton", {3, 26, 20, 20}, A::Bottom | A::Left, "解",
                                 "登録解除", "Unregister", true);
    // Stays disabled until a fill or a registration leaves items in the view.
    m_unregisterButton->SetEnabled(false);

    m_resizePanel->SetCursor(Toolkit::Cursors::SizeNWSE);
    m_toolTip->SetToolTip(*m_resizePanel, "サイズ変更");

    m_closeButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { Close(); };
    // Only raises WindowModeChanged; switching to the large tray is left to its subscribers.
    m_restoreButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { OnWindowModeChanged(Toolkit::EventArgs::Empty()); };
    m_unregisterButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { UnregisterSelectedItems(); };

    for (const auto& [name, panel] : m_panels) {
        // The resize panel is left out, because its own handlers below drive resizing and would
        // otherwise also start a window move.
        if (panel != m_resizePanel) HookWindowDrag(*panel);
    }
    HookWindowDrag(*m_thumbnailListView);

    m_resizePanel->MouseDown += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
        if (e.Button() != MouseButtons::Left) return;
        m_resizeWindow = true;
        m_startResizingWindowMousePos = Toolkit::Cursor::Position();
        // Size() here is the window's current size, the base to which the cursor delta is added.
        m_startResizingWindowSize = Size();
    };
    m_resizePanel->MouseMove += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
        if (!m_resizeWindow) return;
        // MouseMove reports the buttons held down; a move without the left button means the
        // release was missed, so resizing stops.
        if (!Toolkit::HasFlag(e.Button(), MouseButtons::Left)) {
            m_resizeWindow = false;
            return;
        }
        const Point p = Toolkit::Cursor::Position();
        const Toolkit::Size minimum = MinimumSize();
        // The new size is the start size plus the cursor's travel, floored at MinimumSize. From
        // 350 x 186, a move of (+30, -100) gives 380 x 102.
        SetSize({std::max(m_startResizingWindowSize.Width + p.X - m_startResizingWindowMousePos.X, minimum.Width),
                 std::max(m_startResizingWindowSize.Height + p.Y - m_startResizingWindowMousePos.Y, minimum.Height)});
    };
    m_resizePanel->MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
        if (e.Button() == MouseButtons::Left) m_resizeWindow = false;
    };
    // Losing mouse capture ends the resize even without a MouseUp.
    m_resizePanel->MouseCaptureChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) { m_resizeWindow = false; };
    // The pointer must not stay confined after the drag ended some other way.
    Deactivate += [this](Toolkit::Object*, Toolkit::EventArgs&) { EndMove(); };
    VisibleChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) {
        if (!Visible()) EndMove();
    };
    ResumeLayout(false);
}

void CommandListSmallWindow::HookWindowDrag(Toolkit::Control& control) {
    // Captured so that the click point, given in this control's coordinates, can be converted to
    // screen coordinates.
    Toolkit::Control* sender = &control;
    control.MouseDown += [this, sender](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
        if (e.Button() == MouseButtons::Left) BeginMove(*sender, e.Location());
    };
    control.MouseMove += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
        if (!m_movingWindow) return;
        if (!Toolkit::HasFlag(e.Button(), MouseButtons::Left)) {
            EndMove();
            return;
        }
        const Point p = Toolkit::Cursor::Position();
        // Keeps the offset between the cursor and the window corner fixed. With the window at
        // (100, 200), pressed at (130, 210), a cursor now at (180, 260) gives (150, 250).
        SetLocation({p.X + (m_startMovingWindowDesktopLocation.X - m_startMovingWindowMousePos.X),
                     p.Y + (m_startMovingWindowDesktopLocation.Y - m_startMovingWindowMousePos.Y)});
    };
    control.MouseUp += [this](Toolkit::Object*, Toolkit::MouseEventArgs& e) {
        if (e.Button() == MouseButtons::Left) EndMove();
    };
    // Losing mouse capture ends the move even without a MouseUp.
    control.MouseCaptureChanged += [this](Toolkit::Object*, Toolkit::EventArgs&) { EndMove(); };
}

void CommandListSmallWindow::BeginMove(Toolkit::Control& sender, Point point) {
    m_movingWindow = true;
    // The click is stored in screen coordinates so that later MouseMove steps can compare it with
    // Cursor::Position.
    m_startMovingWindowMousePos = sender.PointToScreen(point);
    m_startMovingWindowDesktopLocation = Location();
    const Rectangle area = Toolkit::Screen::FromControl(*this).WorkingArea();
    // The clip is computed from the click point in client coordinates, the window size and the
    // screen's working area, and it confines the cursor until EndMove runs.
    Toolkit::Cursor::SetClip(CommandListSmallWindowGeometry::DragClip(PointToClient(m_startMovingWindowMousePos), Size(), area));
}

void CommandListSmallWindow::EndMove() {
    // A call made with no move in progress leaves the cursor clip untouched.
    if (!m_movingWindow) return;
    m_movingWindow = false;
    // An empty rectangle is passed to lift the confinement.
    Toolkit::Cursor::SetClip({});
}

// at() throws std::out_of_range for an unknown name instead of inserting a null entry as
// operator[] would.
Toolkit::Panel& CommandListSmallWindow::Panel(const std::string& name) const { return *m_panels.at(name); }

Point CommandListSmallWindow::LinePointCloseButton() const {
    const Rectangle bounds = m_closeButton->Bounds();
    // The button's bounds are in the parent panel's coordinates, so the parent converts them;
    // Right() is the X just past the button.
    return m_closeButton->Parent()->PointToScreen({bounds.Right(), bounds.Y});
}

// ---------------------------------------------------------------- service

void CommandListSmallWindow::OnLoad(Toolkit::EventArgs& e) {
    // The service is applied before the base raises Load, so Load handlers already see its
    // placement and items.
    SetService(Host::ServiceManager::Services().SelectedItem());
    Form::OnLoad(e);
}

void CommandListSmallWindow::SaveSettings() {
    // Nothing is saved when there is no service, or when the service has no window settings.
    if (!m_currentService) return;
    Host::ICommandListWindowSettings* settings = m_currentService->CommandListWindowSettings();
    if (!settings) return;
    settings->SetCommandListSmallWindowLocation(Location());
    settings->SetCommandListSmallWindowSize(Size());
    settings->Save();
}

void CommandListSmallWindow::SetService(const std::shared_ptr<Host::ServiceBase>& service) {
    // The old service's placement is saved before m_currentService changes; otherwise it would be
    // written to the new service or lost.
    SaveSettings();
    m_currentService = service;
    // A null service only clears the current one, and the list keeps whatever it last showed.
    if (!service) return;
    if (Host::ICommandListWindowSettings* settings = service->CommandListWindowSettings()) {
        const Toolkit::Size size = settings->CommandListSmallWindowSize();
        const Rectangle area = Toolkit::Screen::FromControl(*this).WorkingArea();
        // Placement decides the final location from the stored location, the size, the service's
        // invalid-location value and the working area.
        SetLocation(CommandListSmallWindowGeometry::Placement(settings->CommandListSmallWindowLocation(), size,
                                                             settings->InvalidCommandListWindowLocation(), area));
        SetSize(size);
    }
    FillListView(service);
}

void CommandListSmallWindow::FillListView(const std::shared_ptr<Host::ServiceBase>& service) {
    // Returns when this service is already shown, so OnLoad and Started both calling SetService
    // fill the list only once.
    if (service == m_filledService) return;
    m_filledService = service;
    {
        // The map and the view are cleared together under the lock, so no locked reader sees one
        // emptied and the other not.
        std::lock_guard lock(m_syncObj);
        m_objectItemDictionary.clear();
        m_thumbnailListView->Items().Clear();
    }
    const std::vector<Host::MediaObjectPtr> targets = service->CommandTargets().Targets().ToVector();
    // AddItem takes the lock once for each target.
    for (const Host::MediaObjectPtr& object : targets) AddItem(object);
    UpdateUnregisterButton();
}

void CommandListSmallWindow::AddItem(const Host::MediaObjectPtr& object) {
    if (!object) return;
    std::lock_guard lock(m_syncObj);
    // Keyed by the raw object pointer, so a target that is already known keeps its existing entry
    // and picture state.
    auto it = m_objectItemDictionary.find(object.get());
    if (it == m_objectItemDictionary.end()) {
        Entry entry;
        entry.Object = object;
        entry.Item = std::make_shared<ImageListViewItem>();
        entry.Item->SetTag(object);
        std::shared_ptr<Toolkit::Bitmap> picture;
        // An object without a thumbnail source, or whose request returns null, gets the
        // placeholder.
        if (Host::IThumbnailSource* source = object->ThumbnailSource()) picture = source->RequestThumbnail();
        if (picture) {
            entry.Item->SetImage(picture.get());
            // The id and generation are kept so that UpdateListViewItemImageList can tell whether
            // the picture has changed since.
            entry.PictureId = picture->Id();
            entry.PictureGeneration = picture->Generation();
        } else {
            // The card takes the view's current item image size.
            entry.Item->SetImage(Placeholder(m_thumbnailListView->ItemImageSize()));
            entry.Placeholder = true;
        }
        it = m_objectItemDictionary.emplace(object.get(), std::move(entry)).first;
    }
    // The item is added only when the view lacks it, so a target registered twice still shows a
    // single item.
    if (!m_thumbnailListView->Items().Contains(it->second.Item.get())) m_thumbnailListView->Items().Add(it->second.Item);
}

void CommandListSmallWindow::OnRegistered(Host::CommandTargetEventArgs& e) {
    for (const Host::MediaObjectPtr& object : e.TargetObjects()) AddItem(object);
    UpdateUnregisterButton();
}

void CommandListSmallWindow::OnUnregistered(Host::CommandTargetEventArgs& e) {
    {
        std::lock_guard lock(m_syncObj);
        for (const Host::MediaObjectPtr& object : e.TargetObjects()) {
            auto it = m_objectItemDictionary.find(object.get());
            // Objects that this window never listed are ignored.
            if (it == m_objectItemDictionary.end()) continue;
            m_thumbnailListView->Items().Remove(it->second.Item.get());
            m_objectItemDictionary.erase(it);
        }
    }
    UpdateUnregisterButton();
}

// Enabled whenever the view has any item, not only when some of them are selected.
void CommandListSmallWindow::UpdateUnregisterButton() { m_unregisterButton->SetEnabled(m_thumbnailListView->Items().Count() > 0); }

void CommandListSmallWindow::UpdateListViewItemImageList() {
    {
        std::lock_guard lock(m_syncObj);
        for (auto& [key, entry] : m_objectItemDictionary) {
            Host::IThumbnailSource* source = entry.Object->ThumbnailSource();
            // CurrentThumbnail is read without requesting a load, so an entry whose picture is not
            // in memory is left as it is.
            const std::shared_ptr<Toolkit::Bitmap> picture = source ? source->CurrentThumbnail() : nullptr;
            if (!picture) continue;
            // Copying and fitting every picture on each call would cost a full pass per arriving
            // thumbnail: only pictures that changed are taken again.
            if (!entry.Placeholder && entry.PictureId == picture->Id() && entry.PictureGeneration == picture->Generation()) continue;
            // The picture is replaced when the entry shows a placeholder or its id or generation
            // differ: a stored id 7 generation 2 against a picture with id 7 generation 3 triggers
            // it.
            entry.Item->SetImage(picture.get());
            entry.Placeholder = false;
            entry.PictureId = picture->Id();
            entry.PictureGeneration = picture->Generation();
        }
    }
    // Repaints after the lock is released, once per call even when nothing changed.
    m_thumbnailListView->Repaint();
}

ImageListViewItem* CommandListSmallWindow::ItemOf(const Host::MediaObjectBase* object) const {
    // Takes the lock so the lookup does not race a fill or an unregistration.
    std::lock_guard lock(m_syncObj);
    auto it = m_objectItemDictionary.find(object);
    return it == m_objectItemDictionary.end() ? nullptr : it->second.Item.get();
}

bool CommandListSmallWindow::ShowsPlaceholder(const Host::MediaObjectBase* object) const {
    std::lock_guard lock(m_syncObj);
    auto it = m_objectItemDictionary.find(object);
    // False both for unknown objects and for objects showing a real picture.
    return it != m_objectItemDictionary.end() && it->second.Placeholder;
}

// ---------------------------------------------------------------- unregistering, keys, drops

void CommandListSmallWindow::UnregisterSelectedItems() {
    std::vector<Host::MediaObjectPtr> objects;
    {
        std::lock_guard lock(m_syncObj);
        for (ImageListViewItem* item : m_thumbnailListView->SelectedItems()) {
            // Items whose tag does not hold a MediaObjectPtr are skipped.
            if (const auto* object = std::any_cast<Host::MediaObjectPtr>(&item->Tag())) objects.push_back(*object);
        }
    }
    // With nothing selected, no unregistration is sent and nothing is repainted.
    if (objects.empty()) return;
    m_thumbnailListView->Repaint();
    // Not under the lock: the service's event comes back here and takes it.
    if (m_currentService) m_currentService->CommandTargets().Unregister(objects);
}

bool CommandListSmallWindow::ProcessCmdKey(Toolkit::Keys keyData) {
    // keyData is compared as a whole, so a value that carries other key bits besides Delete does
    // not match and goes to the base.
    if (keyData == Toolkit::Keys::Delete) {
        UnregisterSelectedItems();
        // Returning true marks the key as handled, so it goes no further.
        return true;
    }
    return Form::ProcessCmdKey(keyData);
}

void CommandListSmallWindow::OnDragEnter(Toolkit::DragEventArgs& e) {
    Form::OnDragEnter(e);
    // The effect starts at None, so a drag with no collection, no service or no supported object
    // is refused.
    e.SetEffect(Toolkit::DragDropEffects::None);
    const ReadOnlyMediaObjectCollection* objects = DraggedObjects(e);
    if (!objects || !m_currentService) return;
    const Host::CommandTargets& targets = m_currentService->CommandTargets();
    // One supported object is enough to accept the whole drag as a copy.
    if (std::any_of(objects->begin(), objects->end(), [&](const Host::MediaObjectPtr& o) { return targets.IsSupportedObjectType(o.get()); }))
        e.SetEffect(Toolkit::DragDropEffects::Copy);
}

void CommandListSmallWindow::OnDragDrop(Toolkit::DragEventArgs& e) {
    Form::OnDragDrop(e);
    const ReadOnlyMediaObjectCollection* objects = DraggedObjects(e);
    // Empty collections are ignored; this method itself adds no items to the view.
    if (!objects || objects->Empty() || !m_currentService) return;
    m_currentService->CommandTargets().Register(objects->Items());
}

void CommandListSmallWindow::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    Form::OnFormClosing(e);
    // When a handler has cancelled the close, the move and the settings are left untouched.
    if (e.Cancel()) return;
    EndMove();
    // Stores the current service's location and size for the next SetService.
    SaveSettings();
}

}  // namespace CommonControls
