#include "tests/ui/UiTestSupport.h"

#include "core/files/LoadError.h"
#include "core/files/WriteError.h"
#include "ui/ErrorReport.h"
#include "ui/GermanMessages.h"
#include "ui/OrvaMix_U.h"
#include "ui/Source_U.h"
#include "ui/widgets/DirectoryList.h"
#include "ui/widgets/MaskedFileList.h"
#include "ui/widgets/StretchImage.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace orva {
namespace {

TEST(ReportTextTest, FullStopFollowsOnlyCharactersSortingAfterIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Zugriff verweigert", "Zugriff verweigert."},
        {"Fehler 42", "Fehler 42."},
        {"Fertig.", "Fertig."},
        {"Wirklich?", "Wirklich?."}, // "?" sorts after "."
        {"Ende!", "Ende!"},          // "!" sorts before "."
        {"Pfad /tmp/", "Pfad /tmp/."},
        {"Klammer)", "Klammer)"},
        {"Bindestrich-", "Bindestrich-"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ReportText(message), shown) << message;
}

TEST(GermanMessagesTest, SystemReasonsAreGermanWithAFallback)
{
    for (int number : {ENOENT, EACCES, ENOSPC, EFBIG, EROFS, EISDIR, ENOTDIR, EIO})
        EXPECT_NE(SystemReason(number), QString::fromLocal8Bit(std::strerror(number))) << number;
    EXPECT_EQ(SystemReason(EACCES), "Zugriff verweigert");
    EXPECT_EQ(SystemReason(ENOSPC), "Auf dem Datenträger ist kein Speicherplatz mehr frei");
    EXPECT_EQ(SystemReason(EXDEV), QString("Systemfehler %1").arg(EXDEV));
}

TEST(GermanMessagesTest, LoadAndWriteErrorsAreWordedInGerman)
{
    EXPECT_EQ(LoadErrorText(
                  LoadError(LoadErrorKind::CannotOpen, std::strerror(ENOENT), "/x/l.bmp", ENOENT)),
              "Die Datei \"/x/l.bmp\" kann nicht geöffnet werden: Die Datei oder das Verzeichnis "
              "wurde nicht gefunden");
    EXPECT_EQ(LoadErrorText(LoadError(LoadErrorKind::NotBitmap, "no BM signature", "/x/l.bmp")),
              "Die Datei \"/x/l.bmp\" ist keine gültige Bitmap");
    EXPECT_EQ(WriteErrorText(WriteError("/ro/out.bmp", EROFS)),
              "Die Datei \"/ro/out.bmp\" kann nicht geschrieben werden: Das Dateisystem ist "
              "schreibgeschützt");
}

using ErrorReportTest = WindowsTest;

TEST_F(ErrorReportTest, LoadFailureIsReportedAndKeepsWhatLoadedBefore)
{
    QTemporaryDir dir;
    writeBmp(dir.filePath("good.bmp"), 3, 2, 1, 2, 3);
    QFile bad(dir.filePath("bad.bmp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("XX not a bitmap at all, but long enough to hold a header............");
    bad.close();

    ShownMessage message;
    WhenModalOpens("orva::TSourceBmpForm", [&](QWidget*) {
        CaptureNextMessageBox(message);
        SourceBmpForm->SourceDirBox->SetDirectory(dir.path());
        clickEntry(SourceBmpForm->LeftPicBox, "good.bmp");
        clickEntry(SourceBmpForm->RightPicBox, "bad.bmp");
        QTest::mouseClick(SourceBmpForm->OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(Form1->LoadButton, Qt::LeftButton);
    ASSERT_TRUE(message.shown);
    EXPECT_EQ(message.title, "Orva3D");
    EXPECT_EQ(message.icon, QMessageBox::Critical);
    EXPECT_EQ(message.text, "Die Datei \"" + QDir(dir.path()).canonicalPath() +
                                "/bad.bmp\" ist keine gültige Bitmap.");
    EXPECT_EQ(Form1->Image1->Picture().Width(), 3) << "the left picture loaded before the failure";
    EXPECT_FALSE(Form1->MixButton->isEnabled());
    EXPECT_TRUE(Form1->isVisible()) << "the event loop goes on";
}

TEST_F(ErrorReportTest, WriteFailureIsReportedInGerman)
{
    loadSamples();
    // Root may write anywhere, so the failure is a directory that is missing.
    QTemporaryDir dir;
    const QString target = dir.filePath("missing/out.BMP");
    ShownMessage message;
    AnswerSaveDialog(target, [&](QFileDialog* dialog) {
        CaptureNextMessageBox(message);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    });
    QTest::mouseClick(Form1->MultiButton, Qt::LeftButton);
    ASSERT_TRUE(message.shown);
    EXPECT_EQ(message.title, "Orva3D");
    EXPECT_EQ(message.text, "Die Datei \"" + target +
                                "\" kann nicht geschrieben werden: Die Datei oder das "
                                "Verzeichnis wurde nicht gefunden.");
    EXPECT_EQ(Form1->MultiButton->text(), "&Save mixed Img.");
}

} // namespace
} // namespace orva
