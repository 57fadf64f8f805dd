#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The requests a screen sends one after another, as a table of steps: each
// step names what it asks, the reply it then waits for and the step that
// follows it; a good reply starts that step on the next Update, a failed one
// ends the chain. Requests go out from Update only (never from a reply
// handler), so a step is started by arming its countdown: kSoon fires on the
// next Update, a longer delay after that many seconds. Update takes the armed
// steps in table order, which is therefore the order of one frame's requests.
// Main thread only.
class RequestChain {
public:
    static constexpr float kSoon = 0.001f;
    static constexpr size_t kNone = size_t(-1);
    // A step's `next` when it is the one after it in the table.
    static constexpr size_t kFollowing = size_t(-2);
    // The backoff screens ask a failed reply again with: after 2 s, then 4,
    // 8 ... at most every 60 s.
    static constexpr float kRetryFirst = 2;
    static constexpr float kRetryMost = 60;
    // The result of a refused token: the screen asks for a fresh one, which
    // starts the step again, so the chain does not ask it again itself.
    static constexpr int32_t kRefusedResult = 401;
    // A step whose token was refused, where the screen asks no fresh token
    // itself, is asked again this long after: the next request of any screen
    // renews the token meanwhile.
    static constexpr float kRefusedRetry = 5;

    // What a step did when it fired.
    enum class Outcome {
        Asked, // a request went out: the step waits for its reply
        Ready, // its data is loaded already: the next step follows in this Update
               // (when it comes later in the table, else in the next one)
        Ended, // nothing more to ask: the chain stops here
    };
    struct Step {
        int32_t reply { 0 }; // the message that answers the step; 0: none
        std::function<Outcome()> ask;
        size_t next { kFollowing }; // kNone: the chain's last step
        float afterReply { kSoon }; // the wait for `next` after a good reply
    };

    RequestChain() = default;
    explicit RequestChain(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_timers(m_steps.size(), 0.0f), m_waiting(m_steps.size(), false)
    {
    }

    void SetSteps(std::vector<Step> steps);
    // A failed reply (but a refused token) arms its step again after
    // `first` seconds, twice as long after each further failure in a row, at
    // most `most`; a good reply or a Stop starts the count again. Off (0)
    // unless set.
    void RetryFailures(float first = kRetryFirst, float most = kRetryMost);
    // Drops whatever runs and arms step `from` to fire after `delay` seconds.
    void Start(size_t from = 0, float delay = kSoon);
    // Arms one step beside whatever else is armed (a branch or a retry).
    void Arm(size_t step, float delay = kSoon);
    void Stop();
    void Stop(size_t step);

    // Counts the armed steps down and fires the due ones in table order; a
    // step that finds its data loaded arms its next one with `seconds` (at
    // least kSoon), so that one fires in this same call when the table has
    // it later, else in the next call. A step may arm steps as it fires.
    void Update(float seconds);
    // A reply for the chain: the index of the step it answers (kNone when no
    // step names `message`). A good result (0) arms the step's next one, unless
    // it was the last; any other result ends the wait for it.
    size_t Reply(int32_t message, int32_t result);
    // The same for a step a screen tells apart itself (two steps answered by
    // one message with different extras).
    void ReplyTo(size_t step, int32_t result);

    bool Armed(size_t step) const { return step < m_timers.size() && m_timers[step] > 0; }
    bool AnyArmed() const;
    float Countdown(size_t step) const { return step < m_timers.size() ? m_timers[step] : 0.0f; }
    // The step whose reply the chain waits for, kNone when none.
    size_t Awaiting() const { return m_awaiting; }
    // Whether `step` asked and its reply has not come, whatever was asked
    // after it (steps armed beside each other wait together).
    bool Waiting(size_t step) const { return step < m_waiting.size() && m_waiting[step]; }
    // Failed replies in a row since the last good one: 1 on the first, the
    // one a screen tells the member of.
    int32_t FailuresInRow() const { return m_failures; }
    // A refused reply of `step` (an expired token): the step waits no more
    // and is not asked again here; the fresh token starts it.
    void Refused(size_t step) { ReplyTo(step, kRefusedResult); }
    // The same, and `step` asked again after kRefusedRetry.
    void RefusedAskAgain(size_t step)
    {
        Refused(step);
        Arm(step, kRefusedRetry);
    }
    // A failed reply of `step` (ReplyTo with `result`): true when it is one
    // to tell the member of, as TellsFailure; a late failure of a request
    // no longer awaited only while no failure of the row was told.
    bool Failed(size_t step, int32_t result)
    {
        const bool awaited = Waiting(step);
        ReplyTo(step, result);
        return awaited ? TellsFailure() : m_failures == 0;
    }
    // A failed token fetch: one more failure in the row, so true for the
    // first of an outage only (the one to tell the member of, as
    // TellsFailure). `step`, the step whose refused request fetched the
    // token, is asked again with the backoff when the chain retries
    // failures, and refused again it fetches another token; a notice while
    // `step` waits for nothing (a second notice of the fetch, or another
    // screen's) is not counted. kNone where the token's owner fetches it
    // again itself (the data center, its own).
    bool TokenFailed(size_t step = kNone);
    // Whether a failed reply is one to tell the member of: not when the
    // chain asks again after a failure the member has heard of already.
    // Asked after the failure went to Reply or ReplyTo.
    bool TellsFailure() const { return m_failures <= 1; }
    size_t StepOf(int32_t message) const;
    size_t Size() const { return m_steps.size(); }

private:
    size_t NextOf(size_t step) const;
    // Arms `step` after the backoff of the failures in the row, when on.
    void ArmRetry(size_t step);

    std::vector<Step> m_steps;
    std::vector<float> m_timers;
    std::vector<bool> m_waiting;
    size_t m_awaiting { kNone };
    float m_retryFirst { 0 };
    float m_retryMost { 0 };
    int32_t m_failures { 0 };
};
