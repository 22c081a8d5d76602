#pragma once
// Items of menus: plain menu items (text, image, check, nested items) and separators. Items are
// owned by the collection that holds them (a menu strip, a context menu, or a parent item) and can
// be moved between collections (Remove gives the item back). Every change is reported up to the
// menu that shows the items, which rebuilds its Qt menu from them.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "Toolkit/CheckState.h"
#include "Toolkit/Event.h"
#include "Toolkit/Keys.h"
#include "Toolkit/Object.h"

namespace Toolkit {

class Bitmap;
class ToolStripItem;

// Whatever holds a collection of items and shows them.
class ToolStripItemOwner {
public:
    virtual ~ToolStripItemOwner() = default;
    // Something about the items (or their children) changed.
    virtual void ToolStripItemsChanged() = 0;
};

class ToolStripItemCollection {
public:
    explicit ToolStripItemCollection(ToolStripItemOwner& owner) : m_owner(owner) {}
    ~ToolStripItemCollection();
    ToolStripItemCollection(const ToolStripItemCollection&) = delete;
    ToolStripItemCollection& operator=(const ToolStripItemCollection&) = delete;

    int Count() const { return int(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    ToolStripItem& operator[](int index) const;  // ArgumentOutOfRangeException("index")
    // Takes ownership; returns the item. Null is refused (ArgumentNullException "value").
    template <typename T>
    T& Add(std::unique_ptr<T> item) {
        T* raw = item.get();
        AddItem(std::unique_ptr<ToolStripItem>(std::move(item)));
        return *raw;
    }
    ToolStripItem& AddItem(std::unique_ptr<ToolStripItem> item);
    // Gives the item back (null when it is not here).
    std::unique_ptr<ToolStripItem> Remove(ToolStripItem& item);
    void Clear();
    int IndexOf(const ToolStripItem& item) const;
    // Moves every item out, in order (for handing a menu's items to another menu).
    std::vector<std::unique_ptr<ToolStripItem>> TakeAll();

private:
    ToolStripItemOwner& m_owner;
    std::vector<std::unique_ptr<ToolStripItem>> m_items;
};

class ToolStripItem : public Object {
public:
    ToolStripItem() = default;
    ~ToolStripItem() override;
    ToolStripItem(const ToolStripItem&) = delete;
    ToolStripItem& operator=(const ToolStripItem&) = delete;

    virtual bool IsSeparator() const { return false; }
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);
    const std::shared_ptr<Bitmap>& Image() const { return m_image; }
    void SetImage(std::shared_ptr<Bitmap> image);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Whether the item is shown (its own setting; a hidden menu hides it too).
    bool Available() const { return m_available; }
    void SetAvailable(bool value);
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::any& Tag() const { return m_tag; }
    void SetTag(std::any tag) { m_tag = std::move(tag); }

    // Raises Click as if the user chose the item (nothing when it is disabled).
    virtual void PerformClick();
    Event<EventArgs> Click;

    // Lives as long as the item; menus built from it check it before calling back.
    std::weak_ptr<ToolStripItem*> LifeToken() const { return m_self; }

protected:
    virtual void OnClick(EventArgs& e);
    void NotifyChanged();

private:
    friend class ToolStripItemCollection;
    ToolStripItemOwner* m_owner = nullptr;
    std::string m_text;
    std::shared_ptr<Bitmap> m_image;
    bool m_enabled = true;
    bool m_available = true;
    std::string m_name;
    std::any m_tag;
    std::shared_ptr<ToolStripItem*> m_self = std::make_shared<ToolStripItem*>(this);
};

class ToolStripSeparator : public ToolStripItem {
public:
    bool IsSeparator() const override { return true; }
};

class ToolStripMenuItem : public ToolStripItem, public ToolStripItemOwner {
public:
    ToolStripMenuItem() : m_dropDownItems(*this) {}
    explicit ToolStripMenuItem(const std::string& text, std::shared_ptr<Bitmap> image = nullptr);

    // The items of the item's submenu.
    ToolStripItemCollection& DropDownItems() { return m_dropDownItems; }
    const ToolStripItemCollection& DropDownItems() const { return m_dropDownItems; }
    bool HasDropDownItems() const { return !m_dropDownItems.Empty(); }
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    // Indeterminate shows as checked (menus draw no third look); Checked follows the state.
    Toolkit::CheckState CheckState() const { return m_checked ? (m_indeterminate ? CheckState::Indeterminate : CheckState::Checked) : CheckState::Unchecked; }
    void SetCheckState(Toolkit::CheckState value);
    // Whether choosing the item toggles Checked.
    bool CheckOnClick() const { return m_checkOnClick; }
    void SetCheckOnClick(bool value) { m_checkOnClick = value; }
    Keys ShortcutKeys() const { return m_shortcutKeys; }
    void SetShortcutKeys(Keys keys);

    void PerformClick() override;
    Event<EventArgs> CheckedChanged;

    void ToolStripItemsChanged() override { NotifyChanged(); }

protected:
    virtual void OnCheckedChanged(EventArgs& e);

private:
    ToolStripItemCollection m_dropDownItems;
    bool m_checked = false;
    bool m_checkOnClick = false;
    bool m_indeterminate = false;
    Keys m_shortcutKeys = Keys::None;
};

}  // namespace Toolkit
