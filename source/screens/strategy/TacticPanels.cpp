/*
 * Computes card positions, the order after a drop and the condition picks on plain data, without
 * touching any control. DropCard relies on the y and height LayoutCards last stored, and calls it
 * again once the order has changed.
 */
#include "screens/strategy/TacticPanels.h"

namespace tactic_panels {

int32_t LayoutCards(std::deque<TacticCard>& cards, int32_t rowHeight, int32_t topHeight, int32_t bottomHeight)
{
    int32_t y = 0;
    for (TacticCard& card : cards) {
        // A deleted card takes no space and keeps its old y and height. For the others, 3
        // conditions with heights 20, 30 and 5 give 3*20 + 30 + 2*5 = 100.
        if (card.deleted)
            continue;
        card.y = y;
        card.height = static_cast<int32_t>(card.conditions.size()) * rowHeight + topHeight + 2 * bottomHeight;
        y += card.height;
    }
    return y;
}

void DropCard(std::deque<TacticCard>& cards, size_t dragged, int32_t releaseY, int32_t scroll, int32_t rowHeight,
              int32_t topHeight, int32_t bottomHeight)
{
    if (dragged >= cards.size())
        return;
    int32_t p = releaseY + scroll;
    std::deque<TacticCard> before, after, deleted;
    TacticCard moved;
    for (size_t i = 0; i < cards.size(); ++i) {
        TacticCard& card = cards[i];
        if (card.deleted) {
            deleted.push_back(std::move(card));
        } else if (i == dragged) {
            // The shift makes up for the gap the dragged card leaves. With A, B, C each 100 high
            // and A released at p = 150, p becomes 250: B ends at 200 and goes before, C ends at
            // 300 and goes after, giving B, A, C. Cards ahead of the dragged one were compared
            // with the unshifted p.
            if (card.y + card.height < p)
                p += card.height;
            else if (card.y > p)
                p -= card.height;
            moved = std::move(card);
        } else if (card.y + card.height <= p) {
            before.push_back(std::move(card));
        } else {
            after.push_back(std::move(card));
        }
    }
    cards = std::move(before);
    cards.push_back(std::move(moved));
    for (TacticCard& card : after)
        cards.push_back(std::move(card));
    for (TacticCard& card : deleted)
        cards.push_back(std::move(card));
    LayoutCards(cards, rowHeight, topHeight, bottomHeight);
}

bool TogglePick(std::vector<ConditionEntry>& entries, size_t index)
{
    if (index >= entries.size())
        return false;
    ConditionEntry& entry = entries[index];
    size_t count = 0;
    for (const ConditionEntry& e : entries)
        count += e.selected ? 1 : 0;
    // The limit stops new picks only; with five picked, a picked entry can still be cleared.
    if (!entry.selected && count >= kMaxPicks)
        return false;
    entry.selected = !entry.selected;
    return true;
}

std::vector<TacticCondition> PickedConditions(const std::vector<ConditionEntry>& entries)
{
    std::vector<TacticCondition> picked;
    for (const ConditionEntry& e : entries)
        if (e.selected)
            picked.push_back({ e.side, e.textId, e.code });
    return picked;
}

} // namespace tactic_panels
