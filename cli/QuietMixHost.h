#pragma once

#include "cli/MixOptions.h"
#include "core/mix/MixHost.h"

namespace orva {

// Runs a mix with fixed settings and no window: nothing to draw, no events,
// never stopped. Remembers an empty result so the caller can report it.
class QuietMixHost : public MixHost {
public:
    explicit QuietMixHost(const MixOptions& options) : options_(options) {}

    bool resultWasEmpty() const { return resultWasEmpty_; }

    int GammaPosition() override { return options_.gamma; }
    int Depth() override { return options_.depth; }
    int UpDown() override { return options_.upDown; }
    void SetGaugeColourBlue() override {}
    void StoreResultSize(int, int) override {}
    void SizeResultView() override {}
    void ShowResultImage() override {}
    void ResultEmpty(long long, long long) override { resultWasEmpty_ = true; }
    bool StopRequested() override { return false; }
    TMixMode Mode() override { return options_.mode; }
    ChannelOffsets Offsets() override { return options_.offsets; }
    void RefreshResultView(int, int) override {}
    void SetGaugeProgress(int) override {}
    void ProcessEvents() override {}

private:
    const MixOptions& options_;
    bool resultWasEmpty_ = false;
};

} // namespace orva
