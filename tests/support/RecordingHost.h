#pragma once

#include "core/mix/MixHost.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orva::testing_support {

// A mixer host that logs every call except the per-row reads and lets a test
// act inside the event processing of a chosen row, as a user would.
class RecordingHost : public MixHost {
public:
    int gamma = 0, depth = 0, upDown = 0;
    TMixMode mode = TMixMode::mmColour;
    ChannelOffsets offsets;
    bool stop = false;
    std::vector<std::string> calls;
    std::vector<int> gaugeValues;
    int refreshes = 0;
    // The rows each refresh reported as new, first and end.
    std::vector<std::pair<int, int>> refreshedRows;
    int eventRuns = 0;
    int stopChecks = 0;
    // Called from ProcessEvents with the number of the event run (0-based).
    std::function<void(int)> onEvents;

    int GammaPosition() override { return log("gamma"), gamma; }
    int Depth() override { return log("depth"), depth; }
    int UpDown() override { return log("updown"), upDown; }
    TMixMode Mode() override { return mode; }
    ChannelOffsets Offsets() override { return offsets; }
    void ResultSized(int w, int h) override
    {
        log("sized " + std::to_string(w) + "x" + std::to_string(h));
    }
    void RefreshResultView(int firstRow, int endRow) override
    {
        ++refreshes;
        refreshedRows.emplace_back(firstRow, endRow);
    }
    void SetGaugeProgress(int value) override { gaugeValues.push_back(value); }
    void ProcessEvents() override
    {
        if (onEvents)
            onEvents(eventRuns);
        ++eventRuns;
    }
    bool StopRequested() override { return ++stopChecks, stop; }

private:
    void log(const std::string& call) { calls.push_back(call); }
};

} // namespace orva::testing_support
