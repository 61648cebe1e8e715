#include "tests/ui/UiTestSupport.h"

#include "core/picture/Bitmap24.h"
#include "ui/OrvaMix_U.h"
#include "ui/Source_U.h"
#include "ui/Stereo_U.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StretchImage.h"
#include "ui/widgets/TrackBar.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

namespace orva {
namespace {

using MixCommandTest = WindowsTest;

TEST_F(MixCommandTest, MixClickedWhileAStoppedMixUnwindsRunsAfterItReturns)
{
    loadSamples();
    bool heldWhileUnwinding = false;
    auto* poll = new QTimer(Form1);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (Form1->MixGauge->Progress() < 100 || !Form1->StopButton->isVisible())
            return;
        poll->stop();
        // Stop, then at once the mix button that Stop has shown again: both
        // run inside the stopped mix's event processing.
        QTest::mouseClick(Form1->StopButton, Qt::LeftButton);
        ASSERT_TRUE(Form1->MixButton->isVisible());
        const int heightBefore = Form1->State.StereoHeight;
        QTest::mouseClick(Form1->MixButton, Qt::LeftButton);
        // A second mix would have cleared the stop request.
        heldWhileUnwinding =
            Form1->Phase() == CommandPhase::Stopping && Form1->State.StereoHeight == heightBefore;
    });
    poll->start();
    clickMix();
    EXPECT_TRUE(heldWhileUnwinding) << "the second mix did not run inside the first";
    EXPECT_FALSE(Form1->MixRuns());
    // The held mix runs from the event loop once the stopped one has returned.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return Form1->MixGauge->Progress() == 350 && !Form1->MixRuns(); }, 10000))
        << "the held mix ran to its end";
    EXPECT_EQ(Form1->MultiButton->text(), "&Save 3D Image");
}

TEST_F(MixCommandTest, LoadClickedWhileAStoppedMixUnwindsOpensThePickerAfterwards)
{
    loadSamples();
    bool pickerOpened = false;
    bool pickerOpenedInsideMix = false;
    WhenModalOpens("orva::TSourceBmpForm", [&](QWidget*) {
        pickerOpened = true;
        pickerOpenedInsideMix = Form1->MixRuns();
        SourceBmpForm->CancelButton->click();
    });
    QTimer::singleShot(0, [] {
        QTest::mouseClick(Form1->StopButton, Qt::LeftButton);
        QTest::mouseClick(Form1->LoadButton, Qt::LeftButton);
    });
    clickMix();
    EXPECT_FALSE(pickerOpened) << "not while the stopped mix unwinds";
    ASSERT_TRUE(QTest::qWaitFor([&] { return pickerOpened; }, 2000));
    EXPECT_FALSE(pickerOpenedInsideMix);
}

TEST_F(MixCommandTest, EmptyResultEndsInTheAfterMixStateAndTellsWhy)
{
    loadSamples();
    const TBitmap24 before = StereoForm->Picture();
    const struct {
        int depth, updown;
        const char* reason;
    } cases[] = {{0, 999, "the up/down shift leaves no rows"},
                 {999, -999, "the depth and up/down shifts leave no columns and no rows"},
                 {999, 0, "the depth shift leaves no columns"}};
    ShownMessage message;
    for (const auto& c : cases) {
        Form1->DepthSpin->SetValue(c.depth);
        Form1->UpDownSpin->SetValue(c.updown);
        CaptureNextMessageBox(message);
        clickMix();
        ASSERT_TRUE(message.shown);
        EXPECT_EQ(message.text, QString("Nothing was mixed: %1 of the pictures to mix. Choose "
                                        "smaller shifts.")
                                    .arg(c.reason));
    }
    EXPECT_EQ(message.title, "Orva3D");
    EXPECT_EQ(message.icon, QMessageBox::Information);
    EXPECT_EQ(StereoForm->Picture(), before) << "the result picture is left untouched";
    EXPECT_TRUE(Form1->MixButton->isVisible());
    EXPECT_TRUE(Form1->DepthSpin->isEnabled());
    EXPECT_TRUE(Form1->LoadButton->isVisible());
    EXPECT_FALSE(Form1->MixRuns());
    EXPECT_EQ(Form1->MultiButton->text(), "&Save 3D Image");
}

// Queues a click on Stop from the result view's first repaint after the
// pump's first look for events, and then waits longer than the pump's
// interval, so that the pump's next look must take the click. The mixer
// repaints the view at once as the rows come.
class StopQueuedAtARepaint : public QObject {
public:
    StopQueuedAtARepaint() { StereoForm->Image3->installEventFilter(this); }
    ~StopQueuedAtARepaint() override { StereoForm->Image3->removeEventFilter(this); }

    int QueuedAtProgress = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && QueuedAtProgress < 0 && Form1->MixRuns() &&
            Form1->MixGauge->Progress() > 0) {
            QueuedAtProgress = Form1->MixGauge->Progress();
            QMetaObject::invokeMethod(Form1->StopButton, &QPushButton::click, Qt::QueuedConnection);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(MixCommandTest, TheProgramsOwnPumpTakesAStopDuringTheMix)
{
    loadSamples();
    // Events looked for at most once a millisecond, as in the program.
    Form1->MixEventPump = EventPump();
    const StopQueuedAtARepaint stop;
    clickMix();
    ASSERT_GT(stop.QueuedAtProgress, 0)
        << "no repaint of the result view after the pump's first look";
    EXPECT_LE(Form1->MixGauge->Progress(), stop.QueuedAtProgress + 10)
        << "taken at the pump's next look";
    EXPECT_EQ(Form1->MultiButton->text(), "&Save 3D Image");
}

TEST_F(MixCommandTest, ClosingDuringAMixLetsItFinishThenCloses)
{
    loadSamples();
    bool stillOpenAfterClose = false;
    QTimer::singleShot(0, [&] {
        Form1->close();
        stillOpenAfterClose = Form1->isVisible();
    });
    clickMix();
    EXPECT_TRUE(stillOpenAfterClose);
    EXPECT_EQ(Form1->MixGauge->Progress(), 350) << "the mix ran to its end";
    EXPECT_FALSE(Form1->isVisible());
}

} // namespace
} // namespace orva
