#include "tests/ui/UiTestSupport.h"

#include "core/picture/Bitmap24.h"
#include "ui/OrvaMix_U.h"
#include "ui/Stereo_U.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StretchImage.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/TriStateCheck.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <functional>

namespace orva {
namespace {

using MainWindowTest = WindowsTest;

// The bars and letters of the red, green and blue offsets, which follow the mode.
std::array<QWidget*, 6> channelControls()
{
    return {Form1->RedBar,   Form1->GreenBar,   Form1->BlueBar,
            Form1->RedLabel, Form1->GreenLabel, Form1->BlueLabel};
}

// What a phase does to the channel bars: turns them off, or leaves them to
// the mode, which turns them off in mono only.
enum class Bars { Off, ByMode };

// One row of the window's state table.
struct WindowState {
    bool loadShown, gaugeShown, mixShown, mixEnabled, stopShown, stopEnabled, multiEnabled;
    QString multiCaption;
    bool settingsEnabled;
    Bars channelBars;
    bool timerRunning;
};

// colourMode: the mode box is at colour, where the mode leaves the bars on.
void expectState(const WindowState& expected, const char* phase, bool colourMode)
{
    SCOPED_TRACE(phase);
    SCOPED_TRACE(colourMode ? "in colour" : "in mono");
    EXPECT_EQ(Form1->LoadButton->isVisible(), expected.loadShown);
    EXPECT_EQ(Form1->MixGauge->isVisible(), expected.gaugeShown);
    EXPECT_EQ(Form1->MixButton->isVisible(), expected.mixShown);
    EXPECT_EQ(Form1->MixButton->isEnabled(), expected.mixEnabled);
    EXPECT_EQ(Form1->StopButton->isVisible(), expected.stopShown);
    EXPECT_EQ(Form1->StopButton->isEnabled(), expected.stopEnabled);
    EXPECT_EQ(Form1->MultiButton->isEnabled(), expected.multiEnabled);
    EXPECT_EQ(Form1->MultiButton->text(), expected.multiCaption);
    EXPECT_EQ(Form1->Timer1->isActive(), expected.timerRunning);
    const bool barsOn = expected.channelBars == Bars::ByMode && colourMode;
    for (TrackBar* bar : {Form1->RedBar, Form1->GreenBar, Form1->BlueBar})
        EXPECT_EQ(bar->isEnabled(), barsOn) << bar->objectName().toStdString();
    for (QWidget* setting :
         {static_cast<QWidget*>(Form1->ResetButton), static_cast<QWidget*>(Form1->MonoCheck),
          static_cast<QWidget*>(Form1->DepthSpin), static_cast<QWidget*>(Form1->UpDownSpin),
          static_cast<QWidget*>(Form1->GammaBar)})
        EXPECT_EQ(setting->isEnabled(), expected.settingsEnabled)
            << setting->objectName().toStdString();
    for (QWidget* always :
         {static_cast<QWidget*>(Form1->RedReset), static_cast<QWidget*>(Form1->GammaReset),
          static_cast<QWidget*>(Form1->FormHideButton)})
        EXPECT_TRUE(always->isEnabled());
}

const WindowState AtStart{true, false,        true, false, false, false, false, "&Save mixed Img.",
                          true, Bars::ByMode, true};
const WindowState AfterLoad{true, false,        true, true, false, false, true, "&Save mixed Img.",
                            true, Bars::ByMode, true};
const WindowState DuringMix{false, true,         false, false,     true, true,
                            true,  "Show/&Hide", false, Bars::Off, false};
// Stop leaves the settings and the bars as the mix had them until the mixer returns.
const WindowState WhileStopping{
    true, false, true, true, false, false, true, "&Save mixed Img.", false, Bars::Off, false};
const WindowState AfterMix{true, false,        true, true, false, false, true, "&Save 3D Image",
                           true, Bars::ByMode, true};

// The gauge takes the load button's place and Stop the mix button's: in every
// phase, in each of the window's modes, one of each pair shows, and a hidden button is off.
TEST(CommandStateTest, EachPlaceShowsOneCommandAndAHiddenButtonIsOff)
{
    for (const CommandPhase phase :
         {CommandPhase::AtStart, CommandPhase::Loaded, CommandPhase::Mixing, CommandPhase::Stopping,
          CommandPhase::Mixed})
        for (const TMixMode mode : {TMixMode::mmColour, TMixMode::mmMono, TMixMode::mmHalfColour}) {
            SCOPED_TRACE(static_cast<int>(phase));
            SCOPED_TRACE(static_cast<int>(mode));
            const CommandState state = CommandStateOf(phase, mode);
            EXPECT_NE(state.loadButtonShown, state.mixGaugeShown);
            EXPECT_NE(state.mixButtonShown, state.stopButtonShown);
            EXPECT_TRUE(state.mixButtonShown || !state.mixButtonEnabled);
            EXPECT_TRUE(state.stopButtonShown || !state.stopButtonEnabled);
        }
}

// Clicks Stop from inside the mix once the gauge has reached row; then runs
// afterStop there, while the stopped mix unwinds.
void stopAtRow(int row, std::function<void()> afterStop = {})
{
    auto* poll = new QTimer(Form1);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, row, afterStop] {
        if (Form1->MixGauge->Progress() >= row && Form1->StopButton->isVisible()) {
            poll->stop();
            QTest::mouseClick(Form1->StopButton, Qt::LeftButton);
            if (afterStop)
                afterStop();
        }
    });
    poll->start();
}

