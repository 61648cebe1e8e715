#include "tools/faithful/Lbfgs.h"

#include <cmath>
#include <deque>
#include <numeric>

namespace orva {
namespace {

constexpr std::size_t Memory = 12;
constexpr int Halvings = 20;
// The share of the first-order decrease a step must achieve (Armijo's rule).
constexpr double Sufficient = 1e-4;

double dot(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

// One remembered step: the move s, the change y of the gradient, 1 / (s · y).
struct Step {
    std::vector<double> s, y;
    double rho;
};

// The quasi-Newton direction from gradient g by the two-loop recursion
// (Nocedal and Wright, "Numerical Optimization", algorithm 7.4).
std::vector<double> direction(const std::deque<Step>& steps, const std::vector<double>& g)
{
    std::vector<double> d = g;
    std::vector<double> alpha(steps.size());
    for (std::size_t k = steps.size(); k-- > 0;) {
        alpha[k] = steps[k].rho * dot(steps[k].s, d);
        for (std::size_t j = 0; j < d.size(); ++j)
            d[j] -= alpha[k] * steps[k].y[j];
    }
    // Without history a step as long as a thousandth of the gradient's size.
    const double scale =
        steps.empty() ? 1e-3 / std::sqrt(dot(g, g) + 1e-300)
                      : dot(steps.back().s, steps.back().y) / dot(steps.back().y, steps.back().y);
    for (double& value : d)
        value *= scale;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double beta = steps[k].rho * dot(steps[k].y, d);
        for (std::size_t j = 0; j < d.size(); ++j)
            d[j] += steps[k].s[j] * (alpha[k] - beta);
    }
    return d;
}

} // namespace

void MinimiseLbfgs(const Objective& objective, std::vector<double>& x, int steps)
{
    std::vector<double> gradient(x.size()), tried(x.size()), triedGradient(x.size());
    double value = objective(x, gradient);
    std::deque<Step> history;
    for (int step = 0; step < steps; ++step) {
        std::vector<double> d = direction(history, gradient);
        double slope = dot(gradient, d);
        if (!(slope > 0)) {
            // Not a direction of descent: start again from the gradient.
            history.clear();
            d = direction(history, gradient);
            slope = dot(gradient, d);
        }
        double length = 1, triedValue = value;
        for (int halving = 0; halving < Halvings; ++halving, length /= 2) {
            for (std::size_t j = 0; j < x.size(); ++j)
                tried[j] = x[j] - length * d[j];
            triedValue = objective(tried, triedGradient);
            if (triedValue <= value - Sufficient * length * slope)
                break;
        }
        if (!(triedValue < value)) {
            // No lower point along this direction: try the gradient's, and
            // stop where even that fails.
            if (history.empty())
                return;
            history.clear();
            continue;
        }
        Step remembered{std::vector<double>(x.size()), std::vector<double>(x.size()), 0};
        for (std::size_t j = 0; j < x.size(); ++j) {
            remembered.s[j] = tried[j] - x[j];
            remembered.y[j] = triedGradient[j] - gradient[j];
        }
        const double sy = dot(remembered.s, remembered.y);
        if (sy > 0) {
            remembered.rho = 1 / sy;
            history.push_back(std::move(remembered));
            if (history.size() > Memory)
                history.pop_front();
        }
        x = tried;
        gradient = triedGradient;
        value = triedValue;
    }
}

} // namespace orva
