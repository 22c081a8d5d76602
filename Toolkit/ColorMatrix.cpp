/*
 * Stores the 5x5 colour matrix and checks its indices. Get and Set reject rows and columns outside
 * 0..4, while operator() in the header indexes with no check.
 */
#include "Toolkit/ColorMatrix.h"

#include "Toolkit/Exceptions.h"

namespace Toolkit {

namespace {
void CheckIndex(int row, int column) {
    if (row < 0 || row > 4) throw ArgumentOutOfRangeException("row");
    if (column < 0 || column > 4) throw ArgumentOutOfRangeException("column");
}
}  // namespace

ColorMatrix::ColorMatrix() : m_m{} {
    // m_m{} zero-fills everything first, so only the diagonal needs setting.
    for (int i = 0; i < 5; ++i) m_m[i][i] = 1.0f;
}

ColorMatrix::ColorMatrix(const std::array<std::array<float, 5>, 5>& elements) : m_m(elements) {}

float ColorMatrix::Get(int row, int column) const {
    CheckIndex(row, column);
    return m_m[row][column];
}

void ColorMatrix::Set(int row, int column, float value) {
    CheckIndex(row, column);
    m_m[row][column] = value;
}

bool ColorMatrix::IsIdentity() const {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (m_m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

}  // namespace Toolkit