// Mixes to the end, checking the states during and after the mix.
void mixCheckingStates(bool colourMode)
{
    bool checkedDuringMix = false;
    QTimer::singleShot(0, [&] {
        expectState(DuringMix, "during a mix", colourMode);
        EXPECT_TRUE(Form1->MixRuns());
        EXPECT_TRUE(StereoForm->isVisible());
        EXPECT_TRUE(StereoForm->isMaximized());
        checkedDuringMix = true;
    });
    QTest::mouseClick(Form1->MixButton, Qt::LeftButton);
    EXPECT_TRUE(checkedDuringMix);
    expectState(AfterMix, "after a mix", colourMode);
    EXPECT_FALSE(Form1->MixRuns());
}

// Mixes and stops half-way, checking the states while the stopped mix
// unwinds and after it.
void stopCheckingStates(bool colourMode)
{
    bool checkedWhileStopping = false;
    stopAtRow(180, [&] {
        expectState(WhileStopping, "while a stopped mix unwinds", colourMode);
        checkedWhileStopping = true;
    });
    QTest::mouseClick(Form1->MixButton, Qt::LeftButton);
    EXPECT_TRUE(checkedWhileStopping);
    expectState(AfterMix, "after a stop", colourMode);
}

// In mono the mode turns the channel bars off as well, so only colour tells
// a phase that leaves them to the mode from one that turns them off.
TEST_F(MainWindowTest, StateTableAcrossLoadMixStopAndSave)
{
    expectState(AtStart, "at start, mono", false);
    loadSamples();
    expectState(AfterLoad, "after a load", false);
    EXPECT_EQ(StereoForm->Picture(), Form1->Image1->Picture());

    mixCheckingStates(false);
    EXPECT_EQ(Form1->State.ImgWidth, 480);
    EXPECT_EQ(Form1->State.ImgHeight, 360);
    EXPECT_EQ(Form1->State.StereoWidth, 480);
    EXPECT_EQ(Form1->State.StereoHeight, 360);
    EXPECT_EQ(Form1->MixGauge->MaxValue(), 359);
    EXPECT_EQ(Form1->MixGauge->Progress(), 350) << "the last multiple of 10";
    EXPECT_EQ(Form1->MixGauge->PercentDone(), 97);
    EXPECT_EQ(Form1->MixGauge->BarColour(), QColor(Qt::blue));
    stopCheckingStates(false);

    QTest::mouseClick(Form1->MonoCheck, Qt::LeftButton);
    ASSERT_EQ(Form1->Mode(), TMixMode::mmColour);
    mixCheckingStates(true);
    stopCheckingStates(true);
}

