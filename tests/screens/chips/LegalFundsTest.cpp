/*
 * Checks the HTML summary of fund holdings that LegalFundsSummary makes: the largest increase and
 * decrease, the total change and the escaping of names. Expected lines are built with GetText, so
 * the fixture loads the string table first.
 */
#include "screens/chips/LegalFunds.h"

#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"

#include <gtest/gtest.h>

namespace {

class LegalFundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(GetFileSystem()->ChangeDir(VC_MEDIA_DIR), 0);
        StringPreset::Table().Clear();
        ASSERT_TRUE(StringPreset::LoadDefault());
    }
};

} // namespace

TEST_F(LegalFundsTest, NamesAreEscapedAndOnlyTwentyCount)
{
    std::vector<LegalFund> funds {
        { "202403", "群益<成長>&收益基金", 900, 300, 1.5f, 0.8f },
        { "202403", "國泰基金1號", 500, -100, 0.9f, -0.4f },
    };
    // The two named funds and the 18 rows without a change make twenty; i = 18 is the
    // twenty-first, the first with 100000.
    for (int i = 0; i < 25; ++i) // beyond the twentieth: never read
        funds.push_back({ "202402", "late", 1, i >= 18 ? 100000 : 0, 0, i >= 18 ? 9.0f : 0 });
    const std::string html = LegalFundsSummary(funds);
    EXPECT_NE(html.find(GetText(1921, 2, "群益&lt;成長&gt;&amp;收益基金")), std::string::npos) << html;
    EXPECT_EQ(html.find("<成長>"), std::string::npos);
    EXPECT_NE(html.find(GetText(1923, 2, "國泰基金1號")), std::string::npos) << html;
    // 300 - 100: the rows past the twentieth (100000 each) are never read.
    EXPECT_NE(html.find(GetText(1925, 2, 200)), std::string::npos) << html;
}

TEST_F(LegalFundsTest, NoChangeLeavesTheTotalOut)
{
    // A change of 0 is neither an increase nor a decrease. The 5 is the month of 202405, and an
    // empty list gives month 0.
    const std::string html = LegalFundsSummary({ { "202405", "A", 1, 0, 0, 0 } });
    EXPECT_EQ(html, "<b>" + GetText(1922, 5) + "<br>" + GetText(1924, 5) + "<br></b>");
    EXPECT_EQ(LegalFundsSummary({}), "<b>" + GetText(1922, 0) + "<br>" + GetText(1924, 0) + "<br></b>");
}
