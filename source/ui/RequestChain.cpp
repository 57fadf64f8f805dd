#include "ui/RequestChain.h"

#include <algorithm>

void RequestChain::SetSteps(std::vector<Step> steps)
{
    m_steps = std::move(steps);
    m_timers.assign(m_steps.size(), 0.0f);
    m_waiting.assign(m_steps.size(), false);
    m_awaiting = kNone;
}

void RequestChain::RetryFailures(float first, float most)
{
    m_retryFirst = first;
    m_retryMost = std::max(first, most);
}

void RequestChain::Start(size_t from, float delay)
{
    Stop();
    Arm(from, delay);
}

void RequestChain::Arm(size_t step, float delay)
{
    if (step < m_timers.size())
        m_timers[step] = std::max(delay, kSoon);
}

void RequestChain::Stop()
{
    std::fill(m_timers.begin(), m_timers.end(), 0.0f);
    std::fill(m_waiting.begin(), m_waiting.end(), false);
    m_awaiting = kNone;
    m_failures = 0;
}

void RequestChain::Stop(size_t step)
{
    if (step < m_timers.size()) {
        m_timers[step] = 0;
        m_waiting[step] = false;
    }
    if (m_awaiting == step)
        m_awaiting = kNone;
}

void RequestChain::Update(float seconds)
{
    for (size_t i = 0; i < m_steps.size(); ++i) {
        float& timer = m_timers[i];
        if (!(timer > 0))
            continue;
        timer -= seconds;
        if (timer > 0)
            continue;
        timer = 0;
        const Outcome outcome = m_steps[i].ask ? m_steps[i].ask() : Outcome::Ended;
        const size_t next = NextOf(i);
        m_waiting[i] = outcome == Outcome::Asked;
        if (outcome == Outcome::Asked)
            m_awaiting = i;
        else if (outcome == Outcome::Ready && next != kNone)
            // Counted down by this same `seconds` when its turn comes in
            // this loop; an Update shorter than kSoon leaves it for the next.
            m_timers[next] = std::max(seconds, kSoon);
    }
}

size_t RequestChain::Reply(int32_t message, int32_t result)
{
    const size_t step = StepOf(message);
    if (step != kNone)
        ReplyTo(step, result);
    return step;
}

void RequestChain::ReplyTo(size_t step, int32_t result)
{
    if (step >= m_steps.size())
        return;
    const bool awaited = m_waiting[step];
    m_waiting[step] = false;
    if (m_awaiting == step)
        m_awaiting = kNone;
    if (result == 0) {
        m_failures = 0;
        Arm(NextOf(step), m_steps[step].afterReply);
        return;
    }
    // A late failure of a step no longer awaited (stopped, or answered
    // already) asks nothing again, nor a refused token.
    if (!awaited || result == kRefusedResult)
        return;
    ++m_failures;
    ArmRetry(step);
}

bool RequestChain::TokenFailed(size_t step)
{
    if (step < m_steps.size()) {
        // Another notice of the same fetch (or one the step never asked):
        // the step was told of and armed already.
        if (!m_waiting[step])
            return false;
        m_waiting[step] = false;
        if (m_awaiting == step)
            m_awaiting = kNone;
        ++m_failures;
        ArmRetry(step);
        return TellsFailure();
    }
    ++m_failures;
    return TellsFailure();
}

void RequestChain::ArmRetry(size_t step)
{
    if (!(m_retryFirst > 0))
        return;
    float wait = m_retryFirst;
    for (int32_t i = 1; i < m_failures && wait < m_retryMost; ++i)
        wait *= 2;
    Arm(step, std::min(wait, m_retryMost));
}

size_t RequestChain::NextOf(size_t step) const
{
    const size_t next = m_steps[step].next == kFollowing ? step + 1 : m_steps[step].next;
    return next < m_steps.size() ? next : kNone;
}

bool RequestChain::AnyArmed() const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [](float t) { return t > 0; });
}

size_t RequestChain::StepOf(int32_t message) const
{
    if (message == 0)
        return kNone;
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (m_steps[i].reply == message)
            return i;
    return kNone;
}
