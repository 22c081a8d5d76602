#pragma once
// Base of a grid item: one thumbnail cell of a table, built from (media object, presenter, physical
// position). Owned by its table (GridView3DTable::AddItem). The grid view derives its scene adapter
// from it.
//
// Focused() is true while a key cursor (GridView3DCursor) stands on this item's cell of this item's
// table; it is derived from the cursor's table and position, so whoever moves the cursor (the
// cursor controller or the grid view directly) keeps it right without extra bookkeeping.
#include <memory>

#include "Host/GridModel/IGridView3DItemPresenter.h"
#include "Host/GridModel/ItemStates.h"
#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/ColorMatrix.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace Host {

class GridView3DTable;

class GridView3DItem : public Toolkit::Object {
public:
    // mediaObject may be null (items without an object are allowed by the model, though rarely useful).
    GridView3DItem(MediaObjectPtr mediaObject, std::shared_ptr<IGridView3DItemPresenter> presenter,
                   Toolkit::Point physicalPosition);
    ~GridView3DItem() override;
    GridView3DItem(const GridView3DItem&) = delete;
    GridView3DItem& operator=(const GridView3DItem&) = delete;

    const MediaObjectPtr& MediaObject() const { return m_mediaObject; }
    const std::shared_ptr<IGridView3DItemPresenter>& Presenter() const { return m_presenter; }
    // Column X, row Y of the item's cell.
    Toolkit::Point PhysicalPosition() const { return m_physicalPosition; }
    // Set when the item is added to a table.
    GridView3DTable* OwnerTable() const { return m_ownerTable; }
    bool Focused() const;

    // The colour adjustment the item was last drawn with; the identity in the base.
    virtual Toolkit::ColorMatrix ColorMatrix() const;

    // ItemStates flags; Normal until the renderer stores the state it drew.
    int States() const { return m_states; }
    void SetStates(int value) { m_states = value; }

    // Releases what the item holds (idempotent). Derived classes release their own resources, call
    // the base, and call their own Dispose from their destructor.
    virtual void Dispose();
    bool IsDisposed() const { return m_disposed; }

private:
    friend class GridView3DTable;
    MediaObjectPtr m_mediaObject;
    std::shared_ptr<IGridView3DItemPresenter> m_presenter;
    Toolkit::Point m_physicalPosition;
    GridView3DTable* m_ownerTable = nullptr;
    int m_states = ItemStates::Normal;
    bool m_disposed = false;
};

}  // namespace Host
