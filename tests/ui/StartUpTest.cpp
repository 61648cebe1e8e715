#include "tests/ui/UiTestSupport.h"

#include "ui/OrvaMix_U.h"
#include "ui/Source_U.h"
#include "ui/Stereo_U.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StatusPanels.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/TriStateCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace orva {
namespace {

using StartUpTest = WindowsTest;

struct ControlPlace {
    const char* name;
    QRect geometry;
    const char* text; // caption, or nullptr for controls without one
};

const ControlPlace MainWindowControls[] = {
    {"Image1", {53, 46, 160, 112}, nullptr},
    {"Image2", {223, 46, 160, 112}, nullptr},
    {"Label1", {80, 15, 27, 14}, "- out"},
    {"DepthSpin", {112, 10, 46, 26}, nullptr},
    {"Label2", {163, 15, 49, 14}, "+ in"},
    {"Label3", {0, 72, 49, 14}, "up"},
    {"UpDownSpin", {2, 89, 46, 26}, nullptr},
    {"Label4", {0, 118, 49, 14}, "down"},
    {"MonoCheck", {400, 4, 57, 17}, "Mono"},
    {"RedLabel", {402, 23, 9, 16}, "R"},
    {"GreenLabel", {416, 23, 10, 16}, "G"},
    {"BlueLabel", {430, 23, 9, 16}, "B"},
    {"GammaLabel", {446, 23, 8, 16}, "g"},
    {"RedBar", {391, 40, 20, 166}, nullptr},
    {"GreenBar", {414, 40, 20, 166}, nullptr},
    {"BlueBar", {428, 40, 20, 166}, nullptr},
    {"GammaBar", {444, 40, 20, 166}, nullptr},
    {"RedReset", {402, 207, 12, 12}, nullptr},
    {"GreenReset", {416, 207, 12, 12}, nullptr},
    {"BlueReset", {430, 207, 12, 12}, nullptr},
    {"GammaReset", {444, 207, 12, 12}, nullptr},
    {"ResetButton", {3, 163, 46, 56}, "&Reset"},
    {"LoadButton", {53, 163, 332, 25}, "&load leftand right eye image"},
    {"MixGauge", {53, 163, 332, 25}, nullptr},
    {"MixButton", {53, 194, 160, 25}, "generate &3D"},
    {"StopButton", {53, 194, 160, 25}, "&Stop"},
    {"MultiButton", {224, 194, 160, 25}, "&Save mixed Img."},
    {"FormHideButton", {0, 0, 25, 25}, nullptr},
    {"AppNamePanel", {233, 0, 132, 41}, nullptr},
    {"AppNameCyanLabel", {9, 9, 118, 24}, "O R V A  3 D   1.3"},
    {"AppNameRedLabel", {5, 9, 118, 24}, "O R V A  3 D   1.3"},
    {"AppNameBlackLabel", {7, 9, 118, 24}, "O R V A  3 D   1.3"},
    {"StatusBar", {0, 226, 465, 19}, nullptr},
};

QString captionOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return {};
}

TEST_F(StartUpTest, OnlyTheMainWindowIsShownAtStart)
{
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(StereoForm->isVisible());
    EXPECT_FALSE(SourceBmpForm->isVisible());
    EXPECT_EQ(QApplication::applicationName(), "Orva3D");
    EXPECT_EQ(Form1->windowTitle(), "  Orva3D");
    EXPECT_EQ(Form1->size(), QSize(465, 245));
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize()) << "a fixed border";
}

// Notes every request to end the event loop.
class QuitWatch : public QObject {
public:
    QuitWatch() { qApp->installEventFilter(this); }
    ~QuitWatch() override { qApp->removeEventFilter(this); }
    bool quitRequested = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Quit)
            quitRequested = true;
        return false;
    }
};

