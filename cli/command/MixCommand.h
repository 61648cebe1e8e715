#pragma once

#include "cli/batch/BatchSettings.h"
#include "cli/job/MixJob.h"

namespace orva {

enum class CommandKind {
    Mix,              // the job
    Suggest,          // report the alignment of the job's input
    Batch,            // the job's settings for every pair of a directory
    CalibrationChart, // draw the chart for the job's glasses into its output
    Help,
    Version,
};

// What a command line asks the mixer to do.
struct MixCommand {
    CommandKind kind = CommandKind::Mix;
    // For a batch run: the settings every pair's job starts from, without files.
    MixJob job;
    // With Suggest: the report as one JSON object.
    bool json = false;
    BatchSettings batch;
};

} // namespace orva
