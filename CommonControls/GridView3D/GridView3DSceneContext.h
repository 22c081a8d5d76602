#pragma once
// What the scene adapters need of their grid view, and no more: the scene they enter, the look
// record, the current cell and item sizes and the camera. The view owns one, keeps it current and
// hands it to every adapter it creates; adapters never reach the view itself.
#include <memory>

#include "CommonControls/GridView3D/GridView3DSettings.h"
#include "Toolkit/Geometry.h"
#include "Toolkit/Geometry3D.h"
#include "Zenfold/VxScene.h"

namespace CommonControls {

class ViewCamera;

class GridView3DSceneContext {
public:
    GridView3DSceneContext();
    GridView3DSceneContext(const GridView3DSceneContext&) = delete;
    GridView3DSceneContext& operator=(const GridView3DSceneContext&) = delete;

    // The scene and the camera; null before the view made them and after it disposed them.
    Zenfold::VxScene* Scene() const { return m_scene; }
    ViewCamera* Camera() const { return m_camera; }
    void SetScene(Zenfold::VxScene* scene, ViewCamera* camera) {
        m_scene = scene;
        m_camera = camera;
    }

    // The look record, never null: null throws ArgumentNullException("value").
    const std::shared_ptr<GridView3DSettings>& Settings() const { return m_settings; }
    void SetSettings(std::shared_ptr<GridView3DSettings> value);

    // One cell of a table (item plus padding), the item (depth 0) and the thumbnail's rectangle in it.
    Toolkit::SizeD ItemAreaSize() const { return m_itemAreaSize; }
    Toolkit::Size3D ItemSize() const { return m_itemSize; }
    Toolkit::Rectangle ItemThumbnailBounds() const { return m_itemThumbnailBounds; }
    void SetItemSizes(Toolkit::SizeD itemAreaSize, Toolkit::Size3D itemSize) {
        m_itemAreaSize = itemAreaSize;
        m_itemSize = itemSize;
    }
    void SetItemThumbnailBounds(Toolkit::Rectangle value) { m_itemThumbnailBounds = value; }

private:
    Zenfold::VxScene* m_scene = nullptr;
    ViewCamera* m_camera = nullptr;
    std::shared_ptr<GridView3DSettings> m_settings;
    Toolkit::SizeD m_itemAreaSize;
    Toolkit::Size3D m_itemSize;
    Toolkit::Rectangle m_itemThumbnailBounds;
};

}  // namespace CommonControls
