/*
 * Builds a depth-bar row around a link to a table and answers whether that table still holds
 * items.
 */
#include "Host/GridModel/GridView3DTableInfo.h"

namespace Host {

GridView3DTableInfo::GridView3DTableInfo(GridView3DTable* table, std::string description,
                                         std::string itemCountText, std::string monthDay)
    : m_description(std::move(description)), m_itemCountText(std::move(itemCountText)),
      m_monthDay(std::move(monthDay)) {
    m_table.Reset(table);
}

bool GridView3DTableInfo::HasItem() const {
    const GridView3DTable* table = m_table.Get();
    // A table that is disposed counts as having no items.
    return table && !table->IsDisposed() && !table->Items().empty();
}

}  // namespace Host
