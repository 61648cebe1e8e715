#include "core/mix/MixPictures.h"

#include "core/mix/MixHost.h"
#include "core/mix/MixStereo.h"

#include <stdexcept>

namespace orva {
namespace {

// Answers the mixer with fixed settings: nothing to draw, no events, never
// stopped.
class QuietMixHost : public MixHost {
public:
    explicit QuietMixHost(const MixSettings& settings) : settings_(settings) {}

    int GammaPosition() override { return settings_.gamma; }
    int Depth() override { return settings_.depth; }
    int UpDown() override { return settings_.upDown; }
    TMixMode Mode() override { return settings_.mode; }
    ChannelOffsets Offsets() override { return settings_.offsets; }
    void ResultSized(int, int) override {}
    void RefreshResultView(int, int) override {}
    void SetGaugeProgress(int) override {}
    void ProcessEvents() override {}
    bool StopRequested() override { return false; }

private:
    const MixSettings& settings_;
};

} // namespace

NothingToMix::NothingToMix()
    : FileError({}, "nothing to write: the depth or up/down shift is at least half the common "
                    "picture size")
{
}

void MixPictures(const TBitmap24& left, const TBitmap24& right, const MixSettings& settings,
                 TBitmap24& result)
{
    if (settings.glasses != Glasses::RedCyan || settings.projection)
        throw std::invalid_argument(
            "The whole-picture mix makes the window's red/cyan anaglyphs only.");
    QuietMixHost host(settings);
    if (MixStereo(left, right, result, host).empty())
        throw NothingToMix();
}

} // namespace orva
