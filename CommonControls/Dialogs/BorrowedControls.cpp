/*
 * Records each loan so that GiveBackAll can undo it: the control goes into the container, and
 * later it is taken from wherever it sits and returned to its shelf.
 */
#include "CommonControls/Dialogs/BorrowedControls.h"

namespace CommonControls {

Toolkit::Control& BorrowedControls::Borrow(Host::ControlShelf& shelf, Toolkit::Control& control,
                                           Toolkit::Control& container) {
    std::unique_ptr<Toolkit::Control> owned = shelf.Lend(control);
    m_loans.push_back({&shelf, &control, &container});
    return container.Controls().AddControl(std::move(owned));
}

void BorrowedControls::GiveBackAll() {
    std::vector<Loan> loans;
    // Swapping first empties m_loans, so a repeated call, or the destructor's, finds nothing to
    // give back.
    loans.swap(m_loans);
    for (const Loan& loan : loans) {
        std::unique_ptr<Toolkit::Control> control;
        if (loan.control->Parent()) control = loan.control->Parent()->Controls().Remove(*loan.control);
        if (!control) control = loan.container->Controls().Remove(*loan.control);
        if (control) {
            control->SetEnabled(true);
            loan.shelf->Return(std::move(control));
        }
    }
}

}  // namespace CommonControls
