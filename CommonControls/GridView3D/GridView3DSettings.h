/*
 * Holds the grid view's display parameters as a Toolkit::Object, with a getter and setter pair per
 * value and its default in the member initializer. The two lights are the only shared-pointer
 * members. The constructor fills each with its own CreateDefaultLight result. The light setters
 * take a pointer, so a light may be shared with other owners, and null is stored as given. No
 * setter notifies anyone; a reader sees a new value the next time it reads it.
 */
#pragma once
// The grid view's look and geometry, with their defaults. Plain record: setters accept any value.
#include <memory>

#include "CommonControls/GridView3D/ViewLight.h"
#include "Toolkit/Color.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Object.h"

namespace CommonControls {

class GridView3DSettings : public Toolkit::Object {
public:
    // Each light gets a separate instance.
    GridView3DSettings();

    // Colour of table grid lines and axis labels by distance.
    const std::shared_ptr<ViewLight>& TableLight() const { return m_tableLight; }
    // Ownership is shared with the caller, and null is stored as given.
    void SetTableLight(std::shared_ptr<ViewLight> v) { m_tableLight = std::move(v); }
    // Colour of items by distance.
    const std::shared_ptr<ViewLight>& ItemLight() const { return m_itemLight; }
    // Same as SetTableLight: shared ownership, null kept.
    void SetItemLight(std::shared_ptr<ViewLight> v) { m_itemLight = std::move(v); }

    Toolkit::Color GridLineColor() const { return m_gridLineColor; }
    void SetGridLineColor(Toolkit::Color v) { m_gridLineColor = v; }
    Toolkit::Color KeyCursorFrameColor() const { return m_keyCursorFrameColor; }
    void SetKeyCursorFrameColor(Toolkit::Color v) { m_keyCursorFrameColor = v; }
    int KeyCursorFrameSize() const { return m_keyCursorFrameSize; }
    void SetKeyCursorFrameSize(int v) { m_keyCursorFrameSize = v; }
    // Axis labels are drawn only on tables nearer than focal length + this count x DistanceBetweenTables.
    int AxisLabelVisibleCount() const { return m_axisLabelVisibleCount; }
    void SetAxisLabelVisibleCount(int v) { m_axisLabelVisibleCount = v; }
    Toolkit::Padding ItemAreaPadding() const { return m_itemAreaPadding; }
    void SetItemAreaPadding(Toolkit::Padding v) { m_itemAreaPadding = v; }
    double ItemHeightRatio() const { return m_itemHeightRatio; }
    void SetItemHeightRatio(double v) { m_itemHeightRatio = v; }
    int AxisXLabelHeight() const { return m_axisXLabelHeight; }
    void SetAxisXLabelHeight(int v) { m_axisXLabelHeight = v; }
    int AxisYLabelWidth() const { return m_axisYLabelWidth; }
    void SetAxisYLabelWidth(int v) { m_axisYLabelWidth = v; }
    double DistanceBetweenTables() const { return m_distanceBetweenTables; }
    // A table with no scene position of its own sits at this distance times its physical Z index,
    // so the default 400 places index 3 at 1200.
    void SetDistanceBetweenTables(double v) { m_distanceBetweenTables = v; }
    double EmphasizedItemDrawingRatio() const { return m_emphasizedItemDrawingRatio; }
    void SetEmphasizedItemDrawingRatio(double v) { m_emphasizedItemDrawingRatio = v; }
    double EmphasizeItemNearPlane() const { return m_emphasizeItemNearPlane; }
    void SetEmphasizeItemNearPlane(double v) { m_emphasizeItemNearPlane = v; }
    double EmphasizeItemFarPlane() const { return m_emphasizeItemFarPlane; }
    void SetEmphasizeItemFarPlane(double v) { m_emphasizeItemFarPlane = v; }
    // Kept for the host; the grid view's camera takes its own values.
    double NearPlaneDistance() const { return m_nearPlaneDistance; }
    void SetNearPlaneDistance(double v) { m_nearPlaneDistance = v; }
    double FarPlaneDistance() const { return m_farPlaneDistance; }
    void SetFarPlaneDistance(double v) { m_farPlaneDistance = v; }
    double FocalLength() const { return m_focalLength; }
    void SetFocalLength(double v) { m_focalLength = v; }

    // The default light: unchanged before 2400, red, green and blue halved from 2400 on.
    static std::shared_ptr<ViewLight> CreateDefaultLight();

private:
    std::shared_ptr<ViewLight> m_tableLight;
    std::shared_ptr<ViewLight> m_itemLight;
    Toolkit::Color m_gridLineColor = Toolkit::Color::FromArgb(130, 136, 138);
    Toolkit::Color m_keyCursorFrameColor = Toolkit::Color::FromArgb(201, 248, 255);
    int m_keyCursorFrameSize = 2;
    // With the default focal length of 0, labels appear only on tables nearer than 0 + 1 × 400 =
    // 400.
    int m_axisLabelVisibleCount = 1;
    Toolkit::Padding m_itemAreaPadding{5};
    double m_itemHeightRatio = 1.0;
    int m_axisXLabelHeight = 30;
    int m_axisYLabelWidth = 30;
    double m_distanceBetweenTables = 400.0;
    double m_emphasizedItemDrawingRatio = 1.5;
    double m_emphasizeItemNearPlane = 0.0;
    double m_emphasizeItemFarPlane = 2200.0;
    // As the comment above says, these three values are stored only for the host.
    double m_nearPlaneDistance = 0.0;
    double m_farPlaneDistance = 40000.0;
    double m_focalLength = 0.0;
};

}  // namespace CommonControls