TEST_F(StartUpTest, ClosingTheViewOrThePickerNeverEndsTheProgram)
{
    StereoForm->ShowView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(StereoForm));
    bool quitByViewOrPicker = true;
    // Inside the program's event loop, where a quit would end it.
    QTimer::singleShot(0, [&] {
        QuitWatch watch;
        EXPECT_TRUE(StereoForm->close());
        EXPECT_FALSE(StereoForm->isVisible()) << "closing only hides the view";
        WhenModalOpens("orva::TSourceBmpForm", [](QWidget*) { SourceBmpForm->close(); });
        SourceBmpForm->exec();
        quitByViewOrPicker = watch.quitRequested;
        Form1->close();
        EXPECT_TRUE(watch.quitRequested) << "closing the main window ends the program";
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    EXPECT_FALSE(quitByViewOrPicker);
}

TEST_F(StartUpTest, EveryControlHasItsNamePlaceAndCaption)
{
    for (const ControlPlace& expected : MainWindowControls) {
        auto* control = Form1->findChild<QWidget*>(expected.name);
        ASSERT_NE(control, nullptr) << expected.name;
        EXPECT_EQ(control->geometry(), expected.geometry) << expected.name;
        if (expected.text) {
            EXPECT_EQ(captionOf(control), expected.text) << expected.name;
        }
    }
}

TEST_F(StartUpTest, MainWindowIsCentredAndLabelsAlignedAsDesigned)
{
    const QPoint screenCentre = Form1->screen()->availableGeometry().center();
    const QPoint windowCentre = Form1->frameGeometry().center();
    EXPECT_LE((screenCentre - windowCentre).manhattanLength(), 2);
    EXPECT_TRUE(Form1->Label1->alignment() & Qt::AlignRight) << "- out";
    EXPECT_TRUE(Form1->Label3->alignment() & Qt::AlignHCenter) << "up";
    EXPECT_TRUE(Form1->Label4->alignment() & Qt::AlignHCenter) << "down";
}

// Tabs from the load button and expects the focus on each control in turn.
void expectTabOrder(std::initializer_list<const QWidget*> expected)
{
    ASSERT_TRUE(focusOn(Form1->LoadButton));
    for (const QWidget* control : expected) {
        EXPECT_EQ(QApplication::focusWidget(), control)
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "none");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(StartUpTest, FocusMovesInTheDesignedTabOrder)
{
    // Before a load, the disabled bars and commands are skipped.
    expectTabOrder({Form1->LoadButton, Form1->UpDownSpin->Edit(), Form1->MonoCheck,
                    Form1->DepthSpin->Edit(), Form1->ResetButton, Form1->GammaBar});
    // After a load in colour mode, every control takes its turn.
    loadSamples();
    QTest::mouseClick(Form1->MonoCheck, Qt::LeftButton);
    expectTabOrder({Form1->LoadButton, Form1->UpDownSpin->Edit(), Form1->MonoCheck,
                    Form1->DepthSpin->Edit(), Form1->RedBar, Form1->GreenBar, Form1->BlueBar,
                    Form1->MixButton, Form1->MultiButton, Form1->ResetButton, Form1->GammaBar});
}

TEST_F(StartUpTest, WindowFontsResolveToLiberationSans)
{
    ASSERT_TRUE(QFontDatabase::families().contains("Liberation Sans"))
        << "the font Liberation Sans is missing: install the Debian package fonts-liberation "
           "(scripts/install-deps does)";
    EXPECT_EQ(QFontInfo(Form1->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(Form1->AppNameBlackLabel->font()).family(), "Liberation Sans Narrow");
    EXPECT_EQ(QFontInfo(StereoForm->font()).family(), "Liberation Sans Narrow");
    EXPECT_EQ(Form1->font().pixelSize(), 11);
    EXPECT_EQ(Form1->DepthSpin->font().pixelSize(), 13);
    EXPECT_TRUE(Form1->DepthSpin->font().bold());
}

TEST_F(StartUpTest, NamePlateFitsWithItsLettersUnsqueezedAndSpaced)
{
    for (const QLabel* label :
         {Form1->AppNameCyanLabel, Form1->AppNameRedLabel, Form1->AppNameBlackLabel}) {
        const QFont font = label->font();
        const QFontMetricsF metrics(font);
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        EXPECT_EQ(font.stretch(), QFont::AnyStretch) << "letters keep their shapes";
        EXPECT_EQ(font.pixelSize(), 19);
        EXPECT_GE(metrics.horizontalAdvance(' ') + font.wordSpacing(), 2.0)
            << "the blanks still show";
        EXPECT_GE(metrics.horizontalAdvance('.'), 3.0) << "and so does the dot";
    }
}

TEST_F(StartUpTest, QtsOwnDialogTextsAreGerman)
{
    const QString translations =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
    ASSERT_TRUE(QFileInfo::exists(translations))
        << translations.toStdString()
        << " is missing: install the Debian package qt6-translations-l10n "
           "(scripts/install-deps does)";
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "Speichern");
}

TEST_F(StartUpTest, SettingsStartAtTheirDesignedValues)
{
    EXPECT_EQ(Form1->DepthSpin->Text(), "0");
    EXPECT_EQ(Form1->UpDownSpin->Text(), "0");
    EXPECT_EQ(Form1->MonoCheck->checkState(), Qt::Checked);
    EXPECT_EQ(Form1->MonoCheck->layoutDirection(), Qt::RightToLeft) << "box right of the text";
    const std::tuple<TrackBar*, int, int> bars[] = {{Form1->RedBar, -128, 128},
                                                    {Form1->GreenBar, -64, 64},
                                                    {Form1->BlueBar, -64, 64},
                                                    {Form1->GammaBar, -64, 64}};
    for (const auto& [bar, minimum, maximum] : bars) {
        EXPECT_EQ(bar->minimum(), minimum) << bar->objectName().toStdString();
        EXPECT_EQ(bar->maximum(), maximum) << bar->objectName().toStdString();
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
    }
    EXPECT_EQ(Form1->RedBar->Tick(), 0);
    EXPECT_EQ(Form1->GammaBar->Tick(), 0);
    EXPECT_FALSE(Form1->GreenBar->Tick());
    EXPECT_FALSE(Form1->BlueBar->Tick());
    EXPECT_EQ(Form1->GammaBar->toolTip(), "Gamma");
    EXPECT_EQ(Form1->RedReset->toolTip(), "Reset");
    EXPECT_EQ(Form1->Timer1->interval(), 120);
    EXPECT_EQ(Form1->Timer1->timerType(), Qt::PreciseTimer) << "a coarse timer fires 5 % late";
    EXPECT_TRUE(Form1->Timer1->isActive());
    // A window that has not seen a timer tick yet.
    const TForm1 unshown;
    EXPECT_EQ(unshown.StatusBar->PanelText(0), "Free to use");
    EXPECT_EQ(unshown.StatusBar->PanelText(1), "Help: see the README");
    EXPECT_EQ(unshown.StatusBar->PanelText(2), "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(Form1->StatusBar->PanelRect(0).width(), 110);
    EXPECT_EQ(Form1->StatusBar->PanelRect(1).width(), 170);
    EXPECT_EQ(Form1->StatusBar->PanelRect(2).width(), 185);
    EXPECT_TRUE(Form1->FormHideButton->isCheckable());
    EXPECT_EQ(Form1->SaveDialog->defaultSuffix(), "BMP");
    EXPECT_EQ(Form1->SaveDialog->nameFilters(), QStringList{"bitmap files (*.BMP)"});
    EXPECT_FALSE(Form1->SaveDialog->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(StartUpTest, MainWindowStaysAboveTheViewAndBelowItsDialogs)
{
    EXPECT_TRUE(Form1->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(StereoForm->parentWidget(), nullptr) << "the view is not kept above the main window";
    EXPECT_EQ(SourceBmpForm->parentWidget(), Form1) << "the picker opens above the main window";
    EXPECT_EQ(Form1->SaveDialog->parentWidget(), Form1);
    EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
}

} // namespace
} // namespace orva
