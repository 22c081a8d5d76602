#pragma once
// A skinned drop-down list: a read-only combo box whose drop-down lists its items; clicking one
// selects it, shows its text and closes the drop-down.
#include "CommonControls/Controls/ComboBoxBase.h"
#include "CommonControls/Controls/ListComboBoxList.h"

namespace CommonControls {

class ListComboBox : public ComboBoxBase {
public:
    ListComboBox();
    ~ListComboBox() override;
    using ComboBoxBase::Dispose;
    using ComboBoxBase::SetEditText;

    ListComboBoxList& List() const { return static_cast<ListComboBoxList&>(*m_ListBox); }

protected:
    std::unique_ptr<ComboBoxListBase> CreateListBox() override { return std::make_unique<ListComboBoxList>(); }
    void SetEditText() override;

private:
    Toolkit::Subscription m_chosen;
};

}  // namespace CommonControls
