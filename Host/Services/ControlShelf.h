#pragma once
// Controls the host keeps between showings of the windows that show them (a service's setting pages,
// its search condition control). A window borrows a control while it shows it (Lend moves the
// ownership into the window's control tree) and gives it back when it closes (Return), so that the
// next window can show the same control again.
//
// The shelf must outlive the windows that borrowed from it.
#include <memory>
#include <vector>

#include "Toolkit/Control.h"

namespace Host {

class ControlShelf {
public:
    ControlShelf() = default;
    ControlShelf(const ControlShelf&) = delete;
    ControlShelf& operator=(const ControlShelf&) = delete;
    ~ControlShelf();

    // Keeps the control; ArgumentNullException("control") for null.
    template <typename T>
    T& Put(std::unique_ptr<T> control) {
        T* raw = control.get();
        PutControl(std::unique_ptr<Toolkit::Control>(std::move(control)));
        return *raw;
    }
    void PutControl(std::unique_ptr<Toolkit::Control> control);

    // Whether the control belongs to this shelf (lent or not), and whether it is lent now.
    bool Knows(const Toolkit::Control& control) const;
    bool IsLent(const Toolkit::Control& control) const;

    // Hands the control over to the caller. ArgumentException("control") when the control is not
    // one of the shelf's; InvalidOperationException when another window shows it already.
    std::unique_ptr<Toolkit::Control> Lend(Toolkit::Control& control);
    // Takes a lent control back. ArgumentException("control") for null or a control not lent from here.
    void Return(std::unique_ptr<Toolkit::Control> control);

private:
    struct Entry {
        Toolkit::Control* control;
        std::unique_ptr<Toolkit::Control> owned;  // null while lent
    };
    Entry* Find(const Toolkit::Control& control);
    const Entry* Find(const Toolkit::Control& control) const;
    std::vector<Entry> m_entries;
};

}  // namespace Host
