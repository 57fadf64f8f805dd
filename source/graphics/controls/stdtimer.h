#pragma once

#include <cstdint>

struct DamageBox;

// Frame-driven clocks: nothing happens on its own; the owner calls Update
// once per frame.
namespace stdtimer {

// Millisecond source of every clock; GetTickMs unless a test installs its own.
using TickSource = uint64_t (*)();
void SetTickSource(TickSource source);
uint32_t TickMs();

class Timer {
public:
    virtual ~Timer() = default;
    // One tick.
    virtual void Update();
    void Tick();

    uint32_t LastTick { 0 };
    float Rate { 0 }; // ticks per second of the last tick
    float Delta { 0 }; // seconds of the last tick
};

class Clock : public Timer {
public:
    // Mode: a repeating clock steps once per period until Step says stop;
    // any other value steps once and stops.
    enum Modes : int32_t { ONE_SHOT = 0, REPEATING = 1 };

    void Update() override;
    // Update for a clock whose steps change nothing outside `box` (window
    // pixels): its next step draws only there.
    void UpdateWithin(const DamageBox& box);
    virtual void Start() = 0;
    virtual void Reset() = 0;
    // Running again without counting the paused time.
    virtual void Resume();
    virtual void Pause();
    // True to keep running.
    virtual bool Step() = 0;

    int32_t Mode { ONE_SHOT };
    float Period { 0 }; // seconds
    float Elapsed { 0 };
    bool Ended { false };
    bool Running { false };

protected:
    // Elapsed 0, not ended, running, one tick.
    void Restart();
    // Elapsed 0, not ended, not running.
    void Stop();

private:
    // One tick of the time and the steps it makes.
    void Advance();
};

template<typename T>
class Counter : public Clock {
public:
    void Start() override
    {
        Value = From;
        Restart();
    }
    void Reset() override
    {
        Stop();
        Value = From;
    }
    bool Step() override
    {
        if (From < To) {
            Value += StepSize;
            if (Value <= To)
                return true;
        } else {
            Value -= StepSize;
            if (Value >= To)
                return true;
        }
        if (Loop) {
            Value = From;
            return true;
        }
        Value = To;
        return false;
    }

    T Value {};
    T From {};
    T To {};
    T StepSize {};
    bool Loop { false };
};

// A clock over one value that starts and resets to Initial.
template<typename T>
class ValueClock : public Clock {
public:
    void Start() override
    {
        Value = Initial;
        Restart();
    }
    void Reset() override
    {
        Stop();
        Value = Initial;
    }

    T Value {};
    T Initial {};
};

template<typename T>
class FlipFlop : public ValueClock<T> {
public:
    bool Step() override
    {
        this->Value = this->Value == Other ? this->Initial : Other;
        return true;
    }

    T Other {};
};

template<typename T>
class SingleShot : public ValueClock<T> {
public:
    bool Step() override
    {
        this->Value = Final;
        return false;
    }

    T Final {};
};

} // namespace stdtimer
