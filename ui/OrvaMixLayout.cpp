#include "ui/AppIcon.h"
#include "ui/ErrorReport.h"
#include "ui/FormDesign.h"
#include "ui/OrvaMix_U.h"
#include "ui/widgets/CommandButton.h"
#include "ui/widgets/Gauge.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StatusPanels.h"
#include "ui/widgets/StretchImage.h"
#include "ui/widgets/TrackBar.h"
#include "ui/widgets/TriStateCheck.h"

#include <QFileDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace orva {
namespace {

constexpr int MarqueeInterval = 120;

QFont arial(int pixelSize, bool bold = false)
{
    return DesignFont("Arial", pixelSize, bold);
}

QLabel* makeLabel(const char* name, const QString& text, QRect geometry, Qt::Alignment alignment,
                  QWidget* parent)
{
    auto* label = place(new QLabel(text, parent), name, geometry);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// A coloured bold letter over a bar; the colour is left out of the disabled
// palette, so a disabled letter looks grey.
QLabel* makeBarLabel(const char* name, const QString& text, QColor colour, QRect geometry,
                     QWidget* parent)
{
    QLabel* label = makeLabel(name, text, geometry, Qt::AlignLeft, parent);
    label->setFont(arial(13, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

SpinEdit* makeSpin(const char* name, QRect geometry, QWidget* parent)
{
    auto* spin = place(new SpinEdit(-999, 999, parent), name, geometry);
    spin->setFont(arial(13, true));
    return spin;
}

QToolButton* makeResetSpeedButton(const char* name, QRect geometry, QWidget* parent)
{
    auto* button = place(new QToolButton(parent), name, geometry);
    button->setToolTip("Reset");
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton* makeButton(const char* name, const QString& text, QRect geometry, QWidget* parent)
{
    return place(new CommandButton(text, parent), name, geometry);
}

QLabel* makeNameLabel(const char* name, QColor colour, QPoint at, QWidget* panel)
{
    auto* label = place(new QLabel("O R V A  3 D   1.3", panel), name, {at, QSize(118, 24)});
    QFont font = DesignFont("MS Sans Serif", 19);
    // The stand-in face still runs a little wider than the original's; the
    // blanks give up what is too much, so the letters keep their shapes and
    // the name keeps its spacing.
    const QString text = label->text();
    const qreal excess = QFontMetricsF(font).horizontalAdvance(text) - label->width();
    if (excess > 0)
        font.setWordSpacing(-std::ceil(excess / text.count(' ')));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

TForm1::TForm1() : QWidget(nullptr, FullLayoutFlags)
{
    setObjectName("Form1");
    setWindowTitle("  Orva3D");
    setWindowIcon(AppIcon());
    setFont(arial(11));
    move(335, 106);
    setFixedSize(465, 245);
    createControls();
    createCommands();
    chainTabOrder();
    connectHandlers();
    EnterPhase(CommandPhase::AtStart);
}

void TForm1::createControls()
{
    Image1 = place(new StretchImage(this), "Image1", {53, 46, 160, 112});
    Image2 = place(new StretchImage(this), "Image2", {223, 46, 160, 112});
    Label1 = makeLabel("Label1", "- out", {80, 15, 27, 14}, Qt::AlignRight, this);
    DepthSpin = makeSpin("DepthSpin", {112, 10, 46, 26}, this);
    Label2 = makeLabel("Label2", "+ in", {163, 15, 49, 14}, Qt::AlignLeft, this);
    Label3 = makeLabel("Label3", "up", {0, 72, 49, 14}, Qt::AlignHCenter, this);
    UpDownSpin = makeSpin("UpDownSpin", {2, 89, 46, 26}, this);
    Label4 = makeLabel("Label4", "down", {0, 118, 49, 14}, Qt::AlignHCenter, this);

    MonoCheck = place(new TriStateCheck("Mono", this), "MonoCheck", {400, 4, 57, 17});
    MonoCheck->setCheckState(Qt::Checked);
    RedLabel = makeBarLabel("RedLabel", "R", Qt::red, {402, 23, 9, 16}, this);
    GreenLabel = makeBarLabel("GreenLabel", "G", QColor(0, 128, 0), {416, 23, 10, 16}, this);
    BlueLabel = makeBarLabel("BlueLabel", "B", Qt::blue, {430, 23, 9, 16}, this);
    GammaLabel = makeBarLabel("GammaLabel", "g", Qt::black, {446, 23, 8, 16}, this);
    using Side = TrackBar::TickSide;
    RedBar = place(new TrackBar(-128, 128, Side::TopLeft, this), "RedBar", {391, 40, 20, 166});
    GreenBar = place(new TrackBar(-64, 64, Side::TopLeft, this), "GreenBar", {414, 40, 20, 166});
    BlueBar = place(new TrackBar(-64, 64, Side::TopLeft, this), "BlueBar", {428, 40, 20, 166});
    GammaBar =
        place(new TrackBar(-64, 64, Side::BottomRight, this), "GammaBar", {444, 40, 20, 166});
    GammaBar->setToolTip("Gamma");
    RedReset = makeResetSpeedButton("RedReset", {402, 207, 12, 12}, this);
    GreenReset = makeResetSpeedButton("GreenReset", {416, 207, 12, 12}, this);
    BlueReset = makeResetSpeedButton("BlueReset", {430, 207, 12, 12}, this);
    GammaReset = makeResetSpeedButton("GammaReset", {444, 207, 12, 12}, this);

    AppNamePanel = place(new QFrame(this), "AppNamePanel", {233, 0, 132, 41});
    AppNamePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    AppNamePanel->setLineWidth(2);
    AppNamePanel->setAutoFillBackground(true);
    QPalette yellow = AppNamePanel->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    AppNamePanel->setPalette(yellow);
    // Drawn three times, slightly offset: red and aqua fringes round black.
    AppNameCyanLabel = makeNameLabel("AppNameCyanLabel", Qt::cyan, {9, 9}, AppNamePanel);
    AppNameRedLabel = makeNameLabel("AppNameRedLabel", Qt::red, {5, 9}, AppNamePanel);
    AppNameBlackLabel = makeNameLabel("AppNameBlackLabel", Qt::black, {7, 9}, AppNamePanel);

    StatusBar = place(new StatusPanels({110, 170, 50}, this), "StatusBar", {0, 226, 465, 19});
    StatusBar->SetPanelText(0, "Free to use");
    StatusBar->SetPanelText(1, "Help: see the README");
    StatusBar->SetPanelText(2, "ABCDEFGHIJKLMNOPQRSTU");

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(MarqueeInterval);
    // A coarse timer may fire 5 % late, which would stretch the marquee's
    // cycle by half a second.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->start();
}

void TForm1::createCommands()
{
    ResetButton = makeButton("ResetButton", "&Reset", {3, 163, 46, 56}, this);
    LoadButton =
        makeButton("LoadButton", "&load leftand right eye image", {53, 163, 332, 25}, this);
    MixGauge = place(new Gauge(this), "MixGauge", {53, 163, 332, 25});
    MixButton = makeButton("MixButton", "generate &3D", {53, 194, 160, 25}, this);
    StopButton = makeButton("StopButton", "&Stop", {53, 194, 160, 25}, this);
    MultiButton = makeButton("MultiButton", "&Save mixed Img.", {224, 194, 160, 25}, this);

    FormHideButton = place(new QToolButton(this), "FormHideButton", {0, 0, 25, 25});
    FormHideButton->setAutoRaise(true);
    FormHideButton->setCheckable(true);
    FormHideButton->setCursor(Qt::PointingHandCursor);
    FormHideButton->setFocusPolicy(Qt::NoFocus);
    FormHideButton->setIcon(CompactGlyph());

    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName("SaveDialog");
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setDefaultSuffix("BMP");
    SaveDialog->setNameFilter("bitmap files (*.BMP)");
    SaveDialog->setOption(QFileDialog::HideNameFilterDetails);
    // Qt's own dialog on every desktop, with the German texts installed at start.
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
}

void TForm1::chainTabOrder()
{
    QWidget* const order[] = {LoadButton, UpDownSpin,  MonoCheck,   DepthSpin,
                              RedBar,     GreenBar,    BlueBar,     MixButton,
                              StopButton, MultiButton, ResetButton, GammaBar};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TForm1::connectHandlers()
{
    const auto bind = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            RunReportingErrors(this, [this, handler] { (this->*handler)(); });
        });
    };
    bind(LoadButton, &QPushButton::clicked, &TForm1::LoadButtonClick);
    bind(MixButton, &QPushButton::clicked, &TForm1::MixButtonClick);
    bind(StopButton, &QPushButton::clicked, &TForm1::StopButtonClick);
    bind(MultiButton, &QPushButton::clicked, &TForm1::MultiButtonClick);
    bind(ResetButton, &QPushButton::clicked, &TForm1::ResetButtonClick);
    bind(RedReset, &QToolButton::clicked, &TForm1::RedResetClick);
    bind(GreenReset, &QToolButton::clicked, &TForm1::GreenResetClick);
    bind(BlueReset, &QToolButton::clicked, &TForm1::BlueResetClick);
    bind(GammaReset, &QToolButton::clicked, &TForm1::GammaResetClick);
    bind(MonoCheck, &QCheckBox::clicked, &TForm1::MonoCheckClick);
    bind(FormHideButton, &QToolButton::clicked, &TForm1::FormHideButtonClick);
    bind(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    bind(StatusBar, &StatusPanels::doubleClicked, &TForm1::StatusBarDblClick);
}

} // namespace orva
