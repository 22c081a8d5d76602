#include "Zenfold/VxCommonObject.h"

namespace Zenfold {

// Leaving the scene before the callbacks are destroyed: a frame must never reach a half-destroyed object.
VxCommonObject::~VxCommonObject() { Dispose(); }

AbstractDrawManagerCollection VxCommonObject::PrepareDraw(PrepareDrawCallBackArgs& args) {
    if (!PrepareDrawCallBackDelegate) return {};
    return PrepareDrawCallBackDelegate(args);
}

bool VxCommonObject::HitTest(HitTestCallBackArgs& args) {
    if (!HitTestCallBackDelegate) return false;
    return HitTestCallBackDelegate(args);
}

VxPaintHint VxCommonObject::GetPaintHint() const {
    return PaintHintCallBackDelegate ? PaintHintCallBackDelegate() : VxObjectBase::GetPaintHint();
}

}  // namespace Zenfold
