#include "core/mix/projection/ProjectionMatrix.h"

#include <cmath>

namespace orva {

bool RowsWithin(const ProjectionMatrix& matrix, double limit, const ChannelLift& lift)
{
    for (int channel = 0; channel < 3; ++channel) {
        double sum = std::abs(lift[channel]);
        for (double coefficient : matrix[channel])
            sum += std::abs(coefficient);
        // Written so that a sum that is not a number fails.
        if (!(sum <= limit))
            return false;
    }
    return true;
}

} // namespace orva
