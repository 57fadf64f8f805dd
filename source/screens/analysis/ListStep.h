#pragma once

#include "ui/RequestChain.h"

#include <functional>
#include <utility>

// A chain step of the analysis pages: it asks for its list with `ask` unless
// `held` finds the list loaded already. A held list goes on to the next step;
// with `done` it is the chain's last step, and a held list runs `done` (the
// page's build) instead.
inline RequestChain::Step ListStep(std::function<bool()> held, std::function<void()> ask,
                                   std::function<void()> done = {}, float afterReply = RequestChain::kSoon)
{
    using Outcome = RequestChain::Outcome;
    const size_t next = done ? RequestChain::kNone : RequestChain::kFollowing;
    auto fire = [held = std::move(held), ask = std::move(ask), done = std::move(done)] {
        if (!held()) {
            ask();
            return Outcome::Asked;
        }
        if (!done)
            return Outcome::Ready;
        done();
        return Outcome::Ended;
    };
    return { 0, std::move(fire), next, afterReply };
}
