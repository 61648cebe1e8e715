#include "ui/EventPump.h"

#include <QCoreApplication>

namespace orva {

void EventPump::RunQueued()
{
    if (lastRun_ && std::chrono::steady_clock::now() - *lastRun_ < interval_)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Timed from the end, so that slow event handling still leaves the job
    // a whole interval of its own.
    lastRun_ = std::chrono::steady_clock::now();
}

} // namespace orva
