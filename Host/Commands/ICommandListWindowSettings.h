#pragma once
// Where a service keeps the command trays' placement: the large tray's location, size, state and
// splitter distance, and the small tray's location and size.
#include "Toolkit/Form.h"
#include "Toolkit/Geometry.h"

namespace Host {

class ICommandListWindowSettings {
public:
    virtual ~ICommandListWindowSettings() = default;

    virtual Toolkit::Point CommandListWindowLocation() const = 0;
    virtual void SetCommandListWindowLocation(Toolkit::Point value) = 0;
    virtual Toolkit::Size CommandListWindowSize() const = 0;
    virtual void SetCommandListWindowSize(Toolkit::Size value) = 0;
    virtual Toolkit::FormWindowState CommandListWindowState() const = 0;
    virtual void SetCommandListWindowState(Toolkit::FormWindowState value) = 0;
    virtual int CommandListWindowSplitterDistance() const = 0;
    virtual void SetCommandListWindowSplitterDistance(int value) = 0;
    // The small tray's placement.
    virtual Toolkit::Point CommandListSmallWindowLocation() const = 0;
    virtual void SetCommandListSmallWindowLocation(Toolkit::Point value) = 0;
    virtual Toolkit::Size CommandListSmallWindowSize() const = 0;
    virtual void SetCommandListSmallWindowSize(Toolkit::Size value) = 0;
    // The location that means "none stored yet".
    virtual Toolkit::Point InvalidCommandListWindowLocation() const = 0;
    virtual void Save() = 0;
};

}  // namespace Host
