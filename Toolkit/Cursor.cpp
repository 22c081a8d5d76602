/*
 * Forwards pointer position, confinement and shape to the input tracker singleton, converting
 * between toolkit and Qt geometry types in both directions.
 */
#include "Toolkit/Cursor.h"

#include "Toolkit/Internal/InputTracker.h"
#include "Toolkit/Internal/QtBridge.h"
#include "Toolkit/SystemInformation.h"

namespace Toolkit {

Point Cursor::Position() { return Internal::FromQPoint(Internal::InputTracker::Instance().Position()); }

void Cursor::SetPosition(Point screenPoint) { Internal::InputTracker::Instance().SetPosition(Internal::ToQPoint(screenPoint)); }

Rectangle Cursor::Clip() {
    auto clip = Internal::InputTracker::Instance().Clip();
    // With no confinement set, the whole virtual screen is reported, so callers always get a
    // rectangle.
    return clip ? Internal::FromQRect(*clip) : SystemInformation::VirtualScreen();
}

void Cursor::SetClip(const Rectangle& screenRect) {
    // An empty rectangle clears the confinement rather than confining the pointer to nothing.
    if (screenRect.IsEmpty()) Internal::InputTracker::Instance().SetClip(std::nullopt);
    else Internal::InputTracker::Instance().SetClip(Internal::ToQRect(screenRect));
}

bool Cursor::IsClipped() { return Internal::InputTracker::Instance().Clip().has_value(); }

Cursors Cursor::Current() { return Internal::InputTracker::Instance().Current(); }

void Cursor::SetCurrent(Cursors cursor) { Internal::InputTracker::Instance().SetCurrent(cursor); }

}  // namespace Toolkit
