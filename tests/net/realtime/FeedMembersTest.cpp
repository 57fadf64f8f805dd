// The feed's own reader of flat bodies against the JSON reader: wherever it
// reads a body itself, the members are the ones the JSON reader's tree gives.
#include "RealtimeFixtures.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "net/FeedMembers.h"
#include "net/LumenfallStock.h"

#include <memory>
#include <random>

namespace {

using namespace realtime_test;

using Members = std::vector<std::pair<std::string, std::string>>;

Members Copy(const FeedMembers& members)
{
    Members copy;
    for (const FeedMembers::Member& member : members.All())
        copy.emplace_back(member.name, member.value);
    return copy;
}

// The members of `text` through the JSON reader; false when it does not parse.
bool TreeMembers(const std::string& text, Members& out)
{
    DataNode root;
    if (!ParseCappedJson(text, root, JsonNodeCap(1, 64)))
        return false;
    FeedMembers members;
    members.TakeChildren(root);
    out = Copy(members);
    return true;
}

// The content's members through the JSON reader: the envelope, then the
// text of its first "content" member; false when either does not parse or
// the content is missing or empty.
bool TreeContentMembers(const std::string& body, Members& out)
{
    DataNode envelope;
    if (!ParseCappedJson(body, envelope, JsonNodeCap(1, 64)))
        return false;
    DataNode* content = envelope.FindChild("content");
    return content && !content->value.empty() && TreeMembers(content->value, out);
}

const std::string kQuote = QuoteContent(MatchAt(9, 30, 1), "77");

// Small edits of the texts the services send: the odd spacing, commas,
// escapes, multi-byte characters, nesting and nulls a reader can meet.
std::string Mutated(std::mt19937& random, std::string text)
{
    static const char* const kPieces[] = { " ", ",", ",,", "\"", "\\", "\\\"", "\\\\", "\\n", "\\u4e2d", "\\ud83d\\ude00",
        "\xe4\xb8\xad", "{", "}", "[", "]", ":", "null", "\"x\":null", "\n", "\"a\":\"b\"", "1.5e3", "-", "\\/" };
    const int edits = 1 + int(random() % 3);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = random() % (text.size() + 1);
        if (random() % 4 == 0)
            text.erase(std::min(at, text.size() - 1), 1);
        else
            text.insert(at, kPieces[random() % std::size(kPieces)]);
    }
    return text;
}

struct Case {
    const char* name;
    std::string text;
    bool taken; // read by the feed's reader itself
};

// `read` (a FeedMembers reader) against `reference` (the JSON reader) over
// the cases and over edits of `base`: wherever `read` takes a text, the
// members are the reference's.
template<typename Read, typename Reference>
void ExpectSameMembers(const std::vector<Case>& cases, const std::string& base, unsigned seed, Read read,
                       Reference reference)
{
    for (const Case& c : cases) {
        FeedMembers members;
        Members tree;
        const bool parsed = reference(c.text, tree);
        EXPECT_EQ(read(members, c.text), c.taken) << c.name;
        if (c.taken) {
            ASSERT_TRUE(parsed) << c.name;
            EXPECT_EQ(Copy(members), tree) << c.name;
        } else {
            EXPECT_TRUE(members.All().empty()) << c.name;
        }
    }
    std::mt19937 random(seed);
    int taken = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = Mutated(random, base);
        FeedMembers members;
        if (!read(members, text))
            continue;
        ++taken;
        Members tree;
        ASSERT_TRUE(reference(text, tree)) << text;
        ASSERT_EQ(Copy(members), tree) << text;
    }
    EXPECT_GT(taken, 1000); // the edits that keep the compact form
}

