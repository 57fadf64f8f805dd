// Checks media/string.txt against what its callers pass: every text id the
// callers use has a row, every format text takes exactly the kinds of
// arguments its callers pass, in every language column, and protocol values
// read back as their readers expect.
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

// id -> argument kinds ("i", "f", "s" each), or "" for none.
std::map<int32_t, std::string> CallerArguments()
{
    std::map<int32_t, std::string> out;
    std::istringstream lines(TempDir::Read("tests/media/format_args.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string kinds = line.substr(tab + 1);
        out[std::stoi(line.substr(0, tab))] = kinds == "-" ? std::string() : kinds;
    }
    return out;
}

std::string Sentinel(size_t k) { return "<" + std::to_string(k) + ">"; }

class StringTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        StringPreset::Table().Clear();
        ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
        bool loaded = StringPreset::LoadDefault();
        GetFileSystem()->ChangeDir("..");
        ASSERT_TRUE(loaded);
        arguments = CallerArguments();
        ASSERT_GT(arguments.size(), 900u); // the data file was found
    }
    void TearDown() override
    {
        SetTextLanguage(1);
        StringPreset::Table().Clear();
    }

    std::map<int32_t, std::string> arguments;
};

TEST_F(StringTable, EveryIdTheCallersUseHasARow)
{
    for (const auto& entry : arguments)
        EXPECT_TRUE(StringPreset::Table().FindById(entry.first)) << entry.first;
}

// Formats every text in every column with arguments of its callers' kinds:
// no conversion may be refused (wrong kind, missing argument), and every
// text argument must show up, so none is swallowed by a missing or doubled
// argument number.
TEST_F(StringTable, FormatTextsTakeTheirCallersArguments)
{
    for (int language : { 0, 1, 2 }) {
        SetTextLanguage(language);
        for (BasePreset* r = StringPreset::Table().First(nullptr); r; r = StringPreset::Table().Next()) {
            auto found = arguments.find(r->id);
            const std::string kinds = found == arguments.end() ? std::string() : found->second;
            std::vector<std::string> texts(kinds.size());
            std::vector<FormatArg> args;
            for (size_t k = 0; k < kinds.size(); ++k) {
                texts[k] = Sentinel(k);
                if (kinds[k] == 'i')
                    args.emplace_back(int64_t(7));
                else if (kinds[k] == 'f')
                    args.emplace_back(2.5);
                else
                    args.emplace_back(texts[k]);
            }
            const std::string out = GetTextArgs(r->id, args.data(), args.size());
            SCOPED_TRACE("id " + std::to_string(r->id) + " language " + std::to_string(language));
            EXPECT_EQ(out.find(kFormatMarkerOpen), std::string::npos) << out;
            for (size_t k = 0; k < kinds.size(); ++k) {
                if (kinds[k] == 's') {
                    EXPECT_NE(out.find(texts[k]), std::string::npos) << out;
                }
            }
        }
    }
}

TEST_F(StringTable, ProtocolValuesReadBackAsTheirReadersExpect)
{
    SetTextLanguage(1);
    struct Case {
        int32_t id;
        std::string expected;
    };
    const Case cases[] = {
        { 11, "0905" },              // minute keys YYYYMMDD + hhmm
        { 3008, "TXF" },
        { 3015, "AfterHours" },
    };
    EXPECT_EQ(GetText(11, 905), cases[0].expected);
    EXPECT_EQ(GetText(cases[1].id), cases[1].expected);
    EXPECT_EQ(GetText(cases[2].id), cases[2].expected);

    // The K-bar prefix is read up to its tenth character.
    EXPECT_EQ(GetText(3201).size(), 10u);
    // The best-five destination is the same from the template and the prefix.
    EXPECT_EQ(GetText(3102, "2330"), GetText(4102) + "2330");
    // Destination ids travel as name id + 2 and + 5.
    EXPECT_FALSE(GetText(3001 + 2).empty());
    EXPECT_FALSE(GetText(3007 + 5).empty());
    // Prefixes that a number or code follows end in a full stop.
    for (int32_t id : { 3013, 3019, 3112 })
        EXPECT_EQ(GetText(id).back(), '.') << id;
    // A short date label is compared by its first ten characters.
    EXPECT_LE(GetText(105, 2024, 12, 31).size(), 10u);

    // Window titles are compared up to their first blank.
    std::set<std::string> titles;
    for (int32_t id = 9900; id <= 9910; ++id) {
        const std::string title = GetText(id);
        EXPECT_FALSE(title.empty()) << id;
        EXPECT_EQ(title.find(' '), std::string::npos) << id;
        EXPECT_TRUE(titles.insert(title).second) << id;
    }

    // The sign-out question is told apart by its text.
    for (BasePreset* r = StringPreset::Table().First(nullptr); r; r = StringPreset::Table().Next())
        if (r->id != 1013) {
            EXPECT_NE(GetText(r->id), GetText(1013)) << r->id;
        }

    // The default watch-list pool is one JSON document.
    DataNode pool;
    EXPECT_TRUE(JsonParser(pool).Parse(GetText(9992)));
}

