#pragma once
// A 5x5 colour matrix applied to (R, G, B, A, 1) row vectors, as the platform's image attributes use it:
//   [r' g' b' a' 1] = [r g b a 1] * M,  components in 0..1.
#include <array>

namespace Toolkit {

class ColorMatrix {
public:
    ColorMatrix();  // identity
    explicit ColorMatrix(const std::array<std::array<float, 5>, 5>& elements);

    float Get(int row, int column) const;  // throws ArgumentOutOfRangeException outside 0..4
    void Set(int row, int column, float value);
    float& operator()(int row, int column) { return m_m[row][column]; }
    float operator()(int row, int column) const { return m_m[row][column]; }

    bool IsIdentity() const;
    const std::array<std::array<float, 5>, 5>& Elements() const { return m_m; }
    friend bool operator==(const ColorMatrix&, const ColorMatrix&) = default;

private:
    std::array<std::array<float, 5>, 5> m_m;
};

}  // namespace Toolkit
