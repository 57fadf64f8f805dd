#pragma once

#include "screens/strategy/TacticCard.h"
#include "screens/strategy/TacticRun.h"

#include <cstdint>
#include <deque>
#include <vector>

// What the tactic list and the condition grid decide, apart from drawing:
// card places, the hold that starts a drag, where a dropped card goes, and
// the condition picks (the UI thread only).
namespace tactic_panels {

constexpr float kHoldSeconds = 0.25f; // held this long in edit mode, a card is dragged
constexpr size_t kMaxPicks = 5; // conditions of one tactic at most
constexpr int32_t kTooManyPicksText = 8203;

// Places the cards that are not deleted one under another: a card is its
// conditions' rows, its top piece and twice its bottom piece high. Returns
// the height of them all.
int32_t LayoutCards(std::deque<TacticCard>& cards, int32_t rowHeight, int32_t topHeight, int32_t bottomHeight);

// The pressed card's hold: Tick is true once, when the hold time ran out.
class CardHold {
public:
    void Start() { m_left = kHoldSeconds; }
    void Stop() { m_left = 0; }
    bool Tick(float seconds)
    {
        if (m_left <= 0)
            return false;
        m_left -= seconds;
        return m_left <= 0;
    }

private:
    float m_left { 0 };
};

// Drops the card at `dragged` where the pointer was released (`releaseY`
// in the list, `scroll` its scroll position): the cards above the drop
// point before it, the others after it, the deleted ones last. Lays the
// cards out again with the given heights.
void DropCard(std::deque<TacticCard>& cards, size_t dragged, int32_t releaseY, int32_t scroll, int32_t rowHeight,
              int32_t topHeight, int32_t bottomHeight);

// Toggles the pick of `entries[index]`; a sixth pick is refused (false,
// nothing changed).
bool TogglePick(std::vector<ConditionEntry>& entries, size_t index);
// The picked entries' conditions in catalogue order.
std::vector<TacticCondition> PickedConditions(const std::vector<ConditionEntry>& entries);

} // namespace tactic_panels
