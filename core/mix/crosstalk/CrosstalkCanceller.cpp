#include "core/mix/crosstalk/CrosstalkCanceller.h"

#include "core/mix/projection/LinearProjection.h"
#include "core/mix/projection/SrgbCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orva {
namespace {

// What an eye sees of its own channels and of the other eye's.
struct Split {
    double own = 0;
    double other = 0;
};

Split splitOf(const std::array<double, 3>& sees, const std::array<bool, 3>& own)
{
    Split split;
    for (int c = 0; c < 3; ++c)
        (own[c] ? split.own : split.other) += sees[c];
    return split;
}

// Scales what an eye sees of the other eye's channels so that they add up to
// leak times what it sees of its own.
std::array<double, 3> withLeak(std::array<double, 3> sees, const std::array<bool, 3>& own,
                               double leak)
{
    const Split split = splitOf(sees, own);
    for (int c = 0; c < 3; ++c)
        if (!own[c])
            sees[c] *= leak * split.own / split.other;
    return sees;
}

void checkLeak(double leak, const char* eye)
{
    if (!(leak >= 0 && leak <= MostGhostLeak))
        throw std::invalid_argument(std::string("The ") + eye + " eye's ghost must be 0 to 50 %.");
}

} // namespace

CrosstalkCanceller::CrosstalkCanceller(Glasses glasses, std::optional<GhostLeaks> leaks)
{
    const GlassesFilters& filters = GlassesFiltersOf(glasses);
    const std::array<bool, 3> leftOwn = filters.leftPasses;
    const std::array<bool, 3> rightOwn{!leftOwn[0], !leftOwn[1], !leftOwn[2]};
    left_ = filters.leftSees;
    right_ = filters.rightSees;
    if (leaks) {
        checkLeak(leaks->left, "left");
        checkLeak(leaks->right, "right");
        left_ = withLeak(left_, leftOwn, leaks->left);
        right_ = withLeak(right_, rightOwn, leaks->right);
    }
    const Split left = splitOf(left_, leftOwn), right = splitOf(right_, rightOwn);

    // Lowering the left eye's channels by tL and the right eye's by tR takes
    // away the ghosts gL and gR, the light each eye gets from the other view, when
    //   left.own · tL + left.other · tR = gL,
    //   right.other · tL + right.own · tR = gR.
    const double determinant = left.own * right.own - left.other * right.other;
    lowering_ = {{{right.own / determinant, -left.other / determinant},
                  {-right.other / determinant, left.own / determinant}}};
    for (int i = 0; i < 3; ++i)
        leftByte_[i] = leftOwn[2 - i];
    // After a mix, the ghost into an eye is what it sees of the other eye's
    // channels; channel c is byte 2 − c.
    for (int i = 0; i < 3; ++i) {
        const int eye = leftByte_[i] ? 0 : 1;
        for (int k = 0; k < 3; ++k) {
            const int c = 2 - k;
            const double ghostLeft = leftOwn[c] ? 0 : left_[c];
            const double ghostRight = rightOwn[c] ? 0 : right_[c];
            afterMix_[i][k] =
                static_cast<float>((i == k ? 1.0 : 0.0) - lowering_[eye][0] * ghostLeft -
                                   lowering_[eye][1] * ghostRight);
        }
    }
    for (int v = 0; v < 256; ++v)
        linear_[v] = static_cast<float>(SrgbToLinear(v / 255.0));
}

