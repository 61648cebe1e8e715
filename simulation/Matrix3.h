#pragma once

#include <array>

namespace orva {

// Three values of one colour: linear drive levels of a display's red, green
// and blue (0..1), or CIE XYZ tristimulus values.
using Vec3 = std::array<double, 3>;
using LinearRgb = Vec3;
using Xyz = Vec3;

// A 3 × 3 matrix, rows first.
using Matrix3 = std::array<Vec3, 3>;

Vec3 Apply(const Matrix3& m, const Vec3& v);

// The sum of a matrix's columns: what it gives for (1, 1, 1).
Vec3 RowSums(const Matrix3& m);

Matrix3 Transposed(const Matrix3& m);
Matrix3 Product(const Matrix3& a, const Matrix3& b);
Matrix3 Sum(const Matrix3& a, const Matrix3& b);

// Throws std::domain_error for a singular matrix.
Matrix3 Inverse(const Matrix3& m);

} // namespace orva
