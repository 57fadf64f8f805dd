// The member's saved tactics as the tactics page keeps them: the saved-tactics
// array and its reading, legacy profile texts, uids and the edit transaction.
#include "datacenter/services/PartnerReplies.h"
#include "screens/strategy/TacticCard.h"

#include <gtest/gtest.h>

namespace {

using namespace tactic_texts;

// Only the saved fields are filled; the pending ones keep their defaults, so a test starts from a
// record nobody has edited yet.
RefPtr<TacticsRecord> Saved(const std::string& uid, const std::string& name, const std::string& tactics)
{
    RefPtr<TacticsRecord> record = MakeRef<TacticsRecord>();
    record->uid = uid;
    record->name = name;
    record->tactics = tactics;
    return record;
}

// Reads the saved uid, not pendingUid, so a new tactic that was never committed shows up as an
// empty string.
std::vector<std::string> Uids(const RecordList<TacticsRecord>& list)
{
    std::vector<std::string> uids;
    for (size_t i = 0; i < list.Count(); ++i)
        uids.push_back(list.At(i)->uid);
    return uids;
}

// Leaves out the records marked for deletion, so there can be fewer cards than records and a
// card's index need not be its record's index.
std::deque<TacticCard> Cards(const RecordList<TacticsRecord>& list)
{
    std::deque<TacticCard> cards;
    for (size_t i = 0; i < list.Count(); ++i) {
        if (!list.At(i)->pendingDelete)
            cards.emplace_back(*list.At(i));
    }
    return cards;
}

TEST(TacticCard, NamesWithQuotesBackslashesControlsAndCjkReadBack)
{
    std::deque<TacticCard> cards(3);
    cards[0].uid = "1700000000";
    cards[0].name = "突破\"追價\"";
    cards[0].tactics = "101,205";
    cards[1].uid = "2";
    // Backslash, newline, tab and the control byte 0x01 all have to be escaped, since a JSON
    // string may not hold control characters raw.
    cards[1].name = "a\\b\n\tc\x01";
    cards[1].tactics = "7";
    cards[2].uid = "3";
    cards[2].deleted = true; // not saved
    const std::string array = WriteSavedTactics(cards);
    RecordList<TacticsRecord> list;
    // The array goes back through the reader used for replies, so the escapes written must be ones
    // that reader undoes.
    ASSERT_TRUE(replies::FillTactics(list, array)) << array;
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.At(0)->name, cards[0].name);
    EXPECT_EQ(list.At(0)->tactics, "101,205");
    EXPECT_EQ(list.At(1)->name, cards[1].name);
    EXPECT_EQ(WriteSavedTactics(std::deque<TacticCard>()), "[]");
    const RefPtr<TacticsRecord> plain = Saved("u", "n", "1,2");
    // The whole text is compared, which fixes the key order uid, name, tactics and the lack of
    // spaces.
    EXPECT_EQ(WriteSavedTactics({ plain.Get() }), R"([{"uid":"u","name":"n","tactics":"1,2"}])");
}

TEST(TacticCard, LegacyTextsKeepPairsWhoseTextIdIsKnown)
{
    ConditionMaps maps;
    // A legacy text is a row of integer pairs, and the second of each pair is the text id looked
    // up here. "0 6593 1 6598" gives 6593 -> 101 and 6598 -> 205, so "101,205".
    maps.byTextId = { { "6593", "101" }, { "6598", "205" } };
    struct Case {
        const char* legacy;
        const char* converted;
    } const cases[] = {
        { "0 6593 1 6598", "101,205" },
        { "0 6593 1 6598 7", "101,205" }, // the unpaired last integer adds nothing
        { "0 9999 1 6598", "205" }, // an unknown text id adds nothing
        { "0 9999", "" },
        { "", "" },
        { "x 6593", "" }, // nothing convertible stops the reading
        { "0 6593 zz 6598", "101" },
    };
    // Reading ends at the first word that is no integer but keeps the pairs before it: "0 6593 zz
    // 6598" still gives "101".
    for (const auto& c : cases)
        EXPECT_EQ(ConvertLegacyTactics(c.legacy, maps), c.converted) << c.legacy;
    RecordList<TacticsRecord> legacy;
    legacy.Add(Saved("u1", "舊\"策略\"", "0 6593 1 6598"));
    legacy.Add(Saved("u2", "none", "0 9999"));
    RecordList<TacticsRecord> migrated;
    // The migrated text has the same array form as the saved tactics, so one reader serves both.
    ASSERT_TRUE(replies::FillTactics(migrated, MigratedTactics(legacy, maps)));
    ASSERT_EQ(migrated.Count(), 2u);
    EXPECT_EQ(migrated.At(0)->name, "舊\"策略\"");
    EXPECT_EQ(migrated.At(0)->tactics, "101,205");
    EXPECT_EQ(migrated.At(1)->tactics, ""); // nothing convertible: migrated empty
    // Once migrated, deleting every tactic does not bring them back.
    EXPECT_TRUE(ShouldMigrate(0, 2, false));
    // Each refusal changes one argument of the accepted call (0, 2, false): the flag is set, a
    // tactic is already saved, or there is no legacy tactic to convert.
    EXPECT_FALSE(ShouldMigrate(0, 2, true));
    EXPECT_FALSE(ShouldMigrate(1, 2, false));
    EXPECT_FALSE(ShouldMigrate(0, 0, false));
}

