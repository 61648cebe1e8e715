#include "core/mix/crosstalk/CrosstalkCanceller.h"

#include "core/mix/projection/SrgbCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orva {
namespace {

// Scales what an eye sees of the other eye's channels so that they add up to
// leak times what it sees of its own.
std::array<double, 3> withLeak(std::array<double, 3> sees, const std::array<bool, 3>& own,
                               double leak)
{
    double ownLight = 0, otherLight = 0;
    for (int c = 0; c < 3; ++c)
        (own[c] ? ownLight : otherLight) += sees[c];
    for (int c = 0; c < 3; ++c)
        if (!own[c])
            sees[c] *= leak * ownLight / otherLight;
    return sees;
}

double leakOf(const std::array<double, 3>& sees, const std::array<bool, 3>& own)
{
    double ownLight = 0, otherLight = 0;
    for (int c = 0; c < 3; ++c)
        (own[c] ? ownLight : otherLight) += sees[c];
    return otherLight / ownLight;
}

void checkLeak(double leak, const char* eye)
{
    if (!(leak >= 0 && leak <= MostGhostLeak))
        throw std::invalid_argument(std::string("The ") + eye + " eye's ghost must be 0 to 50 %.");
}

} // namespace

CrosstalkCanceller::CrosstalkCanceller(Glasses glasses, std::optional<GhostLeaks> leaks)
    : encode_(EncodeSteps + 1)
{
    const GlassesFilters& filters = GlassesFiltersOf(glasses);
    const std::array<bool, 3> leftOwn = filters.leftPasses;
    const std::array<bool, 3> rightOwn{!leftOwn[0], !leftOwn[1], !leftOwn[2]};
    std::array<double, 3> left = filters.leftSees, right = filters.rightSees;
    if (leaks) {
        checkLeak(leaks->left, "left");
        checkLeak(leaks->right, "right");
        left = withLeak(left, leftOwn, leaks->left);
        right = withLeak(right, rightOwn, leaks->right);
    }
    leaks_ = {leakOf(left, leftOwn), leakOf(right, rightOwn)};

    leftOwn_ = leftOwn;
    left_ = left;
    right_ = right;
    // Lowering the left eye's channels by tL and the right eye's by tR leaves
    // each eye seeing only the light of its own view when
    //   leftOwn·tL + leftOther·tR = ghost into the left eye,
    //   rightOther·tL + rightOwn·tR = ghost into the right eye,
    // each sum what the eye sees of the channels so lowered.
    double leftOwnSum = 0, leftOtherSum = 0, rightOwnSum = 0, rightOtherSum = 0;
    for (int c = 0; c < 3; ++c) {
        (leftOwn[c] ? leftOwnSum : leftOtherSum) += left[c];
        (rightOwn[c] ? rightOwnSum : rightOtherSum) += right[c];
    }
    const double determinant = leftOwnSum * rightOwnSum - leftOtherSum * rightOtherSum;
    lowering_ = {{{rightOwnSum / determinant, -leftOtherSum / determinant},
                  {-rightOtherSum / determinant, leftOwnSum / determinant}}};
    // After a mix that routes each view to its eye's channels, the ghost into
    // an eye is what it sees of the other eye's channels:
    // t_eye = Σ_k weight[eye][k] × channel k, channels red, green, blue.
    std::array<double, 3> leftWeights{}, rightWeights{};
    for (int k = 0; k < 3; ++k) {
        const double ghostLeft = leftOwn[k] ? 0 : left[k];
        const double ghostRight = rightOwn[k] ? 0 : right[k];
        leftWeights[k] = lowering_[0][0] * ghostLeft + lowering_[0][1] * ghostRight;
        rightWeights[k] = lowering_[1][0] * ghostLeft + lowering_[1][1] * ghostRight;
    }
    // Bytes run blue, green, red.
    for (int i = 0; i < 3; ++i) {
        const int c = 2 - i;
        const std::array<double, 3>& lowered = leftOwn[c] ? leftWeights : rightWeights;
        for (int j = 0; j < 3; ++j)
            mix_[i][j] = static_cast<float>((i == j ? 1.0 : 0.0) - lowered[2 - j]);
    }
    for (int v = 0; v < 256; ++v)
        linear_[v] = static_cast<float>(SrgbToLinear(v / 255.0));
    for (int step = 0; step <= EncodeSteps; ++step)
        encode_[step] = static_cast<std::uint8_t>(
            std::lround(255 * LinearToSrgb(static_cast<double>(step) / EncodeSteps)));
}

ProjectionMatrix CrosstalkCanceller::Cancelled(const ProjectionMatrix& matrix) const
{
    // Column k of the left view (k < 3) reaches the right eye with Σ_c right[c] × m[c][k],
    // column k of the right view the left eye with Σ_c left[c] × m[c][k].
    ProjectionMatrix cancelled = matrix;
    for (int k = 0; k < 6; ++k) {
        const bool ofLeftView = k < 3;
        double ghostLeft = 0, ghostRight = 0;
        for (int c = 0; c < 3; ++c)
            (ofLeftView ? ghostRight : ghostLeft) +=
                (ofLeftView ? right_ : left_)[c] * matrix[c][k];
        for (int c = 0; c < 3; ++c) {
            const int eye = leftOwn_[c] ? 0 : 1;
            cancelled[c][k] -= lowering_[eye][0] * ghostLeft + lowering_[eye][1] * ghostRight;
        }
    }
    return cancelled;
}

void CrosstalkCanceller::cancelled(const std::uint8_t* pixel, std::array<float, 3>& linear) const
{
    const float b = linear_[pixel[0]], g = linear_[pixel[1]], r = linear_[pixel[2]];
    for (int i = 0; i < 3; ++i)
        linear[i] = mix_[i][0] * b + mix_[i][1] * g + mix_[i][2] * r;
}

std::array<double, 2> CrosstalkCanceller::Extent(const std::uint8_t* pixel) const
{
    std::array<float, 3> linear;
    cancelled(pixel, linear);
    const auto [lowest, highest] = std::minmax({linear[0], linear[1], linear[2]});
    return {lowest, highest};
}

void CrosstalkCanceller::CancelRow(std::uint8_t* row, int count, double lowest,
                                   double highest) const
{
    const auto scale = static_cast<float>(EncodeSteps / (highest - lowest));
    const auto lift = static_cast<float>(-lowest) * scale;
    std::array<float, 3> linear;
    for (std::uint8_t* const end = row + 3 * static_cast<std::ptrdiff_t>(count); row != end;
         row += 3) {
        cancelled(row, linear);
        for (int i = 0; i < 3; ++i) {
            const float step = std::clamp(lift + scale * linear[i], 0.0f, float{EncodeSteps});
            row[i] = encode_[static_cast<int>(step + 0.5f)];
        }
    }
}

} // namespace orva
