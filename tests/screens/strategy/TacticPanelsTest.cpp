// The tactic list and the condition grid apart from drawing: card places,
// the hold before a drag, drops, and the five-pick limit.
#include "screens/strategy/TacticPanels.h"

#include <gtest/gtest.h>

namespace {

using namespace tactic_panels;

constexpr int32_t kRow = 30, kTop = 50, kBottom = 10;

std::deque<TacticCard> Cards(std::initializer_list<const char*> names)
{
    std::deque<TacticCard> cards;
    for (const char* name : names) {
        TacticCard card;
        card.name = name;
        card.conditions.resize(2);
        cards.push_back(card);
    }
    LayoutCards(cards, kRow, kTop, kBottom);
    return cards;
}

std::string Order(const std::deque<TacticCard>& cards)
{
    std::string out;
    for (const TacticCard& card : cards)
        out += card.name;
    return out;
}

TEST(TacticPanels, CardsStackAndAFiveConditionCardIsFiveRowsHigh)
{
    std::deque<TacticCard> cards = Cards({ "a", "b", "c" });
    cards[1].deleted = true;
    cards[2].conditions.resize(5);
    EXPECT_EQ(LayoutCards(cards, kRow, kTop, kBottom), 130 + 5 * kRow + kTop + 2 * kBottom);
    EXPECT_EQ(cards[2].y, 130);
    EXPECT_EQ(cards[2].height, 5 * kRow + kTop + 2 * kBottom);
}

TEST(TacticPanels, AHoldOfAQuarterSecondStartsADrag)
{
    struct Case {
        float held;
        bool drags;
    } const cases[] = { { 0.24f, false }, { 0.26f, true } };
    for (const Case& c : cases) {
        CardHold hold;
        hold.Start();
        bool dragged = false;
        for (int frame = 0; frame < 2; ++frame)
            dragged = hold.Tick(c.held / 2) || dragged;
        EXPECT_EQ(dragged, c.drags) << c.held;
        if (c.drags) {
            EXPECT_FALSE(hold.Tick(1)); // once only
        }
    }
}

TEST(TacticPanels, DropsPutTheCardWhereItWasReleasedAndDeletedCardsLast)
{
    struct Case {
        size_t dragged;
        int32_t releaseY;
        int32_t scroll;
        const char* order;
    } const cases[] = {
        { 2, -20, 0, "cabd" }, // above the first card (d is deleted: last)
        { 0, 1000, 0, "bcad" }, // below the last card
        { 0, 200, 0, "bacd" }, // into b's lower half (each card is 130 high)
        { 2, 150, 0, "acbd" }, // just below a
        { 0, 100, 100, "bacd" }, // the scroll counts
    };
    for (const Case& c : cases) {
        std::deque<TacticCard> cards = Cards({ "a", "b", "c", "d" });
        cards[3].deleted = true;
        DropCard(cards, c.dragged, c.releaseY, c.scroll, kRow, kTop, kBottom);
        EXPECT_EQ(Order(cards), c.order) << c.dragged << " " << c.releaseY;
        EXPECT_TRUE(cards.back().deleted);
        EXPECT_EQ(cards[1].y, 130);
    }
}

TEST(TacticPanels, PicksKeepCatalogueOrderAndASixthIsRefused)
{
    std::vector<ConditionEntry> entries(7);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].side = i < 4 ? 0 : 1;
        entries[i].textId = 6300 + int32_t(i);
        entries[i].code = 100 + int32_t(i);
    }
    // Short first, then long: the long condition still comes first.
    ASSERT_TRUE(TogglePick(entries, 5));
    ASSERT_TRUE(TogglePick(entries, 1));
    EXPECT_EQ(tactic_texts::JoinCodes(PickedConditions(entries)), "101,105");
    for (size_t i : { 0, 2, 3 })
        ASSERT_TRUE(TogglePick(entries, i));
    EXPECT_FALSE(TogglePick(entries, 6));
    EXPECT_FALSE(entries[6].selected);
    EXPECT_EQ(tactic_texts::JoinCodes(PickedConditions(entries)), "100,101,102,103,105");
    ASSERT_TRUE(TogglePick(entries, 2)); // unpicking is always allowed
    EXPECT_EQ(PickedConditions(entries).size(), 4u);
    EXPECT_FALSE(TogglePick(entries, 99));
}

} // namespace