TEST(TacticCard, AppendNumberTextAndFreeUids)
{
    std::string text;
    EXPECT_EQ(AppendNumberText(text, 12), "12");
    // The first call also changed the text passed in, so this one appends to "12"; the space is
    // put only between numbers.
    EXPECT_EQ(AppendNumberText(text, -3), "12 -3");
    RecordList<TacticsRecord> list;
    list.Add(Saved("100", "a", "1"));
    // The wanted number is used if no record has it, otherwise the next free one: 99 is free, 100
    // is taken and gives 101.
    EXPECT_EQ(FreeUid(list, 99), "99");
    EXPECT_EQ(FreeUid(list, 100), "101");
    // Two tactics added within one second get different uids.
    ASSERT_TRUE(StoreEdit(list, "", "b", "1,2", 100));
    // 100 belongs to the saved record and 101 stands only in the pendingUid of "b", so the search
    // has to count pending uids as taken too.
    ASSERT_TRUE(StoreEdit(list, "", "c", "1,3", 100));
    EXPECT_EQ(list.At(1)->pendingUid, "101");
    EXPECT_EQ(list.At(2)->pendingUid, "102");
}

// New, edited and marked records, then a save that succeeds (commit), one
// that fails (pending fields stay) or leaving edit mode (revert).
TEST(TacticCard, EditTransaction)
{
    enum Outcome { Commit, Fail, Revert };
    struct Case {
        Outcome outcome;
        std::vector<std::string> uids;
        std::vector<std::string> cardNames;
    } const cases[] = {
        { Commit, { "u1", "u2", "500" }, { "a", "B2", "new" } },
        { Fail, { "u1", "u2", "u3", "" }, { "a", "B2", "new" } },
        { Revert, { "u1", "u2", "u3" }, { "a", "b", "c" } },
    };
    for (const Case& c : cases) {
        RecordList<TacticsRecord> list;
        list.Add(Saved("u1", "a", "1,2"));
        list.Add(Saved("u2", "b", "1,3"));
        list.Add(Saved("u3", "c", "2,3"));
        // An edit of an existing record keeps its uid; the 500 matters only for the new tactic
        // stored below, where the uid is empty.
        ASSERT_TRUE(StoreEdit(list, "u2", "B2", "1,4", 500));
        ASSERT_TRUE(MarkDeleted(list, "u3"));
        ASSERT_TRUE(StoreEdit(list, "", "new", "2,4", 500));
        if (c.outcome == Commit)
            CommitEdits(list);
        else if (c.outcome == Revert)
            RevertEdits(list);
        // Uids shows what is saved and Cards what the member sees. After a failed save they
        // differ: u3 is still a record but has no card, and the new tactic has a card but an empty
        // uid.
        EXPECT_EQ(Uids(list), c.uids) << c.outcome;
        std::vector<std::string> names;
        for (const TacticCard& card : Cards(list))
            names.push_back(card.name);
        EXPECT_EQ(names, c.cardNames) << c.outcome;
        // Index 2 is the new tactic only after a commit, because u3 has been removed from before
        // it.
        if (c.outcome == Commit) {
            EXPECT_EQ(list.At(1)->tactics, "1,4");
            EXPECT_TRUE(list.At(2)->pendingUid.empty());
        }
    }
}

TEST(TacticCard, AReopenedNewTacticKeepsItsChangeAndADeletedOneIsNotSent)
{
    RecordList<TacticsRecord> list;
    list.Add(Saved("u1", "a", "1,2"));
    ASSERT_TRUE(StoreEdit(list, "", "new", "1,2", 77));
    // The record is found by its pending uid, since it has no saved one yet. It is changed in
    // place, so the count stays 2 and 78 goes unused.
    ASSERT_TRUE(StoreEdit(list, "77", "renamed", "3,4", 78));
    ASSERT_EQ(list.Count(), 2u);
    TacticCard card(*list.At(1));
    EXPECT_EQ(card.uid, "77");
    EXPECT_EQ(card.name, "renamed");
    EXPECT_EQ(card.tactics, "3,4");
    // Only an empty uid adds a record; an unknown one is refused.
    EXPECT_FALSE(StoreEdit(list, "gone", "x", "1,2", 79));
    ASSERT_TRUE(MarkDeleted(list, "77"));
    std::deque<TacticCard> cards = Cards(list);
    EXPECT_EQ(WriteSavedTactics(cards), R"([{"uid":"u1","name":"a","tactics":"1,2"}])");
    // The commit must drop the deleted new tactic, not turn its pending uid 77 into a saved one.
    CommitEdits(list);
    EXPECT_EQ(Uids(list), std::vector<std::string>({ "u1" }));
}

TEST(TacticCard, TakeByNameHandsOverTheFirstRecordOfTheKey)
{
    RecordList<TacticsRecord> list;
    list.Add(Saved("a", "1", ""));
    list.Add(Saved("b", "2", ""));
    list.Add(Saved("b", "3", ""));
    // The key here is the uid, not the name field: "b" finds the record named "2", takes it out of
    // the list and leaves the second "b" in place.
    RefPtr<TacticsRecord> taken = list.TakeByName("b");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->name, "2");
    EXPECT_FALSE(list.TakeByName("zz"));
    EXPECT_EQ(Uids(list), std::vector<std::string>({ "a", "b" }));
}

} // namespace
