#pragma once
// Per-draw adjustments of an image: a colour matrix and an optional transparent colour key range.
#include <optional>

#include "Toolkit/Color.h"
#include "Toolkit/ColorMatrix.h"

namespace Toolkit {

class ImageAttributes {
public:
    void SetColorMatrix(const ColorMatrix& matrix) { m_matrix = matrix; }
    void ClearColorMatrix() { m_matrix.reset(); }
    const std::optional<ColorMatrix>& GetColorMatrix() const { return m_matrix; }

    // Pixels whose R, G and B each lie within [low, high] become fully transparent.
    void SetColorKey(Color low, Color high) { m_keyLow = low; m_keyHigh = high; m_hasKey = true; }
    void ClearColorKey() { m_hasKey = false; }
    bool HasColorKey() const { return m_hasKey; }
    Color ColorKeyLow() const { return m_keyLow; }
    Color ColorKeyHigh() const { return m_keyHigh; }

private:
    std::optional<ColorMatrix> m_matrix;
    Color m_keyLow, m_keyHigh;
    bool m_hasKey = false;
};

}  // namespace Toolkit
