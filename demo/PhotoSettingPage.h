#pragma once
// The photo service's settings page ("写真"): how long the pointer rests on a thumbnail before its
// preview opens. Input that is not a whole number of milliseconds from 0 to MaximumDelay is refused
// with a message, and nothing is stored.
#include <functional>

#include "CommonControls/Dialogs/SettingControlBase.h"
#include "Host/Services/SettingControlManagerBase.h"
#include "Toolkit/Label.h"
#include "Toolkit/TextBox.h"

namespace Demo {

class PhotoSettingPage : public CommonControls::SettingControlBase {
public:
    static constexpr int MaximumDelay = 10000;

    // read gives the delay in force; write stores a new one.
    PhotoSettingPage(std::function<int()> read, std::function<void(int)> write);
    ~PhotoSettingPage() override;

    // Shows the value in force again (each time the dialog opens).
    void Reload();
    // The delay typed, or -1 when it is not a valid one.
    int TypedDelay() const;
    bool Verify();
    void Save() override;

    Toolkit::TextBox& DelayBox() const { return *m_delayBox; }

private:
    std::function<int()> m_read;
    std::function<void(int)> m_write;
    Toolkit::TextBox* m_delayBox = nullptr;
};

// The manager the settings dialog talks to: one page, verified before anything is saved.
class PhotoSettingManager : public Host::SettingControlManagerBase {
public:
    PhotoSettingManager(std::function<int()> read, std::function<void(int)> write);
    bool VerifyInputData() override { return m_page->Verify(); }
    void Save() override { m_page->Save(); }
    void Cancel() override { m_page->Reload(); }
    PhotoSettingPage& Page() const { return *m_page; }

private:
    PhotoSettingPage* m_page;
};

}  // namespace Demo
