#include "ui/RequestChain.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr int32_t kReplyA = 10, kReplyB = 20, kReplyC = 30;

// Runs a script against a three-step chain A, B, C and writes which step
// fired in which Update ("2:B" is step B in the second Update). The script is
// a list of words: "start", "start@1" (from step 1), "delay0.5" (start after
// half a second), "tick" (an Update of 1/60 s), "tick0.3",
// "reply20" (a good reply to B), "reply20!" (a failed one), "stop". Steps
// named in `loaded` find their data already there.
struct ChainRun {
    std::string log;
    size_t awaiting { RequestChain::kNone };
    bool armed { false };
};

ChainRun Play(const std::string& script, const std::string& loaded)
{
    ChainRun run;
    int32_t tick = 0;
    auto step = [&](char name, bool last) {
        return [&run, &tick, &loaded, name, last] {
            run.log += (run.log.empty() ? "" : " ") + std::to_string(tick) + ":" + name;
            if (loaded.find(name) != std::string::npos)
                return last ? RequestChain::Outcome::Ended : RequestChain::Outcome::Ready;
            return RequestChain::Outcome::Asked;
        };
    };
    RequestChain chain({ { kReplyA, step('A', false) }, { kReplyB, step('B', false) }, { kReplyC, step('C', true) } });
    std::istringstream words(script);
    for (std::string w; words >> w;) {
        if (w == "start")
            chain.Start();
        else if (w == "start@1")
            chain.Start(1);
        else if (w.rfind("delay", 0) == 0)
            chain.Start(0, std::stof(w.substr(5)));
        else if (w == "stop")
            chain.Stop();
        else if (w.rfind("tick", 0) == 0) {
            ++tick;
            chain.Update(w.size() > 4 ? std::stof(w.substr(4)) : 1.0f / 60);
        } else if (w.rfind("reply", 0) == 0) {
            const bool failed = w.back() == '!';
            const size_t stepIndex = chain.Reply(std::stoi(w.substr(5)), failed ? 401 : 0);
            EXPECT_EQ(stepIndex == RequestChain::kNone, w.substr(5, 2) == "99") << w;
        } else {
            ADD_FAILURE() << "unknown word " << w;
        }
    }
    run.awaiting = chain.Awaiting();
    run.armed = chain.AnyArmed();
    return run;
}

TEST(RequestChain, StepsFollowTheirRepliesInTableOrder)
{
    constexpr size_t kNone = RequestChain::kNone;
    struct Case {
        const char* what;
        const char* script;
        const char* loaded;
        const char* log;
        size_t awaiting;
        bool armed;
    } cases[] = {
        { "each step waits for the reply of the one before", //
          "start tick tick reply10 tick tick reply20 tick reply30 tick", "", "1:A 3:B 5:C", kNone, false },
        { "nothing goes out before the first Update", "start", "", "", kNone, true },
        { "a loaded step lets the next one ask in the same Update", //
          "start tick reply10 tick", "B", "1:A 2:B 2:C", 2, false },
        { "every step loaded: the whole chain in one Update", "start tick", "ABC", "1:A 1:B 1:C", kNone, false },
        { "an Update shorter than the soonest delay leaves the step after a loaded one for the next", //
          "start tick0.0005 tick0.0005 tick0.0005", "A", "2:A 3:B", 1, false },
        { "a failed reply ends the chain", "start tick reply10 tick reply20! tick tick", "", "1:A 2:B", kNone, false },
        { "a reply no step names changes nothing", "start tick reply99 tick", "", "1:A", 0, false },
        { "a reply to a step not asked still starts the step after it", "reply20 tick", "", "1:C", 2, false },
        { "a restart drops the wait and asks the first step again", //
          "start tick reply10 start tick tick", "", "1:A 2:A", 0, false },
        { "a restart from a later step", "start@1 tick", "", "1:B", 1, false },
        { "a delayed start fires once its seconds ran out", "delay0.5 tick0.3 tick0.3 tick0.3", "", "2:A", 0, false },
        { "stop disarms and forgets the wait", "start tick reply10 stop tick", "", "1:A", kNone, false },
    };
    for (const Case& c : cases) {
        const ChainRun run = Play(c.script, c.loaded);
        EXPECT_EQ(run.log, c.log) << c.what;
        EXPECT_EQ(run.awaiting, c.awaiting) << c.what;
        EXPECT_EQ(run.armed, c.armed) << c.what;
    }
}

