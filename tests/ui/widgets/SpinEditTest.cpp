#include "tests/ui/UiTestSupport.h"

#include "ui/OrvaMix_U.h"
#include "ui/Stereo_U.h"
#include "ui/widgets/SpinEdit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <optional>

namespace orva {
namespace {

struct TextCase {
    const char* text;
    std::optional<int> parsed;
};

class SpinTextTest : public testing::TestWithParam<TextCase> {};

using SpinEditLayoutTest = WindowsTest;

// The width a line edit has for its text: inside its frame and text margins,
// less its own margins of two pixels a side and one for the cursor.
int textRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    return contents.width() - 2 * 2 - 1;
}

TEST_F(SpinEditLayoutTest, FieldsShowASignAndFourDigits)
{
    for (SpinEdit* spin : {Form1->DepthSpin, Form1->UpDownSpin})
        for (const char* text : {"-999", "1500", "-1500"}) {
            const int needed = QFontMetrics(spin->Edit()->font()).horizontalAdvance(text);
            EXPECT_GE(textRoom(spin->Edit()), needed) << text;
        }
}

TEST_P(SpinTextTest, ValueIsReadFromTheText)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(ParseSpinText(c.text), c.parsed);
    SpinEdit spin(-999, 999);
    spin.SetText(c.text);
    EXPECT_EQ(spin.Value(), c.parsed.value_or(-999)) << "anything else reads as the minimum";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpinTextTest,
    testing::Values(TextCase{"0", 0}, TextCase{"42", 42}, TextCase{"-17", -17}, TextCase{"+5", 5},
                    TextCase{"1500", 1500}, TextCase{"-2000", -2000},
                    TextCase{"2147483647", 2147483647}, TextCase{"-2147483648", -2147483647 - 1},
                    TextCase{"2147483648", std::nullopt}, TextCase{"99999999999", std::nullopt},
                    TextCase{"", std::nullopt}, TextCase{"-", std::nullopt},
                    TextCase{"+", std::nullopt}, TextCase{"+-3", std::nullopt},
                    TextCase{" 3", std::nullopt}, TextCase{"3 ", std::nullopt},
                    TextCase{"1e3", std::nullopt}, TextCase{"abc", std::nullopt}));

using SpinEditTest = WindowsTest;

TEST_F(SpinEditTest, LeavingTheFieldPullsNumbersBackIntoTheRange)
{
    const std::pair<const char*, const char*> cases[] = {{"1500", "999"},
                                                         {"-1000", "-999"},
                                                         {"999", "999"},
                                                         {"12", "12"},
                                                         {"abc", "abc"},
                                                         {"", ""},
                                                         {"99999999999", "99999999999"}};
    for (const auto& [typed, left] : cases) {
        ASSERT_TRUE(focusOn(Form1->DepthSpin->Edit()));
        Form1->DepthSpin->SetText(typed);
        QTest::keyClick(Form1->DepthSpin->Edit(), Qt::Key_Tab);
        EXPECT_EQ(Form1->DepthSpin->Text(), left) << typed;
    }
}

TEST_F(SpinEditTest, SettingByCodeClampsAndArrowsStep)
{
    Form1->UpDownSpin->SetValue(5000);
    EXPECT_EQ(Form1->UpDownSpin->Text(), "999");
    Form1->UpDownSpin->SetValue(-5000);
    EXPECT_EQ(Form1->UpDownSpin->Text(), "-999");
    Form1->UpDownSpin->SetValue(3);
    QTest::keyClick(Form1->UpDownSpin->Edit(), Qt::Key_Up);
    EXPECT_EQ(Form1->UpDownSpin->Value(), 4);
    QTest::keyClick(Form1->UpDownSpin->Edit(), Qt::Key_Down);
    QTest::keyClick(Form1->UpDownSpin->Edit(), Qt::Key_Down);
    EXPECT_EQ(Form1->UpDownSpin->Value(), 2);
}

// A pair wide enough for depths beyond the field's range.
class WidePairTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        writeBmp(dir_.filePath("l.bmp"), 2100, 4);
        writeBmp(dir_.filePath("r.bmp"), 2100, 4);
        loadPair(dir_.path(), "l.bmp", "r.bmp");
    }

private:
    QTemporaryDir dir_;
};

TEST_F(WidePairTest, ClickingTheMixButtonClampsTheFocusedFieldFirst)
{
    ASSERT_TRUE(focusOn(Form1->DepthSpin->Edit()));
    Form1->DepthSpin->SetText("1201");
    clickMix();
    EXPECT_EQ(Form1->DepthSpin->Text(), "999");
    EXPECT_EQ(Form1->State.StereoWidth, 2100 - 2 * 499);
}

TEST_F(WidePairTest, MixByItsAcceleratorReadsTheFocusedFieldAsTyped)
{
    ASSERT_TRUE(focusOn(Form1->DepthSpin->Edit()));
    Form1->DepthSpin->SetText("1201");
    QTest::keyClick(Form1->DepthSpin->Edit(), Qt::Key_3, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->State.StereoWidth != 0 && !Form1->MixRuns(); }));
    EXPECT_EQ(Form1->State.StereoWidth, 2100 - 2 * 600);
    EXPECT_EQ(Form1->DepthSpin->Text(), "1201");
}

} // namespace
} // namespace orva
