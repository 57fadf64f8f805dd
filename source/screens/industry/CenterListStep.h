#pragma once

#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>

class GameCenter;

namespace industry {

// A request-chain step that reads one list of the data center: a list held
// already is built at once, else `ask` requests it and the step waits for
// `reply`. Either way the chain ends with the step, and it ends without
// asking when there is no data center. Main thread only.
template <typename List>
RequestChain::Step CenterListStep(int32_t reply, std::function<GameCenter*()> center, List GameCenter::*list,
                                  std::function<void()> build, std::function<void(GameCenter&)> ask)
{
    using Outcome = RequestChain::Outcome;
    auto fire = [center = std::move(center), list, build = std::move(build), ask = std::move(ask)] {
        GameCenter* held = center();
        if (!held)
            return Outcome::Ended;
        if ((held->*list).Count() != 0) {
            build();
            return Outcome::Ended;
        }
        ask(*held);
        return Outcome::Asked;
    };
    return { reply, std::move(fire), RequestChain::kNone };
}

} // namespace industry
