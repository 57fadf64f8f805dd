#pragma once

#include "graphics/controls/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Keys of any value type handled as text, so a tool can list, add and
// evaluate them without knowing the type. Times are in the owner's unit.
class BaseKeyFrameSet {
public:
    virtual ~BaseKeyFrameSet() = default;

    // Same interpolation and keys, cursor at the first key.
    virtual std::unique_ptr<BaseKeyFrameSet> Clone() const = 0;
    virtual void Clear() = 0;
    virtual void AddKeyText(const std::string& text, float time) = 0;
    // Removes the first key at exactly `time`; false when there is none.
    virtual bool RemoveKey(float time) = 0;
    virtual std::string ValueText(float time) = 0;
    // Key `index`'s value as text and its time; outside the keys an empty
    // text and time 0.
    virtual std::string KeyText(int32_t index, float& time) const = 0;
    virtual int32_t KeyCount() const = 0;
    // The last key's time, 0 without keys.
    virtual float LastTime() const = 0;
};

// The text form of a point: "x y", six significant digits each; a missing or
// unreadable number reads as 0.
std::string KeyValueText(const Vector2<float>& value);
Vector2<float> KeyValueFromText(const std::string& text);

// Values keyed by time, kept sorted, evaluated as a step, a straight line or
// a uniform Catmull-Rom curve through the keys.
template<typename T>
class KeyFrameSet : public BaseKeyFrameSet {
public:
    enum : int32_t { Step = 0, Linear = 1, Cubic = 2 }; // any other value is cubic too

    struct Key {
        float Time { 0 };
        T Value {};
    };

    // A key at a time already present replaces its value.
    void AddKey(float time, const T& value)
    {
        size_t i = 0;
        for (; i < Keys.size(); ++i) {
            if (Keys[i].Time == time) {
                Keys[i].Value = value;
                return;
            }
            if (Keys[i].Time > time)
                break;
        }
        Keys.insert(Keys.begin() + std::ptrdiff_t(i), Key { time, value });
        Cursor = 0;
    }

    T ValueAt(float t)
    {
        if (Keys.empty())
            return T {};
        if (!(t < Keys.back().Time))
            return Keys.back().Value;
        // Evaluations at growing times start from where the last one ended.
        size_t k = Cursor < Keys.size() ? Cursor : 0;
        if (t < Keys[k].Time)
            k = 0;
        while (t > Keys[k].Time && k + 1 < Keys.size())
            ++k;
        Cursor = k;
        if (k == 0)
            return Keys[0].Value;
        const size_t r = k - 1;
        Cursor = r;
        if (Interpolation == Step)
            return Keys[r].Value;
        // Times are strictly increasing, so the span is above 0.
        const float u = (t - Keys[r].Time) / (Keys[k].Time - Keys[r].Time);
        const T& R = Keys[r].Value;
        const T& K = Keys[k].Value;
        if (Interpolation == Linear)
            return R + (K - R) * u;
        const T& Q = Keys[r == 0 ? r : r - 1].Value;
        const T& S = Keys[k + 1 < Keys.size() ? k + 1 : k].Value;
        const float wQ = ((-0.5f * u + 1.0f) * u - 0.5f) * u;
        const float wR = (1.5f * u - 2.5f) * u * u + 1.0f;
        const float wK = ((-1.5f * u + 2.0f) * u + 0.5f) * u;
        const float wS = (0.5f * u - 0.5f) * u * u;
        return Q * wQ + R * wR + K * wK + S * wS;
    }

    std::unique_ptr<BaseKeyFrameSet> Clone() const override
    {
        auto copy = std::make_unique<KeyFrameSet<T>>();
        copy->Interpolation = Interpolation;
        copy->Keys = Keys;
        return copy;
    }
    void Clear() override
    {
        Keys.clear();
        Cursor = 0;
    }
    void AddKeyText(const std::string& text, float time) override { AddKey(time, KeyValueFromText(text)); }
    bool RemoveKey(float time) override
    {
        for (size_t i = 0; i < Keys.size(); ++i) {
            if (Keys[i].Time == time) {
                Keys.erase(Keys.begin() + std::ptrdiff_t(i));
                Cursor = 0;
                return true;
            }
        }
        return false;
    }
    std::string ValueText(float time) override { return KeyValueText(ValueAt(time)); }
    std::string KeyText(int32_t index, float& time) const override
    {
        if (index < 0 || size_t(index) >= Keys.size()) {
            time = 0;
            return std::string();
        }
        time = Keys[size_t(index)].Time;
        return KeyValueText(Keys[size_t(index)].Value);
    }
    int32_t KeyCount() const override { return int32_t(Keys.size()); }
    float LastTime() const override { return Keys.empty() ? 0.0f : Keys.back().Time; }

    int32_t Interpolation { Linear };
    std::vector<Key> Keys; // ascending Time, no two alike
    size_t Cursor { 0 }; // index into Keys
};
