#include "core/mix/MixPictures.h"

#include "core/mix/MixHost.h"
#include "core/mix/MixStereo.h"

#include <algorithm>
#include <stdexcept>

namespace orva {
namespace {

// Answers the mixer with fixed settings: nothing to draw, no events, never
// stopped. Remembers an empty result.
class QuietMixHost : public MixHost {
public:
    explicit QuietMixHost(const MixSettings& settings) : settings_(settings) {}

    bool resultWasEmpty() const { return resultWasEmpty_; }

    int GammaPosition() override { return settings_.gamma; }
    int Depth() override { return settings_.depth; }
    int UpDown() override { return settings_.upDown; }
    void SetGaugeColourBlue() override {}
    void StoreResultSize(int, int) override {}
    void SizeResultView() override {}
    void ShowResultImage() override {}
    void ResultEmpty(long long, long long) override { resultWasEmpty_ = true; }
    bool StopRequested() override { return false; }
    TMixMode Mode() override { return settings_.mode; }
    ChannelOffsets Offsets() override { return settings_.offsets; }
    void RefreshResultView(int, int) override {}
    void SetGaugeProgress(int) override {}
    void ProcessEvents() override {}

private:
    const MixSettings& settings_;
    bool resultWasEmpty_ = false;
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
    MixStereo(left, right, result, std::min(left.Width(), right.Width()),
              std::min(left.Height(), right.Height()), host);
    if (host.resultWasEmpty())
        throw NothingToMix();
}

} // namespace orva
