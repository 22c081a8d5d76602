// Menus: items chosen with the mouse raise Click (check-on-click toggles, disabled items do not),
// nested items become submenus, a vertical strip fits its items and takes items moved from another
// strip, and a context menu pops up, can be cancelled while opening, and reports the choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "EventSpy.h"
#include "HostedInput.h"
#include "Render.h"
#include "Toolkit/Application.h"
#include "Toolkit/Bitmap.h"
#include "Toolkit/ContextMenuStrip.h"
#include "Toolkit/Form.h"
#include "Toolkit/Graphics.h"
#include "Toolkit/Internal/QtBridge.h"
#include "Toolkit/MenuStrip.h"

using namespace Toolkit;
namespace HostedInput = TestSupport::HostedInput;

namespace {

// Makes a menu item whose Click appends its text to `log`. The log is captured by pointer, so it
// must outlive the item.
std::unique_ptr<ToolStripMenuItem> Item(const std::string& text, std::vector<std::string>* log) {
    auto item = std::make_unique<ToolStripMenuItem>(text);
    item->Click += [log, text](Object*, EventArgs&) { log->push_back(text); };
    return item;
}

// Adds five entries, which the tests address by index 0 to 4: Open (with an image), Show grid
// (checks on click), a separator, Delete (disabled) and More (with an About submenu).
void FillMenu(ToolStripItemCollection& items, std::vector<std::string>* log) {
    auto image = std::make_shared<Bitmap>(16, 16);
    // The Graphics made from the image lasts only until the end of this statement.
    Graphics::FromImage(*image)->Clear(Color::FromArgb(0, 120, 215));
    auto& open = items.Add(Item("Open", log));
    open.SetImage(image);
    auto& grid = items.Add(Item("Show grid", log));
    grid.SetCheckOnClick(true);
    items.Add(std::make_unique<ToolStripSeparator>());
    items.Add(Item("Delete", log)).SetEnabled(false);
    auto& more = items.Add(Item("More", log));
    more.DropDownItems().Add(Item("About", log));
}

// Sends a move, a press and a release straight to the menu at the centre of the action at
// `actionIndex`. The move first makes that action the menu's active one.
void ClickAction(QMenu& menu, int actionIndex) {
    QAction* action = menu.actions().at(actionIndex);
    QPoint p = menu.actionGeometry(action).center();
    QMouseEvent move(QEvent::MouseMove, p, menu.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &move);
    QMouseEvent press(QEvent::MouseButtonPress, p, menu.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, menu.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &release);
}

TEST(MenuStripTest, VerticalStripRaisesClicksAndFitsItsItems) {
    HostedInput::Reset();
    Form form;
    form.SetClientSize({300, 300});
    auto& strip = form.Controls().Add(std::make_unique<MenuStrip>());
    strip.SetDock(DockStyle::None);
    strip.SetLayoutStyle(ToolStripLayoutStyle::VerticalStackWithOverflow);
    std::vector<std::string> log;
    FillMenu(strip.Items(), &log);
    TestSupport::ShowAndExpose(form);

    // The strip takes its preferred size. A height above a quarter of its width shows the items
    // are stacked rather than laid across.
    Size fitted = strip.Size();
    EXPECT_EQ(fitted, strip.PreferredSize());
    EXPECT_GT(fitted.Height, fitted.Width / 4) << "stacked, not laid across";

    auto& grid = static_cast<ToolStripMenuItem&>(strip.Items()[1]);
    // The clicks go to Open, Show grid, the disabled Delete and Show grid again. Delete adds
    // nothing to the log, and the two clicks on Show grid leave it unchecked.
    for (int i : {0, 1, 3, 1}) {
        Rectangle r = strip.GetItemBounds(strip.Items()[i]);
        ASSERT_FALSE(r.IsEmpty()) << i;
        HostedInput::Click(strip, {r.X + r.Width / 2, r.Y + r.Height / 2});
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Open", "Show grid", "Show grid"})) << "the disabled item stays silent";
    EXPECT_FALSE(grid.Checked());
    EXPECT_TRUE(strip.Visible()) << "a strip shown in place stays after a choice";

    auto* menu = HostedInput::Find<QMenu>(strip);
    ASSERT_TRUE(menu);
    // The separator counts as an action, so action 4 is More. Triggering its submenu's first
    // action raises About's Click.
    QMenu* sub = menu->actions().at(4)->menu();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->actions().at(0)->text(), "About");
    sub->actions().at(0)->trigger();
    EXPECT_EQ(log.back(), "About");

    auto shot = HostedInput::Snapshot(strip);
    TestSupport::SaveArtifact(*shot, "menustrip_vertical");

    // Items handed to another strip leave this one and make that one grow.
    MenuStrip other;
    other.SetDock(DockStyle::None);
    other.SetLayoutStyle(ToolStripLayoutStyle::VerticalStackWithOverflow);
    Size empty = other.PreferredSize();
    // TakeAll moves all five items out of this strip, and the other strip's preferred height grows
    // past its empty size.
    for (auto& item : strip.Items().TakeAll()) other.Items().AddItem(std::move(item));
    EXPECT_EQ(strip.Items().Count(), 0);
    EXPECT_EQ(other.Items().Count(), 5);
    EXPECT_GT(other.PreferredSize().Height, empty.Height);
    // The moved Open item still logs its text, so its Click handler went along with it.
    other.Items()[0].PerformClick();
    EXPECT_EQ(log.back(), "Open");
}

TEST(ContextMenuStripTest, PopsUpAndReportsTheChoice) {
    HostedInput::Reset();
    Form form;
    form.SetClientSize({200, 200});
    TestSupport::ShowAndExpose(form);
    ContextMenuStrip context;
    std::vector<std::string> log;
    FillMenu(context.Items(), &log);
    TestSupport::EventSpy closed(context.Closed);

    // The first Show is cancelled in Opening, so the menu never becomes visible.
    bool cancel = true;
    auto s = context.Opening.Subscribe([&](Object*, CancelEventArgs& e) { e.SetCancel(cancel); });
    context.Show(form, {20, 30});
    EXPECT_FALSE(context.Visible()) << "cancelled while opening";

    cancel = false;
    context.Show(form, {20, 30});
    ASSERT_TRUE(context.Visible());
    EXPECT_EQ(context.SourceControl(), &form);
    // The shown menu is found as the application's active popup widget.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    auto shot = Internal::BitmapFromQImage(menu->grab().toImage());
    TestSupport::SaveArtifact(*shot, "contextmenu");
    // Action 1 is Show grid. The event loop is then pumped until Closed is raised, for at most 10
    // passes.
    ClickAction(*menu, 1);
    for (int i = 0; i < 10 && closed.Empty(); ++i) Application::DoEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"Show grid"}));
    EXPECT_TRUE(static_cast<ToolStripMenuItem&>(context.Items()[1]).Checked());
    EXPECT_FALSE(context.Visible());
    EXPECT_EQ(closed.Count(), 1);

    // The open menu follows changes of its items.
    context.Show(form, {20, 30});
    // The menu is reopened and looked up again as the active popup.
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    context.Items().Remove(context.Items()[0]);
    // Removing Open from the items removes its action from the open menu, so Show grid is now the
    // first action. Disabling it then disables that action.
    EXPECT_EQ(menu->actions().at(0)->text(), "Show grid");
    context.Items()[0].SetEnabled(false);
    EXPECT_FALSE(menu->actions().at(0)->isEnabled());
    // DoEvents after Close lets the closing be processed before the menu and form go out of scope.
    context.Close();
    Application::DoEvents();
}

}  // namespace
