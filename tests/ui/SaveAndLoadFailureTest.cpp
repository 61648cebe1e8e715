// The window's save and load commands meeting failing disks and bad files:
// a failed save leaves the file it would have replaced as it was, and a load
// that fails at its second file keeps what the first one loaded and nothing
// else changes.
#include "tests/ui/UiTestSupport.h"

#include "core/files/WriteError.h"
#include "core/picture/Bitmap24.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/LockedDirectory.h"
#include "ui/ErrorReport.h"
#include "ui/GermanMessages.h"
#include "ui/OrvaMix_U.h"
#include "ui/Stereo_U.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StretchImage.h"

#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <set>

#include <sys/resource.h>

namespace orva {
namespace {

using testing_support::Bytes;
using testing_support::FileContent;

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

std::set<QString> namesIn(const QString& dir)
{
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    return {names.begin(), names.end()};
}

// The sample pair is loaded, so the result picture holds its left picture.
class SaveCommandOverAFile : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        loadSamples();
        writeBmp(target, 3, 2, 7, 8, 9);
        previous = FileContent(local(target));
    }

    // Saves through the save dialog and returns the error report it showed.
    ShownMessage save()
    {
        ShownMessage message;
        AnswerSaveDialog(target, [&](QFileDialog* dialog) {
            CaptureNextMessageBox(message);
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
        });
        QTest::mouseClick(Form1->MultiButton, Qt::LeftButton);
        return message;
    }

    void expectPreviousKept(const ShownMessage& message, int reason) const
    {
        ASSERT_TRUE(message.shown);
        EXPECT_EQ(message.text, ReportText(WriteErrorText(WriteError(local(target), reason))));
        EXPECT_EQ(FileContent(local(target)), previous);
        EXPECT_EQ(namesIn(dir.path()), std::set<QString>{"out.bmp"}) << "no temporary file";
        EXPECT_TRUE(Form1->MultiButton->isEnabled());
        EXPECT_TRUE(Form1->MixButton->isEnabled());
    }

    QTemporaryDir dir;
    QString target = dir.filePath("out.bmp");
    Bytes previous;
};

TEST_F(SaveCommandOverAFile, ReadOnlyDirectoryKeepsThePreviousFile)
{
    const testing_support::LockedDirectory lock(local(dir.path()));
    if (!lock.locked())
        GTEST_SKIP() << testing_support::LockedDirectory::SkipReason;
    const ShownMessage message = save();
    expectPreviousKept(message, geteuid() == 0 ? EPERM : EACCES);
}

TEST_F(SaveCommandOverAFile, FileSizeLimitHitHalfWayKeepsThePreviousFile)
{
    // The sample's 480 × 360 result is about 500 KB; the limit stops it at 64 KB.
    // Without SIGXFSZ ignored the limit would end the test program.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    const rlimit limit{64 * 1024, oldLimit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    const ShownMessage message = save();
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    expectPreviousKept(message, EFBIG);
}

TEST_F(SaveCommandOverAFile, SavingOverTheLeftInputWritesTheResult)
{
    target = dir.filePath("left.bmp");
    QFile::copy(QString(ORVA_SAMPLES_DIR) + "/left.bmp", target);
    Form1->DepthSpin->SetValue(8);
    clickMix();
    const ShownMessage message = save();
    EXPECT_FALSE(message.shown) << message.text.toStdString();
    TBitmap24 saved;
    saved.Load(local(target));
    EXPECT_EQ(saved, StereoForm->Picture());
    EXPECT_EQ(saved.Width(), 472);
}

// A load whose right picture fails: the left one and only the left one is new.
struct BadRightFile {
    const char* name;
    Bytes content;
};

void PrintTo(const BadRightFile& c, std::ostream* out)
{
    *out << c.name;
}

Bytes badFile(std::function<void(testing_support::BmpFields&)> change)
{
    testing_support::BmpFields fields;
    fields.width = 4;
    fields.height = 4;
    fields.pixels = Bytes(48, 0x55);
    change(fields);
    return MakeBmp(fields);
}

std::vector<BadRightFile> badRightFiles()
{
    using testing_support::BmpFields;
    const Bytes valid = badFile([](BmpFields&) {});
    return {
        {"NotABitmap", Bytes(80, 'x')},
        {"HeadersCutShort", Bytes(valid.begin(), valid.begin() + 30)},
        {"MostPixelDataMissing", Bytes(valid.begin(), valid.end() - 30)},
        {"HugeClaim", badFile([](BmpFields& f) {
             f.width = 50000;
             f.height = 50000;
         })},
        {"UnsupportedCompression", badFile([](BmpFields& f) { f.compression = 4; })},
    };
}

class LoadFailingAtTheRightFile : public WindowsTest,
                                  public testing::WithParamInterface<BadRightFile> {};

TEST_P(LoadFailingAtTheRightFile, KeepsTheNewLeftAndEverythingElse)
{
    QTemporaryDir dir;
    writeBmp(dir.filePath("first-left.bmp"), 6, 5, 10, 20, 30);
    writeBmp(dir.filePath("first-right.bmp"), 7, 4, 40, 50, 60);
    writeBmp(dir.filePath("second-left.bmp"), 3, 3, 70, 80, 90);
    QFile bad(dir.filePath("bad.bmp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(reinterpret_cast<const char*>(GetParam().content.data()),
              static_cast<qint64>(GetParam().content.size()));
    bad.close();
    loadPair(dir.path(), "first-left.bmp", "first-right.bmp");
    const TBitmap24 firstRight = Form1->Image2->Picture();
    const TBitmap24 firstResult = StereoForm->Picture();
    TBitmap24 secondLeft;
    secondLeft.Load(local(dir.filePath("second-left.bmp")));

    ShownMessage message;
    CaptureNextMessageBox(message);
    loadPair(dir.path(), "second-left.bmp", "bad.bmp");

    ASSERT_TRUE(message.shown);
    EXPECT_TRUE(message.text.contains("bad.bmp")) << message.text.toStdString();
    EXPECT_EQ(Form1->Image1->Picture(), secondLeft);
    EXPECT_EQ(Form1->Image2->Picture(), firstRight);
    EXPECT_EQ(StereoForm->Picture(), firstResult);
    EXPECT_TRUE(Form1->MixButton->isEnabled());
    EXPECT_TRUE(Form1->MultiButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Files, LoadFailingAtTheRightFile, testing::ValuesIn(badRightFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orva
