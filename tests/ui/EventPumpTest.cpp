#include "ui/EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace orva {
namespace {

using namespace std::chrono_literals;

// Counts the events of one user type that reach it.
class Receiver : public QObject {
public:
    static constexpr auto Type = QEvent::User;
    int received = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != Type)
            return QObject::event(e);
        ++received;
        return true;
    }
    void post() { QCoreApplication::postEvent(this, new QEvent(Type)); }
};

TEST(EventPumpTest, RunsQueuedEventsAtOnceThenOnlyOnceTheIntervalHasPassed)
{
    Receiver receiver;
    EventPump pump(1ms);
    receiver.post();
    pump.RunQueued();
    EXPECT_EQ(receiver.received, 1) << "the first call looks for events";

    std::this_thread::sleep_for(2ms);
    receiver.post();
    pump.RunQueued();
    EXPECT_EQ(receiver.received, 2) << "and so does one after the interval";
    QCoreApplication::removePostedEvents(&receiver);
}

TEST(EventPumpTest, CallsWithinTheIntervalLeaveEventsQueued)
{
    Receiver receiver;
    EventPump pump(1h);
    pump.RunQueued();
    receiver.post();
    for (int i = 0; i < 1000; ++i)
        pump.RunQueued();
    EXPECT_EQ(receiver.received, 0);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.received, 1);
}

TEST(EventPumpTest, AZeroIntervalRunsEventsOnEveryCall)
{
    Receiver receiver;
    EventPump pump(0ns);
    for (int i = 1; i <= 3; ++i) {
        receiver.post();
        pump.RunQueued();
        EXPECT_EQ(receiver.received, i);
    }
}

} // namespace
} // namespace orva
