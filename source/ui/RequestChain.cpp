#include "ui/RequestChain.h"

#include <algorithm>

void RequestChain::SetSteps(std::vector<Step> steps)
{
    m_steps = std::move(steps);
    m_timers.assign(m_steps.size(), 0.0f);
    m_awaiting = kNone;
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
    m_awaiting = kNone;
}

void RequestChain::Stop(size_t step)
{
    if (step < m_timers.size())
        m_timers[step] = 0;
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
        if (outcome == Outcome::Asked)
            m_awaiting = i;
        else if (outcome == Outcome::Ready && i + 1 < m_steps.size())
            m_timers[i + 1] = std::max(seconds, kSoon);
    }
}

size_t RequestChain::Reply(int32_t message, int32_t result)
{
    const size_t step = StepOf(message);
    if (step == kNone)
        return kNone;
    if (m_awaiting == step)
        m_awaiting = kNone;
    if (result == 0 && step + 1 < m_steps.size())
        Arm(step + 1);
    return step;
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
