/*
 * Shows the command targets of the current service as checkable rows with thumbnails, beside a
 * panel with one button per command of that service. A private ServiceManager feeds the window:
 * its registered and unregistered events add and remove rows, and its Started event switches
 * services through SetService. SetService is also called from OnLoad. Checking a row selects or
 * deselects its object on the service, and a hand-drawn box in the first column header checks or
 * unchecks every row. m_objectItemDictionary maps each object to its row under m_syncObj, and
 * calls into the service or its item manager are made outside that lock. Drags within the list
 * reorder targets through the service and then rebuild the rows in the service's order.
 */
#include "CommonControls/CommandTray/CommandListWindow.h"

#include <algorithm>
#include <unordered_set>

#include "CommonControls/CommandTray/CommandTrayArtwork.h"
#include "CommonControls/GridView3D/MediaObjectCollection.h"
#include "Host/Commands/CommandBase.h"
#include "Host/Commands/CommandListItemManager.h"
#include "Host/Commands/Commands.h"
#include "Host/Commands/ICommandListWindowSettings.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/Button.h"
#include "Toolkit/Cursor.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Label.h"
#include "Toolkit/MessageBox.h"
#include "Toolkit/Screen.h"
#include "Toolkit/StringFormat.h"

namespace CommonControls {

using Toolkit::AnchorStyles;
using Toolkit::Color;
using Toolkit::DragDropEffects;
using Toolkit::FormWindowState;
using Toolkit::ListViewItem;
using Toolkit::Point;
using Toolkit::Rectangle;

namespace {

constexpr AnchorStyles kAll = AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right;
constexpr AnchorStyles kBottomLeft = AnchorStyles::Bottom | AnchorStyles::Left;
constexpr AnchorStyles kBottomRight = AnchorStyles::Bottom | AnchorStyles::Right;
// Side of the square check-all glyph in the header, in pixels; m_checkBoxRect takes it as both
// width and height.
constexpr int kGlyphSize = 13;
// Within this distance of a column border the header shows the resize cursor.
constexpr int kResizeZone = 4;
// Rows are hit-tested this far from the list's left edge: inside its frame, left of any text.
constexpr int kHitX = 4;

// Returns the object AddRow stored in the row's tag, or null when the tag holds nothing or a value
// of another type, because the pointer form of any_cast gives null on a mismatch.
Host::MediaObjectPtr ObjectOf(const ListViewItem& row) {
    const auto* obj = std::any_cast<Host::MediaObjectPtr>(&row.Tag());
    return obj ? *obj : nullptr;
}

// Null when the drag carries no ReadOnlyMediaObjectCollection; every drag handler below uses that
// to turn away foreign data.
const ReadOnlyMediaObjectCollection* DraggedObjects(const Toolkit::DragEventArgs& e) {
    return e.Data().GetData<ReadOnlyMediaObjectCollection>();
}

// Count labels are anchored bottom-left so they stay under the list when the window is resized.
std::unique_ptr<Toolkit::Label> NewLabel(const std::string& name, const std::string& text, Rectangle bounds) {
    auto label = std::make_unique<Toolkit::Label>();
    label->SetName(name);
    label->SetText(text);
    label->SetBounds(bounds);
    label->SetAnchor(kBottomLeft);
    label->SetBackColor(Color::Transparent());
    label->SetTextAlign(Toolkit::ContentAlignment::MiddleLeft);
    return label;
}

// Disabled glyphs use a grey border and a light grey fill. Example for a 13×13 box at (x,y): the
// tick runs from (x+3,y+6) down to (x+5,y+9), then up to (x+10,y+3).
void DrawCheckGlyph(Toolkit::Graphics& g, const Rectangle& r, bool enabled, bool checked) {
    const Color border = enabled ? Color::FromArgb(51, 51, 51) : Color::FromArgb(160, 160, 160);
    g.FillRectangle(Toolkit::SolidBrush(enabled ? Color::White() : Color::FromArgb(230, 230, 230)), r);
    g.DrawRectangle(Toolkit::Pen(border), Rectangle(r.X, r.Y, r.Width - 1, r.Height - 1));
    if (!checked) return;
    Toolkit::Pen tick(Color::FromArgb(33, 33, 33), 2.0f);
    g.DrawLine(tick, r.X + 3, r.Y + r.Height / 2, r.X + r.Width / 2 - 1, r.Y + r.Height - 4);
    g.DrawLine(tick, r.X + r.Width / 2 - 1, r.Y + r.Height - 4, r.X + r.Width - 3, r.Y + 3);
}

}  // namespace

const std::string& CommandListWindow::NoTargetMessage() {
    // Built once on first use; ShowNoTargetMessage shows it whenever a command or release is asked
    // for with nothing selected.
    static const std::string text =
        "コマンドトレイにサムネイルが登録されていません。\r\n"
        "３Ｄビューでサムネイルを選択して、コマンドトレイに登録してください。\r\n"
        "登録したサムネイルの中から、1つ以上のサムネイルを選択（チェック）してください。";
    return text;
}

// Delegates with a null owner.
CommandListWindow::CommandListWindow() : CommandListWindow(nullptr) {}

CommandListWindow::CommandListWindow(Toolkit::Form* owner) : m_owner(owner) {
    // Controls are built before any subscription exists, so a handler never meets a missing list
    // or label.
    InitializeComponent();
    m_serviceManager = std::make_unique<Host::ServiceManager>();
    // Registered objects are added row by row; the counts are refreshed once for the whole batch.
    m_subscriptions.push_back(m_serviceManager->CommandTargetRegistered.Subscribe(
        [this](Toolkit::Object*, Host::CommandTargetEventArgs& e) {
            for (const auto& obj : e.TargetObjects()) AddRow(obj);
            UpdateCounts();
        }));
    m_subscriptions.push_back(m_serviceManager->CommandTargetUnregistered.Subscribe(
        [this](Toolkit::Object*, Host::CommandTargetEventArgs& e) { RemoveRows(e.TargetObjects()); }));
    m_subscriptions.push_back(m_serviceManager->Started.Subscribe(
        [this](Toolkit::Object*, Toolkit::EventArgs&) { SetService(&Host::ServiceManager::ActiveService()); }));
}

// Dispose below does the teardown only once, so an earlier explicit Dispose makes this call a
// no-op for the window's own parts.
CommandListWindow::~CommandListWindow() { Dispose(); }

void CommandListWindow::InitializeComponent() {
    SuspendLayout();
    SetName("CommandListWindow");
    // Sets the title, and the minimum size keeps the label row and release button usable.
    SetText(MessageTitle);
    SetClientSize({698, 350});
    SetMinimumSize({528, 210});
    SetShowInTaskbar(false);
    SetStartPosition(Toolkit::FormStartPosition::Manual);
    SetControlBox(true);
    SetMinimizeBox(true);
    SetMaximizeBox(true);
    SetSizeGripStyle(Toolkit::SizeGripStyle::Show);
    SetAllowDrop(true);

    auto split = std::make_unique<Toolkit::SplitContainer>();
    split->SetName("ViewSplitContainer");
    split->SetBounds(14, 28, 666, 313);
    split->SetAnchor(kAll);
    split->SetPanel1MinSize(276);
    // The splitter starts at its minimum, 276, which leaves room for the 275-wide list in the
    // first panel.
    split->SetSplitterDistance(276);
    ViewSplitContainer = &Controls().Add(std::move(split));
    auto& panel1 = ViewSplitContainer->Panel1();
    auto& panel2 = ViewSplitContainer->Panel2();

    auto list = std::make_unique<Toolkit::ListView>();
    list->SetName("CommandTargetListView");
    list->SetBounds(0, 0, 275, 284);
    list->SetAnchor(kAll);
    list->SetCheckBoxes(true);
    list->SetFullRowSelect(true);
    list->SetHideSelection(false);
    list->SetAllowDrop(true);
    list->SetOwnerDraw(true);
    // Thumbnails are 64×64 at 24 bits; the item manager puts images into this list, and rows refer
    // to them by index.
    ThumbnailImageList.SetColorDepth(Toolkit::ColorDepth::Depth24Bit);
    ThumbnailImageList.SetImageSize({64, 64});
    ThumbnailImageList.SetTransparentColor(Color::Transparent());
    list->SetSmallImageList(&ThumbnailImageList);
    CommandTargetListView = &panel1.Controls().Add(std::move(list));

    // One line of the default font is taller than the 12 pixels of a 9-point bitmap font: the labels
    // are 17 high, centred on the line of the release button, so that their text is not cut off.
    CheckedItemCountLabel = &panel1.Controls().Add(NewLabel("CheckedItemCountLabel", "選択数：", {3, 292, 49, 17}));
    CheckedItemCountValueLabel = &panel1.Controls().Add(NewLabel("CheckedItemCountValueLabel", "0", {52, 292, 35, 17}));
    ItemCountLabel = &panel1.Controls().Add(NewLabel("ItemCountLabel", "登録数：", {89, 292, 49, 17}));
    ItemCountValueLabel = &panel1.Controls().Add(NewLabel("ItemCountValueLabel", "0", {138, 292, 35, 17}));

    auto release = std::make_unique<Toolkit::Button>();
    release->SetName("ReleaseCommandButton");
    release->SetText("ｺﾏﾝﾄﾞﾄﾚｲから出す");
    release->SetBounds(168, 287, 107, 26);
    release->SetAnchor(kBottomRight);
    ReleaseCommandButton = &panel1.Controls().Add(std::move(release));
    DescriptionToolTip.SetToolTip(*ReleaseCommandButton, "コマンドトレイから出す");
    // The release button works on the selection of the active service, not on the highlighted
    // rows.
    ReleaseCommandButton->Click += [this](Toolkit::Object*, Toolkit::EventArgs&) { ReleaseCheckedTargets(); };

    auto flow = std::make_unique<Toolkit::FlowLayoutPanel>();
    flow->SetName("CommandButtonFlowLayoutPanel");
    flow->SetDock(Toolkit::DockStyle::Fill);
    flow->SetAutoScroll(true);
    flow->SetBackColor(Color::FromArgb(171, 171, 171));
    CommandButtonFlowLayoutPanel = &panel2.Controls().Add(std::move(flow));

    // While a drag hovers near the top or bottom of the list, this timer scrolls one row per tick.
    ListViewScrollTimer.SetInterval(ScrollInterval);
    ListViewScrollTimer.Tick += [this](Toolkit::Object*, Toolkit::EventArgs&) { ScrollTimerTick(); };

    auto& lv = *CommandTargetListView;
    // The list's events are routed to the handlers below; ItemChecked keeps the service's
    // selection in step with the check boxes.
    lv.ItemChecked += [this](Toolkit::Object*, Toolkit::ItemCheckedEventArgs& e) { ListItemChecked(e); };
    lv.ColumnClick += [this](Toolkit::Object*, Toolkit::ColumnClickEventArgs& e) { ListColumnClick(e); };
    lv.DrawColumnHeader += [this](Toolkit::Object*, Toolkit::DrawListViewColumnHeaderEventArgs& e) { ListDrawColumnHeader(e); };
    lv.ItemDrag += [this](Toolkit::Object*, Toolkit::ItemDragEventArgs& e) { ListItemDrag(e); };
    lv.DragEnter += [this](Toolkit::Object*, Toolkit::DragEventArgs& e) { ListDragEnter(e); };
    lv.DragOver += [this](Toolkit::Object*, Toolkit::DragEventArgs& e) { ListDragOver(e); };
    lv.DragLeave += [this](Toolkit::Object*, Toolkit::EventArgs&) { ListDragLeave(); };
    lv.DragDrop += [this](Toolkit::Object*, Toolkit::DragEventArgs& e) { ListDragDrop(e); };
    ResumeLayout();
}

void CommandListWindow::Dispose(bool disposing) {
    // m_alive is shared with callbacks posted by UpdateRows, and clearing it makes those callbacks
    // do nothing. Checking it first makes a second Dispose skip this block. Subscriptions are
    // dropped before the manager is reset, so no service event reaches a window that is being torn
    // down.
    if (disposing && *m_alive) {
        *m_alive = false;
        ListViewScrollTimer.SetEnabled(false);
        m_subscriptions.clear();
        m_serviceManager.reset();
        DescriptionToolTip.RemoveAll();
        // The image list is detached before the base class disposes the controls.
        if (CommandTargetListView) CommandTargetListView->SetSmallImageList(nullptr);
    }
    SubWindowBase::Dispose(disposing);
}

void CommandListWindow::OnLoad(Toolkit::EventArgs& e) {
    {
        std::lock_guard lock(m_syncObj);
        // Clears the map and the cached check-box rectangle, which the next header paint computes
        // again.
        m_objectItemDictionary.clear();
    }
    m_checkBoxRect = {};
    // Switches to the active service, which restores its saved layout and builds the buttons and
    // rows.
    SetService(&Host::ServiceManager::ActiveService());
    SetMinimizeBox(true);
    // The minimize button takes the small-tray images; minimizing is reported through
    // OnWindowStateChanging below.
    ChangeWindowStateChangeButtonImage(FormWindowState::Minimized, CommandTrayArtwork::SmallTrayButtonImages(),
                                       "小さいコマンドトレイ");
    SubWindowBase::OnLoad(e);
}

// ---- service ----

void CommandListWindow::SetService(Host::ServiceBase* service) {
    // m_serviceSet keeps the first call from saving anything, because no service was current
    // before it. A later call saves the outgoing service's layout before the incoming one is
    // restored.
    if (m_serviceSet && m_currentService) SaveSettings(*m_currentService);
    m_currentService = service;
    m_serviceSet = true;
    if (service) RestoreSettings(*service);
    // Both builders return early when their service is unchanged, so setting the same service
    // again only saves and restores the layout.
    BuildCommandButtons(service);
    BuildList(service);
}

void CommandListWindow::RestoreSettings(Host::ServiceBase& service) {
    Host::ICommandListWindowSettings* settings = service.CommandListWindowSettings();
    // A service without window settings leaves the window where it is.
    if (!settings) return;
    const Toolkit::Size size = settings->CommandListWindowSize();
    // The location is fitted to the working area of the screen that holds the window now.
    const Rectangle area = Toolkit::Screen::FromControl(*this).WorkingArea();
    SetLocation(CommandTrayGeometry::RestoredLocation(settings->CommandListWindowLocation(), size,
                                                      settings->InvalidCommandListWindowLocation(), area));
    SetSize(size);
    SetWindowState(settings->CommandListWindowState());
    ViewSplitContainer->SetSplitterDistance(settings->CommandListWindowSplitterDistance());
}

void CommandListWindow::SaveSettings(Host::ServiceBase& service) {
    if (Host::ICommandListWindowSettings* settings = service.CommandListWindowSettings()) {
        const FormWindowState state = WindowState();
        // Bounds are stored only in the Normal state, so a maximized or minimized window does not
        // overwrite the normal bounds.
        if (state == FormWindowState::Normal) {
            settings->SetCommandListWindowLocation(Location());
            settings->SetCommandListWindowSize(Size());
        }
        // Minimized is stored as Normal, so a restored window never starts minimized.
        settings->SetCommandListWindowState(state == FormWindowState::Minimized ? FormWindowState::Normal : state);
        settings->SetCommandListWindowSplitterDistance(ViewSplitContainer->SplitterDistance());
        settings->Save();
    }
    // Column header state is saved even when the service has no window settings.
    if (Host::CommandListItemManager* manager = service.CommandListItemManager()) manager->SaveHeaderState();
}

void CommandListWindow::BuildCommandButtons(Host::ServiceBase* service) {
    // m_buttonsService remembers which service the buttons were built for; a null service clears
    // the panel and leaves it empty.
    if (service == m_buttonsService) return;
    m_buttonsService = service;
    // RemoveAll also drops the release button's tooltip, so that tooltip is set again.
    DescriptionToolTip.RemoveAll();
    DescriptionToolTip.SetToolTip(*ReleaseCommandButton, "コマンドトレイから出す");
    CommandButtonFlowLayoutPanel->Controls().Clear();
    if (!service) return;
    CommandButtonFlowLayoutPanel->SuspendLayout();
    for (const auto& command : service->Commands().Items()) {
        auto button = std::make_unique<StateImageButton>();
        button->SetName("CommandButton");
        button->SetSize(CommandButtonSize);
        button->SetText(command->DisplayName());
        button->SetTextAlign(Toolkit::ContentAlignment::MiddleLeft);
        // The tag holds the command itself, and SelectCommand finds the button by comparing
        // against it.
        button->SetTag(command);
        auto& added = CommandButtonFlowLayoutPanel->Controls().Add(std::move(button));
        DescriptionToolTip.SetToolTip(added, command->Description());
        // The click handler holds only a weak reference and does nothing once the command no
        // longer exists.
        std::weak_ptr<Host::CommandBase> weak = command;
        added.Click += [this, weak](Toolkit::Object*, Toolkit::EventArgs&) {
            if (auto c = weak.lock()) ExecuteCommand(*c);
        };
    }
    CommandButtonFlowLayoutPanel->ResumeLayout();
}

void CommandListWindow::BuildList(Host::ServiceBase* service) {
    // m_listService is tracked apart from m_buttonsService, so each part is rebuilt only when its
    // own service changes.
    if (service == m_listService) return;
    m_listService = service;
    auto& list = *CommandTargetListView;
    list.BeginUpdate();
    {
        // The rows, the map and the thumbnails are cleared together, so no map entry is left
        // pointing at a removed row or image slot.
        std::lock_guard lock(m_syncObj);
        m_objectItemDictionary.clear();
        list.Items().Clear();
        list.Columns().Clear();
        ThumbnailImageList.Clear();
    }
    // A new column set may change the header, so the check-all box is placed again on the next
    // paint.
    m_checkBoxRect = {};
    if (service) {
        if (Host::CommandListItemManager* manager = service->CommandListItemManager())
            for (const auto& header : manager->Headers()) list.Columns().Add(header);
        // Rows are added in the service's target order.
        for (const auto& obj : service->CommandTargets().Targets().ToVector()) AddRow(obj);
    }
    list.EndUpdate();
    UpdateCounts();
}

// ---- rows ----

Toolkit::ListViewItem* CommandListWindow::RowOf(const Host::MediaObjectBase* obj) const {
    // The row is owned through the map's shared pointer; the raw pointer returned here is valid
    // only while the map holds that entry.
    std::lock_guard lock(m_syncObj);
    auto it = m_objectItemDictionary.find(obj);
    return it == m_objectItemDictionary.end() ? nullptr : it->second.get();
}

void CommandListWindow::AddRow(const Host::MediaObjectPtr& obj) {
    // Nothing is added without a current service, because the row's checked state and its look
    // come from that service.
    if (!obj || !m_currentService) return;
    Host::ServiceBase& service = *m_currentService;
    std::shared_ptr<ListViewItem> row;
    {
        std::lock_guard lock(m_syncObj);
        auto it = m_objectItemDictionary.find(obj.get());
        if (it != m_objectItemDictionary.end()) row = it->second;
    }
    // An existing row is reused with its image, as RebuildRows needs.
    if (!row) {
        // Made without the lock: the manager belongs to the service, which may call back.
        Host::CommandListItemManager* manager = service.CommandListItemManager();
        // Without an item manager the row shows only the display name and has no thumbnail.
        row = manager ? manager->CreateListViewItem(obj, ThumbnailImageList)
                      : std::make_shared<ListViewItem>(obj->DisplayName());
        row->SetTag(obj);
        std::lock_guard lock(m_syncObj);
        // A second lookup under the lock covers a row that was inserted meanwhile; the earlier row
        // wins and the new one is dropped.
        auto [it, inserted] = m_objectItemDictionary.emplace(obj.get(), row);
        if (!inserted) row = it->second;
    }
    const bool selected = service.CommandTargets().IsSelected(obj.get());
    // A row that is not in this list is moved out of any other list and appended at the end, so
    // calling AddRow in target order builds the list in that order.
    if (row->ListView() != CommandTargetListView) {
        std::lock_guard lock(m_syncObj);
        if (row->ListView()) row->ListView()->Items().Remove(*row);
        CommandTargetListView->Items().Add(row);
    }
    // The check handler selects / deselects on the service: run it outside the lock.
    m_bulkCheck = true;
    row->SetChecked(selected);
    m_bulkCheck = false;
}

void CommandListWindow::RemoveRows(const std::vector<Host::MediaObjectPtr>& objects) {
    // Objects without a row are skipped; counts are refreshed once at the end.
    auto& list = *CommandTargetListView;
    list.BeginUpdate();
    std::vector<int> images;
    {
        std::lock_guard lock(m_syncObj);
        std::unordered_set<const ListViewItem*> gone;
        for (const auto& obj : objects) {
            auto it = m_objectItemDictionary.find(obj.get());
            if (it == m_objectItemDictionary.end()) continue;
            gone.insert(it->second.get());
            if (it->second->ImageIndex() >= 0) images.push_back(it->second->ImageIndex());
            m_objectItemDictionary.erase(it);
        }
        // Up to 16 rows are removed one at a time. More rows are filtered in one pass: removing
        // 100 of 1000 rows is one scan of 1000 instead of 100 searches with shifts.
        if (gone.size() <= 16) {
            for (const ListViewItem* row : gone) list.Items().Remove(const_cast<ListViewItem&>(*row));
        } else if (!gone.empty()) {
            // Many at once: one pass instead of a search and a shift per row.
            std::vector<std::shared_ptr<ListViewItem>> keep;
            keep.reserve(std::size_t(list.Items().Count()));
            for (int i = 0; i < list.Items().Count(); ++i)
                if (!gone.count(list.Items().At(i).get())) keep.push_back(list.Items().At(i));
            list.Items().Clear();
            list.Items().AddRange(keep);
        }
    }
    // A row is never shown again once its object is unregistered (registering makes a new row): its
    // picture is let go, the slot keeps a one-pixel stand-in so that the other rows' indices hold.
    if (!images.empty()) {
        // One 1×1 bitmap is created once and shared by every released slot; indices past the end
        // of the image list are skipped.
        if (!m_releasedImage) m_releasedImage = std::make_shared<Toolkit::Bitmap>(1, 1);
        for (int index : images)
            if (index < ThumbnailImageList.Count()) ThumbnailImageList.Set(index, m_releasedImage);
    }
    list.EndUpdate();
    UpdateCounts();
}

void CommandListWindow::RebuildRows() {
    // The map is kept while the items are cleared, so AddRow reuses each row and its thumbnail.
    // The list then follows the service's order after a sort or a move.
    if (!m_currentService) return;
    auto& list = *CommandTargetListView;
    list.BeginUpdate();
    {
        std::lock_guard lock(m_syncObj);
        list.Items().Clear();
    }
    for (const auto& obj : m_currentService->CommandTargets().Targets().ToVector()) AddRow(obj);
    list.EndUpdate();
    UpdateCounts();
}

void CommandListWindow::UpdateCounts() {
    // The registered count is the number of rows in the list.
    ItemCountValueLabel->SetText(std::to_string(CommandTargetListView->Items().Count()));
    UpdateSelectedCount();
}

void CommandListWindow::UpdateSelectedCount() {
    ++m_countUpdates;
    // The checked count comes from the list's check boxes.
    CheckedItemCountValueLabel->SetText(std::to_string(CommandTargetListView->CheckedIndices().size()));
    // The check-all box follows the count.
    auto& list = *CommandTargetListView;
    // Once the header has been painted, only the check-all box is invalidated and repainted at
    // once. Before that its place is unknown, so the whole list is invalidated.
    if (!m_checkBoxRect.IsEmpty()) {
        list.Invalidate(m_checkBoxRect);
        list.Update();
    } else {
        list.Invalidate();
    }
}

void CommandListWindow::ListItemChecked(Toolkit::ItemCheckedEventArgs& e) {
    // Rows whose tag holds no object are ignored.
    if (!m_currentService) return;
    Host::MediaObjectPtr obj = ObjectOf(e.Item());
    if (!obj) return;
    if (e.Item().Checked())
        m_currentService->CommandTargets().Select(obj);
    else
        m_currentService->CommandTargets().Deselect(obj.get());
    // During bulk checks the caller refreshes the count once at the end.
    if (!m_bulkCheck) UpdateSelectedCount();
}

// If every row is checked, all rows are unchecked; otherwise all rows are checked. Example: 5
// rows, 3 checked, so allChecked is false and the 2 unchecked rows are checked, giving 5. An empty
// list does nothing.
void CommandListWindow::ToggleAllChecks() {
    auto& list = *CommandTargetListView;
    const int count = list.Items().Count();
    if (count == 0) return;
    const bool allChecked = int(list.CheckedIndices().size()) == count;
    list.BeginUpdate();
    m_bulkCheck = true;
    try {
        for (int i = 0; i < count; ++i) {
            ListViewItem& row = list.Items()[i];
            if (row.Checked() == allChecked) row.SetChecked(!allChecked);
        }
    } catch (...) {
        m_bulkCheck = false;
        list.EndUpdate();
        throw;
    }
    m_bulkCheck = false;
    list.EndUpdate();
    UpdateSelectedCount();
}

void CommandListWindow::SortByColumn(int column) {
    // Out-of-range columns, a missing manager and columns whose order type is NoSort are ignored.
    if (!m_currentService || column < 0 || column >= CommandTargetListView->Columns().Count()) return;
    Host::CommandListItemManager* manager = m_currentService->CommandListItemManager();
    if (!manager) return;
    const Toolkit::ColumnHeader& header = CommandTargetListView->Columns()[column];
    const Host::ColumnSortType order = manager->OrderType(header);
    if (order == Host::CommandListItemManager::NoSort) return;
    // Ascending flips to Descending, and any other sortable type becomes Ascending.
    manager->SetOrderType(header, order == Host::CommandListItemManager::Ascending ? Host::CommandListItemManager::Descending
                                                                                   : Host::CommandListItemManager::Ascending);
    m_currentService->CommandTargets().Sort(
        [manager](const Host::MediaObjectPtr& a, const Host::MediaObjectPtr& b) { return manager->Compare(a, b); });
    // The service's targets are sorted, then the rows are rebuilt in the new order.
    RebuildRows();
}

void CommandListWindow::ListColumnClick(Toolkit::ColumnClickEventArgs& e) {
    // The click is tested against the check-all box in screen coordinates, using the cursor's
    // position at handling time. A click inside the box toggles all rows instead of sorting.
    if (e.Column() == 0 && !m_checkBoxRect.IsEmpty()) {
        const Rectangle box = m_checkBoxRect;
        const Point origin = CommandTargetListView->PointToScreen({box.X, box.Y});
        if (Rectangle(origin.X, origin.Y, box.Width, box.Height).Contains(Toolkit::Cursor::Position())) {
            ToggleAllChecks();
            return;
        }
    }
    SortByColumn(e.Column());
}

void CommandListWindow::ListDrawColumnHeader(Toolkit::DrawListViewColumnHeaderEventArgs& e) {
    const Rectangle bounds = e.Bounds();
    // Remembered for LastFullyVisibleRow, which must not count rows hidden under the header.
    m_listViewHeaderHeight = bounds.Height;
    if (e.ColumnIndex() != 0) {
        e.SetDrawDefault(true);
        return;
    }
    // Placed once and then cached until BuildList or OnLoad clears it. Example: a 24-high header
    // gives y = (24-13)/2 = 5.
    if (m_checkBoxRect.IsEmpty())
        m_checkBoxRect = {bounds.X + CheckBoxMarginLeft, (bounds.Height - kGlyphSize) / 2, kGlyphSize, kGlyphSize};

    auto& list = *CommandTargetListView;
    CommandTrayGeometry::HeaderPointer pointer;
    pointer.position = list.PointToClient(Toolkit::Cursor::Position());
    pointer.pressed = Toolkit::HasFlag(e.State(), Toolkit::ListViewItemStates::Selected);
    Rectangle next;
    int border = bounds.Right();
    // `next` is the second column's header rectangle, and stays empty when there is only one
    // column.
    if (list.Columns().Count() > 1) next = {bounds.Right(), bounds.Y, list.Columns()[1].Width(), bounds.Height};
    // The pointer counts as over the resize border when it lies within 4 pixels of column 0's
    // right edge and inside the header's height.
    pointer.defaultCursor = std::abs(pointer.position.X - border) > kResizeZone ||
                            pointer.position.Y < bounds.Y || pointer.position.Y >= bounds.Bottom();
    const auto look = CommandTrayGeometry::ColumnHeaderLook(pointer, bounds, next, m_checkBoxRect);
    e.DrawBackground(look == CommandTrayGeometry::HeaderLook::Hot, look == CommandTrayGeometry::HeaderLook::Pressed);

    const int rows = list.Items().Count();
    const bool allChecked = rows > 0 && int(list.CheckedIndices().size()) == rows;
    // The glyph is drawn disabled when the list has no rows.
    DrawCheckGlyph(e.Graphics(), m_checkBoxRect, rows > 0, allChecked);

    // The header text starts after the glyph and its right margin, on one line, centred
    // vertically, and ends in an ellipsis when too long.
    const int left = m_checkBoxRect.Right() + CheckBoxMarginRight;
    const Toolkit::RectangleF textRect(float(left), float(bounds.Y), float(bounds.Right() - left), float(bounds.Height));
    Toolkit::StringFormat format;
    format.LineAlignment = Toolkit::StringAlignment::Center;
    format.Trimming = Toolkit::StringTrimming::EllipsisCharacter;
    format.FormatFlags = Toolkit::StringFormatFlags::NoWrap;
    // A missing header is treated as left-aligned with empty text.
    switch (e.Header() ? e.Header()->TextAlign() : Toolkit::HorizontalAlignment::Left) {
        case Toolkit::HorizontalAlignment::Right: format.Alignment = Toolkit::StringAlignment::Far; break;
        case Toolkit::HorizontalAlignment::Center: format.Alignment = Toolkit::StringAlignment::Center; break;
        default: break;
    }
    e.Graphics().DrawString(e.Header() ? e.Header()->Text() : std::string(), e.Font(), Toolkit::SolidBrush(e.ForeColor()),
                            textRect, &format);
}

// ---- commands ----

void CommandListWindow::ShowNoTargetMessage() {
    Toolkit::MessageBox::Show(this, NoTargetMessage(), MessageTitle, Toolkit::MessageBoxButtons::OK,
                              Toolkit::MessageBoxIcon::Exclamation);
}

void CommandListWindow::ExecuteCommand(Host::CommandBase& command) {
    // Uses the active service, not m_currentService. At least one target must be selected.
    Host::ServiceBase& service = Host::ServiceManager::ActiveService();
    if (service.CommandTargets().SelectedTargets().empty()) {
        ShowNoTargetMessage();
        return;
    }
    try {
        command.Execute(service.CommandTargets());
    } catch (const std::exception& ex) {
        Toolkit::MessageBox::Show(this, command.DisplayName() + "：" + ex.what(), MessageTitle,
                                  Toolkit::MessageBoxButtons::OK, Toolkit::MessageBoxIcon::Error);
    }
}

void CommandListWindow::ReleaseCheckedTargets() {
    // Acts on the active service's selected targets; no rows are removed here directly.
    Host::ServiceBase& service = Host::ServiceManager::ActiveService();
    auto selected = service.CommandTargets().SelectedTargets();
    if (selected.empty()) {
        ShowNoTargetMessage();
        return;
    }
    service.CommandTargets().Unregister(selected);
}

void CommandListWindow::SelectCommand(const Host::CommandBase* command) {
    // A null command throws; if no button carries the command, nothing is focused.
    if (!command) throw Toolkit::ArgumentNullException("command");
    for (int i = 0; i < CommandButtonFlowLayoutPanel->Controls().Count(); ++i) {
        Toolkit::Control& button = CommandButtonFlowLayoutPanel->Controls()[i];
        const auto* tag = std::any_cast<std::shared_ptr<Host::CommandBase>>(&button.Tag());
        if (tag && tag->get() == command) {
            button.Focus();
            return;
        }
    }
}

void CommandListWindow::UpdateListViewItemText() {
    // Text is refreshed for every mapped row.
    UpdateRows([](Host::CommandListItemManager& manager, const Host::MediaObjectPtr& obj, ListViewItem& row) {
        manager.UpdateListViewItemText(obj, row);
    });
}

void CommandListWindow::UpdateListViewItemImageList() {
    UpdateRows([this](Host::CommandListItemManager& manager, const Host::MediaObjectPtr& obj, ListViewItem& row) {
        // Rows whose thumbnail has not finished loading keep their current image.
        if (!obj || !obj->ThumbnailSource() || !obj->ThumbnailSource()->IsThumbnailLoaded()) return;
        manager.UpdateListViewItemImage(obj, row, ThumbnailImageList);
    });
}

void CommandListWindow::UpdateRows(RowUpdate update) {
    // Calls from other threads are posted to the UI thread. The weak copy of m_alive makes the
    // posted call do nothing once the window is disposed or gone.
    if (!Toolkit::Application::IsUiThread()) {
        std::weak_ptr<bool> alive = m_alive;
        Toolkit::Application::BeginInvoke([this, alive, update = std::move(update)]() mutable {
            if (auto a = alive.lock(); a && *a) UpdateRows(std::move(update));
        });
        return;
    }
    if (!m_currentService) return;
    Host::CommandListItemManager* manager = m_currentService->CommandListItemManager();
    if (!manager) return;
    // The manager is called outside the lock: it belongs to the service, which may call back.
    std::vector<std::pair<Host::MediaObjectPtr, std::shared_ptr<ListViewItem>>> rows;
    {
        std::lock_guard lock(m_syncObj);
        rows.reserve(m_objectItemDictionary.size());
        for (const auto& [key, row] : m_objectItemDictionary) rows.emplace_back(ObjectOf(*row), row);
    }
    for (auto& [obj, row] : rows) update(*manager, obj, *row);
    // One refresh after all rows is enough to repaint the list.
    CommandTargetListView->Refresh();
}

void CommandListWindow::OnWindowModeChanged(Toolkit::EventArgs& e) { WindowModeChanged.Raise(this, e); }

void CommandListWindow::OnWindowStateChanging(WindowStateChangingEventArgs& e) {
    // Only the change to Minimized is reported as a mode change.
    if (e.NewState() == FormWindowState::Minimized) OnWindowModeChanged(Toolkit::EventArgs::Empty());
}

void CommandListWindow::OnFormClosing(Toolkit::FormClosingEventArgs& e) {
    SubWindowBase::OnFormClosing(e);
    // Settings are saved only when the base handler let the close proceed.
    if (!e.Cancel() && m_serviceSet && m_currentService) SaveSettings(*m_currentService);
}

// ---- drops on the window ----

bool CommandListWindow::SupportedDrag(const Toolkit::DragEventArgs& e) const {
    // A drag is accepted when at least one dragged object's type is supported by the active
    // service's targets.
    const auto* objects = DraggedObjects(e);
    if (!objects) return false;
    Host::CommandTargets& targets = Host::ServiceManager::ActiveService().CommandTargets();
    return std::any_of(objects->begin(), objects->end(),
                       [&](const Host::MediaObjectPtr& obj) { return targets.IsSupportedObjectType(obj.get()); });
}

void CommandListWindow::OnDragEnter(Toolkit::DragEventArgs& e) {
    SubWindowBase::OnDragEnter(e);
    // Drops on the window outside the list copy, meaning they register the objects.
    e.SetEffect(SupportedDrag(e) ? DragDropEffects::Copy : DragDropEffects::None);
}

void CommandListWindow::OnDragDrop(Toolkit::DragEventArgs& e) {
    SubWindowBase::OnDragDrop(e);
    if (const auto* objects = DraggedObjects(e))
        Host::ServiceManager::ActiveService().CommandTargets().Register(objects->Items());
}

// ---- reordering (drags on the list) ----

Toolkit::ListViewItem* CommandListWindow::FirstVisibleRow() const {
    const auto& list = *CommandTargetListView;
    // Null on an empty list, so callers can skip the auto-scroll tests.
    if (list.Items().Empty()) return nullptr;
    return list.TopItem();
}

Toolkit::ListViewItem* CommandListWindow::LastFullyVisibleRow() const {
    const auto& list = *CommandTargetListView;
    if (list.Items().Empty()) return nullptr;
    const int clientHeight = list.ClientSize().Height;
    // The scan runs from the bottom pixel up. A row whose bottom is below the client area is
    // skipped by jumping above it. Example: height 300, rows 40 high: y = 299 hits a row spanning
    // 276 to 316, so y becomes 275, which hits the row spanning 236 to 276, and that row is
    // returned.
    const int top = std::max(m_listViewHeaderHeight, list.HeaderHeight());
    int y = clientHeight - 1;
    while (y >= top) {
        // Rows are hit-tested at a fixed x, so gaps between rows only step y up one pixel.
        ListViewItem* row = list.GetItemAt(kHitX, y);
        if (!row) {
            --y;
            continue;
        }
        const Rectangle bounds = row->Bounds();
        if (bounds.Bottom() < clientHeight) return row;
        y = bounds.Y - 1;
    }
    return nullptr;
}

void CommandListWindow::ListItemDrag(Toolkit::ItemDragEventArgs&) {
    std::vector<Host::MediaObjectPtr> objects;
    for (ListViewItem* row : CommandTargetListView->SelectedItems())
        if (auto obj = ObjectOf(*row)) objects.push_back(std::move(obj));
    // Only the objects of the selected rows are dragged, as a Move; with none there is no drag.
    if (objects.empty()) return;
    auto data = std::make_shared<Toolkit::DataObject>();
    data->SetData(ReadOnlyMediaObjectCollection(std::move(objects)));
    CommandTargetListView->DoDragDrop(data, DragDropEffects::Move);
}

void CommandListWindow::ListDragEnter(Toolkit::DragEventArgs& e) {
    // Accepted drags get whatever effect the source allows, which lets ListDragDrop tell copies
    // from moves.
    e.SetEffect(SupportedDrag(e) ? e.AllowedEffect() : DragDropEffects::None);
}

void CommandListWindow::ListDragOver(Toolkit::DragEventArgs& e) {
    if (!DraggedObjects(e)) return;
    auto& list = *CommandTargetListView;
    const Point p = list.PointToClient({e.X(), e.Y()});
    ListViewItem* row = list.GetItemAt(kHitX, p.Y);
    // Off any row the mark is hidden, and the scroll state is left as it is.
    if (!row) {
        list.InsertionMark().SetIndex(-1);
        return;
    }
    const Rectangle r = row->Bounds();
    // The mark goes after the row in its lower half. Example: row at Y=100, height 40: a pointer
    // at Y=125 is past 120, so the mark goes after it.
    list.InsertionMark().SetAppearsAfterItem(p.Y > r.Y + r.Height / 2);
    list.InsertionMark().SetIndex(row->Index());

    ListViewItem* first = FirstVisibleRow();
    ListViewItem* last = LastFullyVisibleRow();
    auto middle = [](ListViewItem* item) { return item->Bounds().Y + item->Bounds().Height / 2; };
    // The up zone is the upper half of the first visible row. The down zone is the lower half of
    // the last fully visible row, and only while rows remain below it.
    const bool upZone = first && p.Y <= middle(first);
    const bool downZone = last && last->Index() != list.Items().Count() - 1 && p.Y > middle(last);
    // While scrolling, the direction only stops when the pointer leaves its own zone; it cannot
    // flip without stopping first.
    if (m_listViewScrollingDirection == -1) {
        if (!upZone) StopScrolling();
    } else if (m_listViewScrollingDirection == 1) {
        if (!downZone) StopScrolling();
    } else if (upZone) {
        m_listViewScrollingDirection = -1;
        m_listViewCurrentScrollingIndex = first->Index();
        ListViewScrollTimer.SetEnabled(true);
    } else if (downZone) {
        m_listViewScrollingDirection = 1;
        m_listViewCurrentScrollingIndex = last->Index();
        ListViewScrollTimer.SetEnabled(true);
    }
}

void CommandListWindow::StopScrolling() {
    // Resets to idle: no direction and no current row.
    ListViewScrollTimer.SetEnabled(false);
    m_listViewScrollingDirection = 0;
    m_listViewCurrentScrollingIndex = -1;
}

void CommandListWindow::ScrollTimerTick() {
    if (m_listViewScrollingDirection == 0) return;
    // Each tick moves one row and scrolls it into view. Past either end the index keeps counting,
    // but nothing more scrolls.
    m_listViewCurrentScrollingIndex += m_listViewScrollingDirection;
    if (m_listViewCurrentScrollingIndex >= 0 && m_listViewCurrentScrollingIndex < CommandTargetListView->Items().Count())
        CommandTargetListView->EnsureVisible(m_listViewCurrentScrollingIndex);
}

void CommandListWindow::ListDragLeave() {
    // The mark is hidden and scrolling stops when the drag leaves the list.
    CommandTargetListView->InsertionMark().SetIndex(-1);
    StopScrolling();
}

void CommandListWindow::ListDragDrop(Toolkit::DragEventArgs& e) {
    StopScrolling();
    auto& list = *CommandTargetListView;
    auto& mark = list.InsertionMark();
    // The mark's row plus one when the mark is after it. Example: mark on row 3 after it gives 4.
    // With no mark, the objects go to the end.
    const int insertion = mark.Index() >= 0 ? mark.Index() + (mark.AppearsAfterItem() ? 1 : 0) : list.Items().Count();
    const auto* dropped = DraggedObjects(e);
    if (!dropped || dropped->Empty() || !m_currentService) {
        mark.SetIndex(-1);
        return;
    }
    // Copied: the data belongs to the drag source.
    const std::vector<Host::MediaObjectPtr> objects = dropped->Items();
    // Sources that allow only Copy have their objects registered before the move; this list's own
    // drags allow Move and are only reordered.
    DropObjects(objects, insertion, e.AllowedEffect() == DragDropEffects::Copy);
}

void CommandListWindow::DropObjects(const std::vector<Host::MediaObjectPtr>& objects, int insertionIndex, bool registerFirst) {
    if (!m_currentService || objects.empty()) return;
    auto& list = *CommandTargetListView;
    list.BeginUpdate();
    // Painting resumes and the mark goes on every way out, also when the service throws.
    struct Resume {
        Toolkit::ListView& list;
        ~Resume() {
            list.InsertionMark().SetIndex(-1);
            list.EndUpdate();
        }
    } resume{list};

    Host::CommandTargets& targets = m_currentService->CommandTargets();
    if (registerFirst) targets.Register(objects);

    std::vector<int> indices;
    for (const auto& obj : objects)
        if (ListViewItem* row = RowOf(obj.get())) indices.push_back(row->Index());
    // The insertion index is kept within 0 to the target count.
    const int insertion = std::clamp(insertionIndex, 0, int(targets.Targets().Count()));
    const int landing = CommandTrayGeometry::LandingIndex(insertion, indices);
    if (!indices.empty()) targets.MoveTargetByIndex(indices, insertion);

    // The top row's index is taken before the rebuild so the view can be put back.
    ListViewItem* top = FirstVisibleRow();
    const int topIndex = top ? top->Index() : -1;
    RebuildRows();
    const int count = list.Items().Count();
    if (topIndex >= 0 && count > 0) {
        // Scrolling to the end and then back to the old top restores the old top. The landing row
        // is then brought into view as well.
        list.EnsureVisible(count - 1);
        list.EnsureVisible(std::min(topIndex, count - 1));
        list.EnsureVisible(std::clamp(landing, 0, count - 1));
    }
}

}  // namespace CommonControls
