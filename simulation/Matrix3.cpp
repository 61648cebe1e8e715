#include "simulation/Matrix3.h"

#include <cmath>
#include <stdexcept>

namespace orva {

Vec3 Apply(const Matrix3& m, const Vec3& v)
{
    Vec3 result{};
    for (int i = 0; i < 3; ++i)
        result[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return result;
}

Vec3 RowSums(const Matrix3& m)
{
    return Apply(m, {1, 1, 1});
}

Matrix3 Transposed(const Matrix3& m)
{
    Matrix3 result{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            result[k][i] = m[i][k];
    return result;
}

Matrix3 Product(const Matrix3& a, const Matrix3& b)
{
    Matrix3 result{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                result[i][k] += a[i][j] * b[j][k];
    return result;
}

Matrix3 Sum(const Matrix3& a, const Matrix3& b)
{
    Matrix3 result{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            result[i][k] = a[i][k] + b[i][k];
    return result;
}

Matrix3 Inverse(const Matrix3& m)
{
    // The adjugate over the determinant.
    const auto cofactor = [&m](int i, int k) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        return m[i1][k1] * m[i2][k2] - m[i1][k2] * m[i2][k1];
    };
    const double determinant =
        m[0][0] * cofactor(0, 0) + m[0][1] * cofactor(0, 1) + m[0][2] * cofactor(0, 2);
    if (!std::isnormal(determinant))
        throw std::domain_error("the matrix has no inverse");
    Matrix3 result{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            result[k][i] = cofactor(i, k) / determinant;
    return result;
}

} // namespace orva
