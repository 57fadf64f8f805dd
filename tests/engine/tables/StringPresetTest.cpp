#include "engine/tables/StringPreset.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class StringPresetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StringPreset::Table().Clear();
        StringPreset::Table().RegisterPrototype(new StringPreset);
        ASSERT_TRUE(StringPreset::Table().Load(dir.Write("string.txt",
                                                         "id\ttype\tText\tTextTC\tTextSC\n"
                                                         "1\t104\tup\t漲\t涨\n"
                                                         "2\t104\tPrice %s rose %.2f%%\t%1:s：%0:s 漲 %.2f%%\t\n"
                                                         "3\t7\twrong type\t錯\t错\n"
                                                         "4\t104\t\t%d 張\n"),
                                               true));
    }
    void TearDown() override
    {
        SetTextLanguage(1);
        StringPreset::Table().Clear();
    }
    TempDir dir;
};

TEST_F(StringPresetTest, LanguageColumnsAndMissingIds)
{
    struct Case {
        int32_t language;
        const char* text;
    } cases[] = { { 1, "漲" }, { 2, "涨" }, { 0, "up" }, { 7, "up" } };
    for (const Case& c : cases) {
        SetTextLanguage(c.language);
        EXPECT_EQ(GetText(1), c.text) << c.language;
    }
    SetTextLanguage(1);
    EXPECT_EQ(GetText(3), ""); // its type column is not 104
    EXPECT_EQ(GetText(99, "unused"), "");
    EXPECT_EQ(GetText(4, 12), "12 張");
    EXPECT_EQ(GetText(4, 12, 13), "12 張"); // a surplus argument is ignored
    EXPECT_EQ(GetText(4), "[?%d] 張");
}

TEST_F(StringPresetTest, NumberedArgumentsPerLanguage)
{
    SetTextLanguage(0);
    EXPECT_EQ(GetText(2, "2330", 1.5), "Price 2330 rose 1.50%");
    // The traditional Chinese text takes its arguments in another order; its
    // third conversion is the next unnumbered one (number 0), so it gets
    // nothing: the numbers are taken by position, not by the argument list.
    SetTextLanguage(1);
    EXPECT_EQ(GetText(2, "台積電", "2330"), "2330：台積電 漲 %");
}

TEST(TextLanguageName, KeptLowerCase)
{
    SetTextLanguageName("zh-Hant-TW");
    EXPECT_EQ(GetTextLanguageName(), "zh-hant-tw");
}

} // namespace