// A table in the order Update takes its steps, the chain running through it
// in another order: a loaded step's next one asks in the same Update only
// when the table has it later; a step may wait longer after its reply.
TEST(RequestChain, NextStepsRunInTheTablesFrameOrder)
{
    using Outcome = RequestChain::Outcome;
    std::string log;
    int32_t tick = 0;
    bool loaded = true;
    auto step = [&](char name, Outcome ready) {
        return [&log, &tick, &loaded, name, ready] {
            log += (log.empty() ? "" : " ") + std::to_string(tick) + ":" + name;
            return loaded ? ready : Outcome::Asked;
        };
    };
    // Chain order A, B, C, D; table order A, C, B, D.
    RequestChain chain({ { kReplyA, step('A', Outcome::Ready), 2 },
                         { kReplyC, step('C', Outcome::Ready), 3, 0.5f },
                         { kReplyB, step('B', Outcome::Ready), 1 },
                         { 40, step('D', Outcome::Ended), RequestChain::kNone } });
    auto run = [&](float seconds) {
        ++tick;
        chain.Update(seconds);
    };
    chain.Start();
    for (int i = 0; i < 3; ++i)
        run(0.016f);
    EXPECT_EQ(log, "1:A 1:B 2:C 2:D");

    // Asked one by one: C's reply starts D half a second later.
    log.clear();
    tick = 0;
    loaded = false;
    chain.Start();
    run(0.016f);
    chain.Reply(kReplyA, 0);
    run(0.016f);
    chain.Reply(kReplyB, 0);
    run(0.016f);
    EXPECT_EQ(chain.Awaiting(), 1u);
    chain.ReplyTo(1, 0);
    EXPECT_NEAR(chain.Countdown(3), 0.5f, 1e-6f);
    run(0.3f);
    run(0.3f);
    EXPECT_EQ(log, "1:A 2:B 3:C 5:D");
    EXPECT_EQ(chain.Reply(40, 0), 3u);
    EXPECT_FALSE(chain.AnyArmed()) << "the last step starts nothing";
}

} // namespace

// A chain told to retry asks a failed step again, each wait twice the one
// before up to the most; a good reply goes on and counts again from one, a
// late failure of a step no longer awaited asks nothing and is told only
// when no failure of the row was.
TEST(RequestChain, AFailedStepIsAskedAgainAfterAGrowingWait)
{
    using Outcome = RequestChain::Outcome;
    int32_t asks = 0;
    RequestChain chain({ { kReplyA, [&] { ++asks; return Outcome::Asked; } },
                         { kReplyB, [&] { ++asks; return Outcome::Asked; }, RequestChain::kNone } });
    chain.RetryFailures(2, 8);
    chain.Start();
    chain.Update(0.016f);
    for (float wait : { 2.0f, 4.0f, 8.0f, 8.0f }) {
        SCOPED_TRACE(wait);
        const int32_t before = asks;
        chain.Reply(kReplyA, 500);
        EXPECT_NEAR(chain.Countdown(0), wait, 1e-6f);
        chain.Update(wait - 0.01f);
        EXPECT_EQ(asks, before);
        chain.Update(0.02f);
        EXPECT_EQ(asks, before + 1);
        EXPECT_EQ(chain.Awaiting(), 0u);
    }
    EXPECT_EQ(chain.FailuresInRow(), 4);
    chain.Reply(kReplyA, 0);
    EXPECT_EQ(chain.FailuresInRow(), 0);
    chain.Update(0.016f);
    EXPECT_EQ(chain.Awaiting(), 1u);
    chain.Reply(kReplyB, 500);
    EXPECT_EQ(chain.FailuresInRow(), 1);
    EXPECT_NEAR(chain.Countdown(1), 2.0f, 1e-6f);
    // A second failure of the same request, no longer awaited: nothing more.
    chain.Reply(kReplyB, 500);
    EXPECT_EQ(chain.FailuresInRow(), 1);
    EXPECT_NEAR(chain.Countdown(1), 2.0f, 1e-6f);
    EXPECT_FALSE(chain.Armed(0));
    // Nor is it told again (a request asked twice, both failing); one late
    // after a good reply still is, the row's first.
    EXPECT_FALSE(chain.Failed(1, 500));
    chain.Update(2.01f);
    chain.Reply(kReplyB, 0);
    EXPECT_TRUE(chain.Failed(1, 500));
    EXPECT_EQ(chain.FailuresInRow(), 0);
}

// Steps armed beside each other wait together: a failure of either is asked
// again, not only of the one asked last; a step stopped before its failure
// came, or refused for its token, asks nothing again.
TEST(RequestChain, AFailedStepAskedBesideAnotherIsAskedAgainToo)
{
    using Outcome = RequestChain::Outcome;
    int32_t asksA = 0, asksB = 0;
    RequestChain chain({ { kReplyA, [&] { ++asksA; return Outcome::Asked; }, RequestChain::kNone },
                         { kReplyB, [&] { ++asksB; return Outcome::Asked; }, RequestChain::kNone } });
    chain.RetryFailures(2, 8);
    chain.Arm(0);
    chain.Arm(1);
    chain.Update(0.016f);
    ASSERT_EQ(asksA + asksB, 2);
    EXPECT_TRUE(chain.Waiting(0) && chain.Waiting(1));
    chain.Reply(kReplyA, 500);
    EXPECT_NEAR(chain.Countdown(0), 2.0f, 1e-6f);
    chain.Update(2.01f);
    EXPECT_EQ(asksA, 2);
    chain.Stop(1);
    chain.Reply(kReplyB, 500);
    EXPECT_FALSE(chain.Armed(1));
    // A refused token waits for the fresh one: not asked again, not counted.
    chain.Update(0.016f);
    chain.Arm(1);
    chain.Update(0.016f);
    chain.Reply(kReplyB, RequestChain::kRefusedResult);
    EXPECT_FALSE(chain.Armed(1));
    EXPECT_FALSE(chain.Waiting(1));
    EXPECT_EQ(chain.FailuresInRow(), 1);
}
