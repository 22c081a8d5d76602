#pragma once
// The rotate gesture on a thumbnail: a drag that starts and ends inside the item, read as a sweep
// round the item's centre. Plain functions of screen rectangles and points, so that the tables can
// be checked without a window.
//
// A sweep between two quadrants of the item decides the direction by the first table; a sweep that
// stays inside one quadrant is read again against that quadrant's own four sub-quadrants (the
// second table), so that a short stroke near a corner still counts. Diagonal sweeps, whose sense is
// ambiguous, give nothing; a press and release without leaving a sub-quadrant never rotates.
#include <optional>

#include "CommonControls/GridView3D/DragArea.h"
#include "Host/GridModel/RotateDirection.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"

namespace CommonControls::RotateGesture {

// The quadrant of rectangle that holds point: left of the integer centre column is left, above the
// integer centre row is top. Points outside the rectangle still get the nearest half on each axis.
DragArea GetAreaAtItem(const Toolkit::Rectangle& rectangle, Toolkit::Point point);

// One quadrant of rectangle, each half sized by integer division.
Toolkit::Rectangle QuadrantRectangle(const Toolkit::Rectangle& rectangle, DragArea area);

// First table: a sweep from quadrant start to quadrant end of the item. Nothing for start == end or
// for a diagonal.
std::optional<Host::RotateDirection> SweepBetweenQuadrants(DragArea start, DragArea end);

// Second table: a sweep inside quadrant outer, from sub-quadrant start to sub-quadrant end of it.
std::optional<Host::RotateDirection> SweepInsideQuadrant(DragArea outer, DragArea start, DragArea end);

// The whole gesture for an item drawn at itemRectangle, pressed at start and released at end.
std::optional<Host::RotateDirection> Resolve(const Toolkit::Rectangle& itemRectangle, Toolkit::Point start,
                                             Toolkit::Point end);

// Where an item of the given size centred at itemCentre is drawn on a client area of clientSize,
// seen by a camera at camera with focal length focalLength (screen Y grows downward, world Y
// upward). Empty when the item is not in front of the camera.
Toolkit::Rectangle ItemScreenRectangle(Toolkit::Size clientSize, const Toolkit::Point3D& camera, double focalLength,
                                       const Toolkit::Point3D& itemCentre, const Toolkit::Size3D& itemSize);

}  // namespace CommonControls::RotateGesture
