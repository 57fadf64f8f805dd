#pragma once

#include "ui/RequestChain.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CustomUI;
class FeedHolder;
class GameCenter;
class VCScrollBar;

// The request chain the bond chart screens load a stock through: its daily
// candles, then its corporate data, then its indicators, then the screen's
// own last step (the description cards, or the bond's strategy); the bond's
// own candles follow a rebuild of the bars. A step finds its list already
// held or asks for it, and the reply starts the next step on the next frame.
// Main thread only.
class BondLoadChain {
public:
    static constexpr int32_t kDays = 999;
    static constexpr size_t kEnoughCandles = 31; // more than 30
    static constexpr float kBondCandleDelay = 0.1f;
    static constexpr float kTokenDelay = 5.0f;
    static constexpr int32_t kUnauthorized = 401;

    // What a message meant to the chain.
    enum class Reply {
        Other,       // not one of the chain's
        Taken,       // the chain took it
        BondCandles, // the bond's candles arrived: the screen merges them
    };

    // The steps in table order, which is the order of one frame's requests.
    enum Step : size_t {
        kCandles,
        kBondCandles, // the chain's end: the screen merges the reply
        kCorporate,
        kIndicators,
        kLast, // the screen's own
    };

    BondLoadChain();
    // The steps call back into the chain that holds them.
    BondLoadChain(const BondLoadChain&) = delete;
    BondLoadChain& operator=(const BondLoadChain&) = delete;

    // Counts the steps down by `dt` and sends the requests that come due
    // for `code` and its bond `bondId`, tagged `tag`; when the screen's
    // last step comes due it runs `last` (true: it asked for a reply, which
    // the chain then waits for as LastAnswered or LastFailed gives it) and
    // Update returns true; `last` runs again after a failure, with the
    // chain's backoff.
    bool Update(GameCenter& center, const std::string& code, const std::string& bondId, const std::string& tag,
                float dt, const std::function<bool()>& last);
    // The reply to the screen's own last step: a failure asks it again with
    // the chain's backoff, and is true when it is one to tell the member of.
    void LastAnswered() { m_lastAsk.ReplyTo(0, 0); }
    bool LastFailed(int32_t result) { return m_lastAsk.Failed(0, result); }
    // The last step's token fetch failed: the step is asked again with the
    // backoff (refused again, it fetches another); true when it is one to
    // tell the member of.
    bool LastTokenFailed() { return m_lastAsk.TokenFailed(0); }
    // The replies to the chain's requests and the token notices: a success
    // starts the next step, a refusal goes to TakeRefusal. Sets `handled`
    // for the data replies, as the screens always did.
    Reply TakeReply(CustomUI& screen, int32_t id, int32_t result, bool& handled);
    // The stock's candles on the next frame; the later steps wait for them.
    void Restart();
    // Restart, and the bond's candles wait for the next rebuild too.
    void RestartAll();
    // A rebuild of the bars is due: true once, when it is; the bond's
    // candles follow it.
    bool TakeRebuild();
    // Another bond chosen: its candles and the screen's last step follow.
    void ReloadBond();

    float Countdown(Step step) const { return m_steps.Countdown(step); }
    void Arm(Step step, float delay = RequestChain::kSoon) { m_steps.Arm(step, delay); }
    void Stop(Step step) { m_steps.Stop(step); }

    // A reply's result: 401 renews the data token (asks a new one when
    // `requestToken`, else drops the held one); other failures show, but
    // those of a step asked again after one the member was told of.
    void TakeRefusal(CustomUI& screen, int32_t result, bool requestToken) const;
    // Subscribes the bond's quote in the bond pool when none is held yet;
    // true when it just did.
    static bool SubscribeBond(const std::string& bondId, std::string& subscription, FeedHolder& feeds);
    // The bar scroller over `bars` bars with `visible` in view: at the
    // newest unless `keepPosition` and the held position still fits.
    static void FitScroller(VCScrollBar* scroller, int32_t bars, int32_t visible, bool keepPosition);

    bool rebuildPending { false };

private:
    RequestChain::Outcome Ask(Step step);

    // What the running Update asks for; null outside it.
    struct Asking {
        GameCenter* center { nullptr };
        const std::string* code { nullptr };
        const std::string* bondId { nullptr };
        const std::string* tag { nullptr };
        const std::function<bool()>* last { nullptr };
    };
    RequestChain m_steps;
    Asking m_asking;
    RequestChain m_lastAsk; // the screen's own request of the last step
    bool m_lastDue { false };
};