void CrosstalkCanceller::CancelWithin(const ProjectionMatrix& projection)
{
    // Column k of the left view (k < 3) reaches the right eye with
    // Σ_c right[c] × m[c][k], column k of the right view the left eye with
    // Σ_c left[c] × m[c][k]; each is taken away from every column alike.
    Weights weights{};
    for (int k = 0; k < 6; ++k) {
        const bool ofLeftView = k < 3;
        double ghostLeft = 0, ghostRight = 0;
        for (int c = 0; c < 3; ++c)
            (ofLeftView ? ghostRight : ghostLeft) +=
                (ofLeftView ? right_ : left_)[c] * projection[c][k];
        // Input byte j of a view is channel 2 − j: column k = 3 × view + channel.
        const int byte = 3 * (k / 3) + 2 - k % 3;
        for (int i = 0; i < 3; ++i) {
            const int eye = leftByte_[i] ? 0 : 1;
            weights[i][byte] =
                static_cast<float>(projection[2 - i][k] - lowering_[eye][0] * ghostLeft -
                                   lowering_[eye][1] * ghostRight);
        }
    }
    within_ = weights;
}

template <int Inputs>
void CrosstalkCanceller::cancelled(const std::uint8_t* const (&inputs)[2],
                                   std::array<float, 3>& linear) const
{
    const Weights& weights = Inputs == 6 ? *within_ : afterMix_;
    std::array<float, Inputs> in;
    for (int k = 0; k < Inputs; ++k)
        in[k] = linear_[inputs[k / 3][k % 3]];
    for (int i = 0; i < 3; ++i) {
        float sum = 0;
        for (int k = 0; k < Inputs; ++k)
            sum += weights[i][k] * in[k];
        linear[i] = sum;
    }
}

template <int Inputs>
EyeExtents CrosstalkCanceller::extentOf(const std::uint8_t* const (&inputs)[2]) const
{
    std::array<float, 3> linear;
    cancelled<Inputs>(inputs, linear);
    EyeExtents extents;
    for (int i = 0; i < 3; ++i) {
        ShownRange& range = leftByte_[i] ? extents.left : extents.right;
        range.lowest = std::min<double>(range.lowest, linear[i]);
        range.highest = std::max<double>(range.highest, linear[i]);
    }
    return extents;
}

EyeExtents CrosstalkCanceller::Extent(const std::uint8_t* mixed) const
{
    return extentOf<3>({mixed, mixed});
}

EyeExtents CrosstalkCanceller::Extent(const std::uint8_t* left, const std::uint8_t* right) const
{
    return extentOf<6>({left, right});
}

CancellingProjection CrosstalkCanceller::Projection(const GhostCancelling& shown) const
{
    // One scale for all channels, which the cancelling needs, and each eye's
    // black raised as far as its own channels need.
    const double scale = shown.Contrast();
    const Weights& weights = within_ ? *within_ : afterMix_;
    const int views = within_ ? 2 : 1;
    CancellingProjection projection;
    for (int c = 0; c < 3; ++c) {
        // Channel c is byte 2 − c, of the output and of each view.
        const int byte = 2 - c;
        for (int view = 0; view < views; ++view)
            for (int k = 0; k < 3; ++k)
                projection.matrix[c][3 * view + k] = scale * weights[byte][3 * view + 2 - k];
        projection.lift[c] = shown.RaisedBlack(leftByte_[byte] ? shown.left : shown.right);
    }
    return projection;
}

GhostCancelling CrosstalkCanceller::WithinKernelRange(GhostCancelling shown) const
{
    // Output byte i's row of the Projection adds up, with its lift, to the
    // scale times (Σ |weight| − its eye's lowest value).
    const Weights& weights = within_ ? *within_ : afterMix_;
    double heaviest = 0;
    for (int i = 0; i < 3; ++i) {
        double sum = -(leftByte_[i] ? shown.left : shown.right).lowest;
        for (const float weight : weights[i])
            sum += std::abs(weight);
        heaviest = std::max(heaviest, sum);
    }
    // A hair below the limit, so that rounding the products cannot cross it.
    const double limit = ExactCoefficientSumLimit() * (1 - 1e-9);
    if (shown.Contrast() * heaviest <= limit)
        return shown;
    const double width = heaviest / limit;
    for (ShownRange* range : {&shown.left, &shown.right})
        range->highest = std::max(range->highest, range->lowest + width);
    return shown;
}

} // namespace orva
