#pragma once
// The host controls a window shows while it is open: each is borrowed from the host's shelf, put into
// one of the window's containers, and given back to the shelf when the window closes (or is
// destroyed), so that the host can show it again in the next window.
#include <vector>

#include "Host/Services/ControlShelf.h"
#include "Toolkit/Control.h"

namespace CommonControls {

class BorrowedControls {
public:
    BorrowedControls() = default;
    BorrowedControls(const BorrowedControls&) = delete;
    BorrowedControls& operator=(const BorrowedControls&) = delete;
    ~BorrowedControls() { GiveBackAll(); }

    // Moves the control from the shelf into the container (as its last child) and returns it.
    // Throws as ControlShelf::Lend does (not the shelf's, or shown elsewhere already).
    Toolkit::Control& Borrow(Host::ControlShelf& shelf, Toolkit::Control& control, Toolkit::Control& container);
    // Takes every borrowed control out of its container and puts it back on its shelf. Idempotent.
    void GiveBackAll();
    bool Empty() const { return m_loans.empty(); }

private:
    struct Loan {
        Host::ControlShelf* shelf;
        Toolkit::Control* control;
        Toolkit::Control* container;
    };
    std::vector<Loan> m_loans;
};

}  // namespace CommonControls
