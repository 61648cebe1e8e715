#include "cli/report/AlignmentReport.h"

#include "core/align/ShiftValues.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace orva {
namespace {

// The stereographers' comfort rule: near and far at most 1/30 of the width apart.
constexpr double DepthBudget = 1.0 / 30;
// Fewer agreeing matches than this make a correction worth checking by eye.
constexpr int FewMatches = 100;
constexpr double MostResidual = 1.0;
constexpr int LargestValue = 999;

double share(const AlignmentEstimate& estimate, double distance)
{
    return estimate.leftSize.width > 0 ? distance / estimate.leftSize.width : 0;
}

double spread(const AlignmentEstimate& estimate)
{
    return share(estimate, estimate.farDistance - estimate.nearDistance);
}

std::string fixed(double value, int decimals)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals)
        << (std::abs(value) < 0.5 * std::pow(10, -decimals) ? 0.0 : value);
    return out.str();
}

std::string percent(double fraction)
{
    return fixed(fraction * 100, 1) + " %";
}

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string lensText(double distortion)
{
    if (distortion == 0)
        return "none found";
    return fixed(distortion, 3) + (distortion < 0 ? " (barrel)" : " (pincushion)") +
           ", straightened in both views";
}

// The channels of a colour transfer, in its order.
constexpr const char* ChannelNames[3] = {"blue", "green", "red"};

} // namespace

std::optional<PlainMixValues> PlainMixValuesFor(const AlignmentEstimate& estimate)
{
    // The right view's details lie −verticalShift below their place in the left one.
    const double down = -estimate.correction.verticalShift;
    const int depth = DepthForDistance(static_cast<int>(std::lround(estimate.farDistance)));
    std::optional<int> upDown = UpDownForDistance(static_cast<int>(std::lround(down)));
    if (!upDown)
        upDown = down > -1 ? 0 : 2; // −1 is out of reach: the nearer of 0 and −2
    if (std::abs(depth) > LargestValue || std::abs(*upDown) > LargestValue)
        return std::nullopt;
    return PlainMixValues{depth, *upDown};
}

std::vector<std::string> AlignmentWarnings(const AlignmentEstimate& estimate)
{
    std::vector<std::string> warnings;
    if (spread(estimate) > DepthBudget)
        warnings.push_back("near and far lie " + percent(spread(estimate)) +
                           " of the width apart, more than the comfortable 1/30 (3.3 %)");
    if (estimate.matches < FewMatches)
        warnings.push_back("only " + std::to_string(estimate.matches) +
                           " details match: check the result by eye");
    if (estimate.after.percentile95 > MostResidual)
        warnings.push_back("vertical disparity stays over 1 px after the correction");
    return warnings;
}

std::string ColourTransferText(const ColourTransfer& transfer)
{
    std::string text;
    for (std::size_t channel = 3; channel-- > 0;)
        text += (text.empty() ? "" : "; ") + std::string(ChannelNames[channel]) + " gain " +
                fixed(transfer.channels[channel].gain, 3) + ", gamma " +
                fixed(transfer.channels[channel].gamma, 3);
    return text;
}

void WriteAlignmentReport(const AlignmentEstimate& estimate, std::ostream& out,
                          const ColourFit* colours)
{
    const RightViewCorrection& c = estimate.correction;
    if (const auto values = PlainMixValuesFor(estimate))
        out << "--depth " << values->depth << " --updown " << values->upDown << '\n';
    else
        out << "the background lies further apart than --depth and --updown reach: use --align\n";
    out << "background shift: " << fixed(estimate.farDistance, 1) << " px across, "
        << fixed(-c.verticalShift, 1) << " px down (right picture against left)\n"
        << "--align corrects the right view: " << fixed(c.verticalShift, 1) << " px down, roll "
        << fixed(c.rollDegrees, 2) << "°, scale " << fixed(c.scalePercent, 2) << " %, keystone "
        << fixed(c.horizontalKeystonePercent, 2) << " % across, "
        << fixed(c.verticalKeystonePercent, 2) << " % down\n"
        << "lens distortion: " << lensText(estimate.lensDistortion) << '\n'
        << "vertical disparity before: " << fixed(estimate.before.median, 2) << " px median, "
        << fixed(estimate.before.percentile95, 2) << " px at the 95th percentile\n"
        << "vertical disparity after:  " << fixed(estimate.after.median, 2) << " px median, "
        << fixed(estimate.after.percentile95, 2) << " px at the 95th percentile\n"
        << "depth: near " << percent(share(estimate, estimate.nearDistance)) << ", far "
        << percent(share(estimate, estimate.farDistance)) << " of the width, spread "
        << percent(spread(estimate)) << "; " << estimate.matches << " matched details\n";
    if (colours)
        out << "--match-colours: "
            << (colours->transfer ? "right view " + ColourTransferText(*colours->transfer)
                                  : "not matched, " + colours->problem)
            << '\n';
    for (const std::string& warning : AlignmentWarnings(estimate))
        out << "warning: " << warning << '\n';
}

