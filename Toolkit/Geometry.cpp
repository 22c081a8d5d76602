/*
 * Builds text of the form {X=..,Y=..} with std::to_string. Size alone puts a space after its
 * comma, so Point(3,4) prints {X=3,Y=4} but Size(3,4) prints {Width=3, Height=4}.
 */
#include "Toolkit/Geometry.h"

namespace Toolkit {

std::string ToString(const Point& p) { return "{X=" + std::to_string(p.X) + ",Y=" + std::to_string(p.Y) + "}"; }
std::string ToString(const Size& s) {
    return "{Width=" + std::to_string(s.Width) + ", Height=" + std::to_string(s.Height) + "}";
}
std::string ToString(const Rectangle& r) {
    return "{X=" + std::to_string(r.X) + ",Y=" + std::to_string(r.Y) + ",Width=" + std::to_string(r.Width) +
           ",Height=" + std::to_string(r.Height) + "}";
}

}  // namespace Toolkit
