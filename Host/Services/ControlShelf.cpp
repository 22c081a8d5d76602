/*
 * Each entry pairs a control's address with its owning pointer, which is null while the control is
 * lent. Lend moves ownership out and Return moves it back into the same entry, while the address
 * stays the key throughout.
 */
#include "Host/Services/ControlShelf.h"

#include "Toolkit/Exceptions.h"

namespace Host {

ControlShelf::~ControlShelf() {
    // Controls still on the shelf are destroyed with it; lent ones belong to their window now.
    for (Entry& e : m_entries)
        if (e.owned) e.owned->Dispose();
}

void ControlShelf::PutControl(std::unique_ptr<Toolkit::Control> control) {
    if (!control) throw Toolkit::ArgumentNullException("control");
    // Duplicates are found by address, so each control gets exactly one entry.
    if (Find(*control)) throw Toolkit::ArgumentException("control", "既に登録されている。");
    Toolkit::Control* raw = control.get();
    m_entries.push_back({raw, std::move(control)});
}

ControlShelf::Entry* ControlShelf::Find(const Toolkit::Control& control) {
    for (Entry& e : m_entries)
        if (e.control == &control) return &e;
    return nullptr;
}

const ControlShelf::Entry* ControlShelf::Find(const Toolkit::Control& control) const {
    // Reuses the non-const lookup, which changes nothing.
    return const_cast<ControlShelf*>(this)->Find(control);
}

bool ControlShelf::Knows(const Toolkit::Control& control) const { return Find(control) != nullptr; }

bool ControlShelf::IsLent(const Toolkit::Control& control) const {
    const Entry* e = Find(control);
    return e && !e->owned;
}

std::unique_ptr<Toolkit::Control> ControlShelf::Lend(Toolkit::Control& control) {
    Entry* e = Find(control);
    if (!e) throw Toolkit::ArgumentException("control", "このコントロールは登録されていない。");
    if (!e->owned) throw Toolkit::InvalidOperationException("このコントロールは既に表示されている。");
    // Leaves owned null, which is what marks the entry as lent for IsLent and makes a second Lend
    // throw.
    return std::move(e->owned);
}

void ControlShelf::Return(std::unique_ptr<Toolkit::Control> control) {
    if (!control) throw Toolkit::ArgumentException("control");
    Entry* e = Find(*control);
    // Refuses a control that has no entry here, or whose entry still owns its control because it
    // was never lent.
    if (!e || e->owned) throw Toolkit::ArgumentException("control", "このコントロールは貸し出されていない。");
    e->owned = std::move(control);
}

}  // namespace Host
