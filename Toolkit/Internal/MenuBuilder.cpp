/*
 * Rebuilds a QMenu or QMenuBar from toolkit menu items. ClearWidget first removes the old actions
 * and schedules the old direct submenus for deletion. Fill then walks the items in order,
 * recursing into drop-down items, so each level becomes a nested QMenu. Each action reads its
 * item's enabled, checked and shortcut state here. A triggered action reaches its item only
 * through the item's weak life token, so an item destroyed after the build is never called.
 */
#include "Toolkit/Internal/MenuBuilder.h"

#include <QAction>
#include <QKeySequence>
#include <QPixmap>

#include "Toolkit/Bitmap.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/KeyMapping.h"
#include "Toolkit/Internal/QtBridge.h"

namespace Toolkit::Internal {

namespace {

QString MenuText(const std::string& text) {
    // The platform's mnemonic marker is '&' on both sides; a literal one is doubled already.
    return QString::fromStdString(text);
}

void ClearWidget(QWidget& widget) {
    const auto actions = widget.actions();
    for (QAction* a : actions) {
        widget.removeAction(a);
        // Only actions this widget parents are deleted; an action owned elsewhere, such as a
        // submenu's own menu action, is only detached from the widget.
        if (a->parent() == &widget) delete a;
    }
    const auto menus = widget.findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    // The deletion is deferred to the event loop rather than immediate, and each submenu's own
    // actions go with it as its children.
    for (QMenu* m : menus) m->deleteLater();
}

template <typename Target>
void Fill(Target& target, const ToolStripItemCollection& items) {
    for (int i = 0; i < items.Count(); ++i) {
        ToolStripItem& item = items[i];
        // Unavailable items get no action at all, so action positions stop matching item indexes
        // once an item is skipped.
        if (!item.Available()) continue;
        if (item.IsSeparator()) {
            target.addSeparator();
            continue;
        }
        QIcon icon;
        if (item.Image()) icon = QIcon(QPixmap::fromImage(ImageOf(*item.Image())));
        auto* menuItem = dynamic_cast<ToolStripMenuItem*>(&item);
        QAction* action = nullptr;
        // Only a ToolStripMenuItem can become a submenu; any other item type turns into a plain
        // action, even if it has drop-down items.
        if (menuItem && menuItem->HasDropDownItems()) {
            auto* sub = new QMenu(MenuText(item.Text()), &target);
            sub->setIcon(icon);
            Fill(*sub, menuItem->DropDownItems());
            // addMenu returns the submenu's own action, so the enabled, check and shortcut
            // settings below apply to the submenu entry.
            action = target.addMenu(sub);
        } else {
            action = new QAction(icon, MenuText(item.Text()), &target);
            target.addAction(action);
            std::weak_ptr<ToolStripItem*> life = item.LifeToken();
            // The connection's context is the action, so it ends when the action is deleted; the
            // lambda holds only the weak token and never the item.
            QObject::connect(action, &QAction::triggered, action, [life] {
                auto alive = life.lock();
                if (alive && *alive) Guarded([&] { (*alive)->PerformClick(); });
            });
        }
        action->setEnabled(item.Enabled());
        if (menuItem) {
            // Qt toggles a checkable action before it emits triggered, so a checked item is made
            // checkable even when CheckOnClick is off.
            action->setCheckable(menuItem->Checked() || menuItem->CheckOnClick());
            action->setChecked(menuItem->Checked());
            if (menuItem->ShortcutKeys() != Keys::None) {
                Keys keys = menuItem->ShortcutKeys();
                int key = KeyCodeToQt(KeyCodeOf(keys));
                // If KeyCodeToQt returns 0 for the key code, the action gets no shortcut; the
                // modifiers are taken from the full key value.
                if (key) action->setShortcut(QKeySequence(QKeyCombination(ModifiersToQt(keys), Qt::Key(key))));
            }
        }
    }
}

}  // namespace

void BuildMenu(QMenu& menu, const ToolStripItemCollection& items) {
    ClearWidget(menu);
    Fill(menu, items);
}

void BuildMenu(QMenuBar& bar, const ToolStripItemCollection& items) {
    ClearWidget(bar);
    Fill(bar, items);
}

}  // namespace Toolkit::Internal
