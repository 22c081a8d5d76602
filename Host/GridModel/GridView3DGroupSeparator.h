#pragma once
// Base of the picture that stands behind the last table of a group. Owned by its table
// (GridView3DTable::SetSeparator); Dispose() is idempotent and runs at destruction.
#include <memory>

#include "Host/GridModel/IGridView3DGroupSeparatorPresenter.h"
#include "Toolkit/Object.h"

namespace Host {

class GridView3DTable;

class GridView3DGroupSeparator : public Toolkit::Object {
public:
    explicit GridView3DGroupSeparator(std::shared_ptr<IGridView3DGroupSeparatorPresenter> presenter = nullptr);
    ~GridView3DGroupSeparator() override;
    GridView3DGroupSeparator(const GridView3DGroupSeparator&) = delete;
    GridView3DGroupSeparator& operator=(const GridView3DGroupSeparator&) = delete;

    const std::shared_ptr<IGridView3DGroupSeparatorPresenter>& Presenter() const { return m_presenter; }
    // The table that owns it, set by GridView3DTable::SetSeparator.
    GridView3DTable* OwnerTable() const { return m_ownerTable; }

    // Releases what the separator holds. Derived classes release their own resources and call the
    // base; their destructors call their own Dispose (a base destructor cannot reach an override).
    virtual void Dispose();
    bool IsDisposed() const { return m_disposed; }

private:
    friend class GridView3DTable;
    std::shared_ptr<IGridView3DGroupSeparatorPresenter> m_presenter;
    GridView3DTable* m_ownerTable = nullptr;
    bool m_disposed = false;
};

}  // namespace Host
