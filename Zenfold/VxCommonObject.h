#pragma once
// The ordinary scene object: its drawing and picking are two callbacks set by the owner after Init
// and before the object is added to a scene.
//
//   object.Init(&control, centre, size, 1, this, scene.GetObjectList().GetCount());
//   object.PrepareDrawCallBackDelegate = [this](PrepareDrawCallBackArgs& e) { return Draw(e); };
//   object.HitTestCallBackDelegate = [this](HitTestCallBackArgs& e) { return Hit(e); };
//   scene.AddObject(&object);
//
// An unset callback draws nothing / hits nothing. An owner whose paint promise changes from frame to
// frame sets PaintHintCallBackDelegate (asked once a frame, before any drawing; it must not change the
// scene); without it the hint is the one set with SetPaintHint.
#include <functional>

#include "Zenfold/VxObjectBase.h"

namespace Zenfold {

using PrepareDrawCallBack = std::function<AbstractDrawManagerCollection(PrepareDrawCallBackArgs&)>;
using HitTestCallBack = std::function<bool(HitTestCallBackArgs&)>;
using PaintHintCallBack = std::function<VxPaintHint()>;

class VxCommonObject : public VxObjectBase {
public:
    VxCommonObject() = default;
    ~VxCommonObject() override;

    PrepareDrawCallBack PrepareDrawCallBackDelegate;
    HitTestCallBack HitTestCallBackDelegate;
    PaintHintCallBack PaintHintCallBackDelegate;

    AbstractDrawManagerCollection PrepareDraw(PrepareDrawCallBackArgs& args) override;
    bool HitTest(HitTestCallBackArgs& args) override;
    VxPaintHint GetPaintHint() const override;
};

}  // namespace Zenfold
