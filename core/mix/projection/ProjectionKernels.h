#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace orva {

// The linear-light row kernels of LinearProjection and CurveProjection; every
// one gives the same bytes for a matrix within its range.
enum class LinearKernel {
    // Plain C++, table look-ups.
    Portable,
    // 16 pixels a step in 512-bit registers, every table held in registers;
    // x86-64 with AVX-512 F, BW and VBMI.
    Avx512,
};

// What the projections know of a row kernel.
struct ProjectionKernel {
    LinearKernel kernel;
    // Its name in messages.
    std::string_view name;
    // How far it is exact: how much each row of a matrix may add up to in
    // absolute value.
    double coefficientSumLimit;
    // Whether this processor runs it.
    bool (*runsHere)();
};

// Every kernel, in LinearKernel order, the slowest first.
std::span<const ProjectionKernel> ProjectionKernels();

const ProjectionKernel& ProjectionKernelOf(LinearKernel kernel);

// The kernels this processor runs, the portable one first and the fastest last.
std::vector<LinearKernel> AvailableLinearKernels();

// Throws std::invalid_argument when this processor cannot run kernel.
void RequireAvailable(LinearKernel kernel);

double CoefficientSumLimitOf(LinearKernel kernel);

// How far every kernel is exact: the least of their limits.
double ExactCoefficientSumLimit();

} // namespace orva