TEST(FeedMembersTest, FlatReadGivesTheJsonReadersMembersWhereverItReadsAText)
{
    const std::vector<Case> cases = {
        { "a quote", kQuote, true },
        { "escapes", R"({"name":"a\"b\\c\/d\n\u53f0\ud83d\ude00","x":"\q"})", true },
        { "bare values", R"({"a":12,"b":-1.5e3,"c":true,"d":null,"e":"null","f":""})", true },
        { "a name twice", R"({"a":"1","a":"2"})", true },
        { "only null", R"({"a":null})", true },
        { "spaces", R"({ "a" : "1" })", false },
        { "nested", R"({"a":{"b":"1"},"c":"2"})", false },
        { "array", R"({"a":["1","2"]})", false },
        { "stray comma", R"({"a":"1",,"b":"2"})", false },
        { "missing comma", R"({"a":"1""b":"2"})", false },
        { "after the end", R"({"a":"1"}x)", false },
        { "empty", "{}", false },
        { "a name with an escape", R"({"a\"":"1"})", false },
        { "multi-byte", "{\"a\":\"\xe4\xb8\xad\"}", false },
        { "unclosed", R"({"a":"1)", false },
    };
    ExpectSameMembers(
        cases, kQuote, 190, [](FeedMembers& members, const std::string& text) { return members.ReadFlat(text); },
        TreeMembers);
}

TEST(FeedMembersTest, ContentReadInPlaceIsTheContentItsEnvelopeCarries)
{
    const std::vector<Case> cases = {
        { "a quote", Envelope(kQuote), true },
        { "bare values", Envelope(R"({"a":12,"d":null})"), true },
        { "an escape in a value", Envelope(R"({"a":"x\"y"})"), false },
        { "a member besides the content", R"({"content":"{\"a\":\"1\"}","b":"2"})", false },
        { "an empty content", R"({"content":""})", false },
        { "content not a string", R"({"content":{"a":"1"}})", false },
        { "content not escaped", R"({"content":"{"a":"1"}"})", false },
        { "spaces in the content", Envelope(R"({ "a":"1"})"), false },
    };
    ExpectSameMembers(
        cases, Envelope(kQuote), 5,
        [](FeedMembers& members, const std::string& body) { return members.ReadContentOf(body); },
        TreeContentMembers);
}

// The same quote written compactly, spaced out, and with an escape in the
// content: one record each, the same figures and the same trade.
TEST(FeedMembersTest, AQuoteGivesTheSameRecordHoweverItsBodyIsWritten)
{
    SetTaiwanClock(10, 0);
    const std::string compact = Envelope(kQuote);
    std::string spaced = kQuote;
    for (size_t at = spaced.find("\",\""); at != std::string::npos; at = spaced.find("\",\"", at + 4))
        spaced.replace(at, 3, "\", \"");
    const std::string bodies[] = { compact, Envelope(spaced), "{ \"content\" : " + JsonQuote(kQuote) + " }",
        Envelope(kQuote.substr(0, kQuote.size() - 1) + ",\"note\":\"a\\\"b\"}") };
    std::vector<std::unique_ptr<LumenfallStock>> records;
    for (const std::string& body : bodies) {
        auto record = std::make_unique<LumenfallStock>();
        record->SetTickHistory("{\"symbol\":\"2330\"}");
        record->BuildTickList();
        ASSERT_TRUE(record->OnMessage(body)) << body;
        records.push_back(std::move(record));
    }
    const LumenfallStock& first = *records.front();
    ASSERT_EQ(first.Ticks().size(), 1u);
    EXPECT_FALSE(first.Match().empty());
    for (const auto& record : records) {
        EXPECT_EQ(record->Match(), first.Match());
        EXPECT_EQ(record->BullBearRefPx(), first.BullBearRefPx());
        EXPECT_EQ(record->DayHighLow(), first.DayHighLow());
        EXPECT_EQ(record->Exchange(), first.Exchange());
        ASSERT_EQ(record->Ticks().size(), 1u);
        EXPECT_EQ(record->Ticks()[0].seq, first.Ticks()[0].seq);
        EXPECT_EQ(record->Ticks()[0].price, first.Ticks()[0].price);
    }
}

} // namespace
