#pragma once
// A sample media object whose thumbnail is drawn procedurally: a colour, a shape and the object's
// number that differ from object to object, and a picture aspect that varies (landscape, portrait,
// square). Used by the demo's built-in sample library, the tests and the benchmarks; the picture is
// drawn on first request and can be released like a file's thumbnail.
#include <memory>
#include <string>

#include "Host/Media/MediaObjectBase.h"
#include "Toolkit/Geometry.h"

namespace Host {

class GeneratedMediaObject : public MediaObjectBase {
public:
    // An empty name becomes "サンプル <number>".
    static std::shared_ptr<GeneratedMediaObject> Create(int number, std::string name = {}, Clock::time_point date = {});

    int Number() const { return m_number; }
    std::string DisplayName() const override { return m_name; }
    Clock::time_point Date() const override { return m_date; }
    // The size of the generated picture (at most 256 on the long side).
    Toolkit::Size PictureSize() const;

protected:
    GeneratedMediaObject(int number, std::string name, Clock::time_point date);

private:
    int m_number;
    std::string m_name;
    Clock::time_point m_date;
};

}  // namespace Host
