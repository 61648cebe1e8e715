#pragma once

#include "core/mix/MixSettings.h"

namespace orva {

// What the mixer asks of the program that runs it: the settings, the stop
// flag, the result view and the progress gauge.
class MixHost {
public:
    virtual ~MixHost() = default;

    virtual int GammaPosition() = 0;
    virtual int Depth() = 0;
    virtual int UpDown() = 0;

    virtual void SetGaugeColourBlue() = 0;
    virtual void StoreResultSize(int width, int height) = 0;
    // Called after the result picture has its new size.
    virtual void SizeResultView() = 0;
    virtual void ShowResultImage() = 0;
    // The mix cannot be made: its result would be width × height, below 1 on
    // an axis. The result picture is left untouched.
    virtual void ResultEmpty(long long width, long long height) = 0;

    virtual bool StopRequested() = 0;
    virtual TMixMode Mode() = 0;
    virtual ChannelOffsets Offsets() = 0;

    // Repaints the result view at once. Rows firstRow..endRow − 1 of the result
    // are those mixed since the last refresh; the rest is on screen already.
    virtual void RefreshResultView(int firstRow, int endRow) = 0;
    virtual void SetGaugeProgress(int value) = 0;
    // Lets every queued user-interface event run, then returns.
    virtual void ProcessEvents() = 0;
};

} // namespace orva
