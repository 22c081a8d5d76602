/*
 * Gives the view item a transparent background and keeps track of the window that shows it.
 */
#include "CommonControls/Dialogs/SearchConditionViewItemBase.h"

#include "Toolkit/Exceptions.h"

namespace CommonControls {

SearchConditionViewItemBase::SearchConditionViewItemBase() {
    SetStyle(Toolkit::ControlStyles::SupportsTransparentBackColor, true);
    SetBackColor(Toolkit::Color::Transparent());
}

SearchConditionViewItemBase::~SearchConditionViewItemBase() { Dispose(); }

Host::ISearchCondition* SearchConditionViewItemBase::SearchCondition() { throw Toolkit::NotImplementedException(); }

void SearchConditionViewItemBase::SetSearchCondition(Host::ISearchCondition*) { throw Toolkit::NotImplementedException(); }

void SearchConditionViewItemBase::SetOwnerForm(Toolkit::Form* value) {
    // Both subscriptions are dropped before the new window is stored, so events from a former
    // owner no longer reach this control; with null, nothing new is subscribed.
    m_ownerClosed = {};
    m_ownerDisposed = {};
    m_ownerForm = value;
    if (!value) return;
    m_ownerClosed = value->FormClosed.Subscribe([this](Toolkit::Object*, Toolkit::FormClosedEventArgs&) {
        // The owner is cleared before OnOwnerFormClosed runs, so an override sees OwnerForm() as
        // null.
        SetOwnerForm(nullptr);
        OnOwnerFormClosed();
    });
    // A window destroyed without closing must not be left behind as the owner.
    m_ownerDisposed = value->Disposed.Subscribe([this](Toolkit::Object*, Toolkit::EventArgs&) {
        // Checked because the owner may already have been cleared by the time this runs.
        if (m_ownerForm) SetOwnerForm(nullptr);
    });
}

}  // namespace CommonControls