// Counted families: the count at the start of a text matches the definitions
// that follow it, and list texts name rows that exist.
TEST_F(StringTable, CountsAndListsMatchTheirRows)
{
    SetTextLanguage(1);
    struct Family {
        int32_t count;
        int32_t first;
        int32_t step;
    };
    const Family families[] = {
        { 700, 701, 3 }, { 740, 741, 3 }, { 2500, 2501, 1 }, { 2520, 2521, 1 }, { 8050, 8051, 2 },
        { 20001, 20002, 2 }, { 20021, 20022, 2 }, { 40000, 40001, 3 }, { 40200, 40201, 3 },
        { 41002, 41003, 3 }, { 41052, 41053, 3 }, { 42002, 42003, 3 }, { 42052, 42053, 3 },
        { 43002, 43003, 3 }, { 50002, 50003, 3 }, { 50200, 50201, 2 },
    };
    for (const Family& f : families) {
        const int n = std::stoi(GetText(f.count));
        ASSERT_GT(n, 0) << f.count;
        for (int i = 0; i < n; ++i)
            EXPECT_FALSE(GetText(f.first + f.step * i).empty()) << f.count << " entry " << i;
        EXPECT_TRUE(GetText(f.first + f.step * n).empty()) << f.count << " has more entries than it counts";
    }
    for (int32_t list : { 6302, 6362, 6702, 6722, 6730, 6750, 7902, 7904, 8000, 8599 }) {
        std::istringstream ids(GetText(list));
        std::string id;
        while (std::getline(ids, id, ',')) {
            EXPECT_FALSE(GetText(std::stoi(id)).empty()) << list << " names " << id;
            if (list < 7000) { // condition definitions: "name,code"
                EXPECT_NE(GetText(std::stoi(id)).find(','), std::string::npos) << id;
            }
        }
    }
}

std::vector<std::string> Pieces(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ','))
        out.push_back(piece);
    return out;
}

bool IsColour(const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Colours are read by position: every entry must be one the colour reader
// takes, and every list as long as what indexes it.
TEST_F(StringTable, ColourListsCoverTheirUses)
{
    SetTextLanguage(1);
    for (int32_t id = 7001; id <= 7033; ++id)
        EXPECT_TRUE(IsColour(GetText(id))) << id;
    for (int32_t id : { 176, 320, 2386, 2387 })
        for (const std::string& colour : Pieces(GetText(id)))
            EXPECT_TRUE(IsColour(colour)) << id << " " << colour;
    EXPECT_GE(Pieces(GetText(2386)).size(), 6u);
    EXPECT_GE(Pieces(GetText(2387)).size(), 6u);

    // Calendar kinds: one name, one colour and one badge (0-3) each.
    const size_t kinds = Pieces(GetText(175)).size();
    EXPECT_GE(Pieces(GetText(176)).size(), kinds);
    const auto badges = Pieces(GetText(177));
    EXPECT_GE(badges.size(), kinds);
    for (const std::string& badge : badges)
        EXPECT_TRUE(badge.size() == 1 && badge[0] >= '0' && badge[0] <= '3') << badge;

    // Report charts: at most five legend entries, each with a palette index
    // inside the report palette.
    const size_t palette = Pieces(GetText(320)).size();
    for (int32_t k = 0; k < 9; ++k) {
        for (int32_t side : { 1, 4 }) {
            const auto entries = Pieces(GetText(321 + 6 * k + side));
            const auto indices = Pieces(GetText(321 + 6 * k + side + 1));
            EXPECT_LE(entries.size(), 5u) << k;
            EXPECT_EQ(entries.size(), indices.size()) << k;
            for (const std::string& index : indices)
                EXPECT_LT(static_cast<size_t>(std::stoi(index)), palette) << k;
        }
    }
}

} // namespace
