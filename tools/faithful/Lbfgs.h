#pragma once

#include <functional>
#include <vector>

namespace orva {

// A function to minimise: its value at x, with its gradient written to gradient.
using Objective =
    std::function<double(const std::vector<double>& x, std::vector<double>& gradient)>;

// Minimises objective from x by limited-memory BFGS (the last 12 steps) with
// a backtracking line search, for the given number of steps or until not
// even a step along the gradient lowers the value; x ends at the lowest point
// found.
void MinimiseLbfgs(const Objective& objective, std::vector<double>& x, int steps);

} // namespace orva