TEST_F(MainWindowTest, ANewLoadAfterAMixOrAStopOffersWhatTheFirstLoadOffered)
{
    loadSamples();
    clickMix();
    loadSamples();
    expectState(AfterLoad, "loaded after a mix", false);
    stopAtRow(100);
    clickMix();
    loadSamples();
    expectState(AfterLoad, "loaded after a stop", false);
}

TEST_F(MainWindowTest, InColourModeTheLettersStayAndTheBarsComeBackAfterAMix)
{
    loadSamples();
    QTest::mouseClick(Form1->MonoCheck, Qt::LeftButton);
    bool lettersEnabledDuringMix = false;
    bool barsDisabledDuringMix = false;
    QTimer::singleShot(0, [&] {
        lettersEnabledDuringMix = Form1->RedLabel->isEnabled() && Form1->BlueLabel->isEnabled();
        barsDisabledDuringMix = !Form1->RedBar->isEnabled() && !Form1->GreenBar->isEnabled();
    });
    clickMix();
    EXPECT_TRUE(lettersEnabledDuringMix) << "the letters are left as they were";
    EXPECT_TRUE(barsDisabledDuringMix);
    for (QWidget* control : channelControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(MainWindowTest, StopHalfWayLeavesAHalfFilledResultThatSavesAtOnce)
{
    loadSamples();
    const TBitmap24 left = Form1->Image1->Picture();
    Form1->MonoCheck->setCheckState(Qt::Unchecked);
    Form1->MonoCheckClick();
    Form1->GammaBar->setValue(40);

    stopAtRow(180);
    clickMix();
    EXPECT_EQ(Form1->MultiButton->text(), "&Save 3D Image");

    QTemporaryDir dir;
    const QString target = dir.filePath("half.bmp");
    AnswerSaveDialog(target);
    QTest::mouseClick(Form1->MultiButton, Qt::LeftButton);
    TBitmap24 saved;
    saved.Load(QFile::encodeName(target).toStdString());
    EXPECT_EQ(saved, StereoForm->Picture());
    const int lastRow = saved.Height() - 1;
    EXPECT_TRUE(
        std::equal(saved.Row(lastRow), saved.Row(lastRow) + 3 * saved.Width(), left.Row(lastRow)))
        << "rows below the stop keep the left picture";
    EXPECT_FALSE(std::equal(saved.Row(0), saved.Row(0) + 3 * saved.Width(), left.Row(0)))
        << "rows above the stop are mixed";
}

TEST_F(MainWindowTest, SavingBeforeAnyMixWritesTheLeftPicture)
{
    loadSamples();
    QTemporaryDir dir;
    const QString target = dir.filePath("left-copy");
    AnswerSaveDialog(target);
    QTest::mouseClick(Form1->MultiButton, Qt::LeftButton);
    TBitmap24 saved;
    saved.Load(QFile::encodeName(target + ".BMP").toStdString());
    EXPECT_EQ(saved, Form1->Image1->Picture()) << "the default extension is added";
}

TEST_F(MainWindowTest, SaveDialogOpensInTheCurrentDirectory)
{
    loadSamples();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QString shownDirectory;
    AnswerSaveDialog("picked-here.bmp",
                     [&](QFileDialog* dialog) { shownDirectory = dialog->directory().path(); });
    QTest::mouseClick(Form1->MultiButton, Qt::LeftButton);
    EXPECT_EQ(QDir(shownDirectory).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_TRUE(QFile::exists(dir.filePath("picked-here.bmp")));
}

TEST_F(MainWindowTest, AcceleratorsClickTheirButtonAtOnce)
{
    Form1->DepthSpin->SetValue(25);
    QTest::keyClick(Form1, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(Form1->DepthSpin->Value(), 0) << "not a moment later";
}

TEST_F(MainWindowTest, ModeBoxCyclesAndEnablesTheChannelBarsByMode)
{
    const struct {
        Qt::CheckState state;
        TMixMode mode;
        bool barsEnabled;
    } cycle[] = {{Qt::Unchecked, TMixMode::mmColour, true},
                 {Qt::PartiallyChecked, TMixMode::mmHalfColour, true},
                 {Qt::Checked, TMixMode::mmMono, false}};
    for (const auto& step : cycle) {
        QTest::mouseClick(Form1->MonoCheck, Qt::LeftButton);
        EXPECT_EQ(Form1->MonoCheck->checkState(), step.state);
        EXPECT_EQ(Form1->Mode(), step.mode);
        for (QWidget* control : channelControls())
            EXPECT_EQ(control->isEnabled(), step.barsEnabled)
                << control->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ResetPutsSettingsToZeroAndKeepsTheMode)
{
    QTest::mouseClick(Form1->MonoCheck, Qt::LeftButton);
    Form1->DepthSpin->SetValue(12);
    Form1->UpDownSpin->SetValue(-7);
    for (TrackBar* bar : {Form1->RedBar, Form1->GreenBar, Form1->BlueBar, Form1->GammaBar})
        bar->setValue(20);
    QTest::keyClick(Form1, Qt::Key_R, Qt::AltModifier);
    // An accelerator clicks its button a moment later, with the pressed look.
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->DepthSpin->Value() == 0; }));
    EXPECT_EQ(Form1->UpDownSpin->Value(), 0);
    for (TrackBar* bar : {Form1->RedBar, Form1->GreenBar, Form1->BlueBar, Form1->GammaBar})
        EXPECT_EQ(bar->value(), 0) << bar->objectName().toStdString();
    EXPECT_EQ(Form1->MonoCheck->checkState(), Qt::Unchecked);
}

TEST_F(MainWindowTest, EachSmallResetButtonResetsItsOwnBar)
{
    const std::pair<QToolButton*, TrackBar*> pairs[] = {{Form1->RedReset, Form1->RedBar},
                                                        {Form1->GreenReset, Form1->GreenBar},
                                                        {Form1->BlueReset, Form1->BlueBar},
                                                        {Form1->GammaReset, Form1->GammaBar}};
    for (const auto& [button, bar] : pairs) {
        for (TrackBar* other : {Form1->RedBar, Form1->GreenBar, Form1->BlueBar, Form1->GammaBar})
            other->setValue(5);
        QTest::mouseClick(button, Qt::LeftButton);
        for (TrackBar* other : {Form1->RedBar, Form1->GreenBar, Form1->BlueBar, Form1->GammaBar})
            EXPECT_EQ(other->value(), other == bar ? 0 : 5) << other->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ChannelResetDuringAMixAppliesFromTheNextRow)
{
    loadSamples();
    Form1->MonoCheck->setCheckState(Qt::Unchecked);
    Form1->MonoCheckClick();
    Form1->RedBar->setValue(100);
    auto* poll = new QTimer(Form1);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (Form1->MixGauge->Progress() >= 100) {
            poll->stop();
            EXPECT_TRUE(Form1->RedReset->isEnabled());
            QTest::mouseClick(Form1->RedReset, Qt::LeftButton);
        }
    });
    poll->start();
    clickMix();
    const TBitmap24& result = StereoForm->Picture();
    const TBitmap24& left = Form1->Image1->Picture();
    // Colour mode, gamma 0: red out is the left red less the red offset.
    EXPECT_EQ(result.Row(0)[2], std::max(0, left.Row(0)[2] - 100));
    EXPECT_EQ(result.Row(359)[2], left.Row(359)[2]);
}

TEST_F(MainWindowTest, ShowHideFlipsTheResultDuringAMixAndTheMixShowsItAgain)
{
    loadSamples();
    bool flipped = false;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(Form1->MultiButton, Qt::LeftButton);
        flipped = StereoForm->Image3->isHidden();
    });
    clickMix();
    EXPECT_TRUE(flipped);
    EXPECT_FALSE(StereoForm->Image3->isHidden());
}

} // namespace
} // namespace orva