void WriteAlignmentJson(const AlignmentEstimate& estimate, std::ostream& out,
                        const ColourFit* colours, EchoedSettings settings)
{
    const RightViewCorrection& c = estimate.correction;
    out << '{';
    if (const auto values = PlainMixValuesFor(estimate))
        out << "\"depth\": " << values->depth << ", \"updown\": " << values->upDown << ", ";
    out << "\"lens_distortion\": " << fixed(estimate.lensDistortion, 3) << ", "
        << "\"correction\": {\"vertical_px\": " << fixed(c.verticalShift, 2)
        << ", \"roll_degrees\": " << fixed(c.rollDegrees, 3)
        << ", \"scale_percent\": " << fixed(c.scalePercent, 3)
        << ", \"horizontal_keystone_percent\": " << fixed(c.horizontalKeystonePercent, 3)
        << ", \"vertical_keystone_percent\": " << fixed(c.verticalKeystonePercent, 3) << "}, "
        << "\"vertical_disparity_before_px\": {\"median\": " << fixed(estimate.before.median, 2)
        << ", \"percentile95\": " << fixed(estimate.before.percentile95, 2) << "}, "
        << "\"vertical_disparity_after_px\": {\"median\": " << fixed(estimate.after.median, 2)
        << ", \"percentile95\": " << fixed(estimate.after.percentile95, 2) << "}, "
        << "\"near_share\": " << fixed(share(estimate, estimate.nearDistance), 4)
        << ", \"far_share\": " << fixed(share(estimate, estimate.farDistance), 4)
        << ", \"spread_share\": " << fixed(spread(estimate), 4)
        << ", \"matches\": " << estimate.matches;
    if (colours && colours->transfer) {
        out << ", \"colour_transfer\": {";
        for (std::size_t channel = 3; channel-- > 0;)
            out << '"' << ChannelNames[channel]
                << "\": {\"gain\": " << fixed(colours->transfer->channels[channel].gain, 4)
                << ", \"gamma\": " << fixed(colours->transfer->channels[channel].gamma, 4) << '}'
                << (channel ? ", " : "}");
    } else if (colours) {
        out << ", \"colour_transfer\": null, \"colour_problem\": " << jsonString(colours->problem);
    }
    if (!settings.empty()) {
        out << ", \"settings\": {";
        for (std::size_t i = 0; i < settings.size(); ++i)
            out << (i ? ", " : "") << jsonString(std::string(settings[i].first.substr(2))) << ": "
                << (settings[i].second.empty() ? "true" : jsonString(settings[i].second));
        out << '}';
    }
    out << ", \"warnings\": [";
    const std::vector<std::string> warnings = AlignmentWarnings(estimate);
    for (std::size_t i = 0; i < warnings.size(); ++i)
        out << (i ? ", " : "") << jsonString(warnings[i]);
    out << "]}\n";
}

std::string AlignmentSummary(const AlignmentEstimate& estimate)
{
    std::string summary = "vertical disparity " + fixed(estimate.after.median, 2) + " px median, " +
                          fixed(estimate.after.percentile95, 2) + " px at 95 %";
    if (estimate.after.percentile95 > MostResidual)
        summary += " [over 1 px]";
    if (spread(estimate) > DepthBudget)
        summary += " [depth over budget: " + percent(spread(estimate)) + " of the width]";
    return summary;
}

} // namespace orva
