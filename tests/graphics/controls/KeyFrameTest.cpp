/*
 * Checks key frame interpolation and key storage with two-component float values. Make builds a
 * set through AddKey, ValueAt samples it, and the last test reaches the same keys through the text
 * calls of BaseKeyFrameSet. Expected values are worked out by hand, or compared with an earlier
 * pass over the same set.
 */
#include "graphics/controls/KeyFrameSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using PointSet = KeyFrameSet<Vector2<float>>;

namespace {

// Keys go in one by one in the order listed; a time listed twice would keep the later value, as
// AddKey replaces.
PointSet Make(int32_t interpolation, std::initializer_list<std::pair<float, Vector2<float>>> keys)
{
    PointSet set;
    set.Interpolation = interpolation;
    for (const auto& [time, value] : keys)
        set.AddKey(time, value);
    return set;
}

} // namespace

TEST(KeyFrameTest, InterpolationTable)
{
    PointSet linear = Make(PointSet::Linear, { { 0, { 0, 0 } }, { 1, { 10, 20 } } });
    PointSet step = Make(PointSet::Step, { { 0, { 1, 1 } }, { 2, { 3, 3 } }, { 4, { 5, 5 } } });
    // Keys on the line y = 2x at even times: Catmull-Rom stays on it.
    PointSet cubic = Make(PointSet::Cubic, { { 0, { 0, 0 } }, { 1, { 1, 2 } }, { 2, { 2, 4 } }, { 3, { 3, 6 } } });
    PointSet other = cubic;
    other.Interpolation = 7; // any other value is cubic too
    struct Case {
        PointSet* set;
        float t;
        Vector2<float> value;
    } cases[] = {
        { &linear, 0.5f, { 5, 10 } },
        { &linear, -1, { 0, 0 } },
        { &linear, 7, { 10, 20 } },
        { &linear, 0.25f, { 2.5f, 5 } },
        { &step, 1.9f, { 1, 1 } },
        { &step, 2.5f, { 3, 3 } },
        { &step, 4, { 5, 5 } },
        { &step, -3, { 1, 1 } },
        // Middle span: uniform along the line.
        { &cubic, 1.5f, { 1.5f, 3 } },
        // First span: the first key stands in for the one before it, so the
        // weights -1/16, 9/16, 9/16, -1/16 fall on keys 0, 0, 1, 2.
        { &cubic, 0.5f, { 0.4375f, 0.875f } },
        { &cubic, 2.5f, { 2.5625f, 5.125f } },
        { &cubic, 3, { 3, 6 } },
        { &other, 1.5f, { 1.5f, 3 } },
    };
    // Times outside the keys are held at the nearest end. In the last cubic span the last key also
    // serves as the one after it: at 2.5 the x is (-1 x 1 + 9 x 2 + 9 x 3 - 1 x 3) / 16 = 2.5625.
    for (const Case& c : cases) {
        const Vector2<float> v = c.set->ValueAt(c.t);
        EXPECT_NEAR(v.x, c.value.x, 1e-5f) << c.t;
        EXPECT_NEAR(v.y, c.value.y, 1e-5f) << c.t;
    }
    // Steps of 0.125 are exact in a float, so the loop does reach the last key at 3.
    for (float t = 0; t <= 3; t += 0.125f) {
        const Vector2<float> v = cubic.ValueAt(t);
        EXPECT_NEAR(v.y, 2 * v.x, 1e-5f) << t;
    }
}

TEST(KeyFrameTest, OrderOfEvaluationDoesNotMatter)
{
    PointSet set = Make(PointSet::Cubic, { { 0, { 0, 1 } }, { 0.5f, { 4, -2 } }, { 2, { 1, 7 } }, { 3, { 9, 9 } },
                                           { 5, { -3, 0 } } });
    std::vector<float> times;
    // Covers -1 to 6 in quarters, so both ends beyond the keys at 0 and 5 are sampled.
    for (int i = -4; i <= 24; ++i)
        times.push_back(float(i) * 0.25f);
    std::vector<Vector2<float>> ascending;
    for (float t : times)
        ascending.push_back(set.ValueAt(t));
    std::vector<size_t> order(times.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // Compared with no tolerance: anything a set remembers between calls must not alter a result
    // by even one bit.
    for (size_t i : order)
        EXPECT_EQ(set.ValueAt(times[i]), ascending[i]) << times[i];
}

TEST(KeyFrameTest, KeysStaySortedAndTheTextInterfaceWorks)
{
    PointSet set;
    set.AddKey(2, { 2, 2 });
    set.AddKey(0, { 0, 0 });
    set.AddKey(1, { 1, 1 });
    set.AddKey(1, { 5, 5 }); // replaces
    ASSERT_EQ(set.KeyCount(), 3);
    EXPECT_EQ(set.Keys[1].Value, (Vector2<float> { 5, 5 }));
    EXPECT_EQ(set.LastTime(), 2);

    BaseKeyFrameSet& base = set;
    base.AddKeyText("3 abc", 3); // an unreadable number reads as 0
    base.AddKeyText("", 4);
    float time = -1;
    EXPECT_EQ(base.KeyText(3, time), "3 0");
    EXPECT_EQ(time, 3);
    EXPECT_EQ(base.KeyText(4, time), "0 0");
    EXPECT_EQ(base.KeyText(5, time), "");
    EXPECT_EQ(base.KeyText(-1, time), "");
    // The previous lookup left 4 here, so an index outside the keys resets the time as well as
    // returning empty text.
    EXPECT_EQ(time, 0);

    // Removal goes by time, not by index, and a time between two keys removes nothing.
    EXPECT_FALSE(base.RemoveKey(0.5f));
    EXPECT_EQ(base.KeyCount(), 5);
    EXPECT_TRUE(base.RemoveKey(4));
    EXPECT_EQ(base.LastTime(), 3);

    std::unique_ptr<BaseKeyFrameSet> copy = base.Clone();
    base.Clear();
    EXPECT_EQ(base.KeyCount(), 0);
    EXPECT_EQ(base.LastTime(), 0);
    EXPECT_EQ(base.ValueText(1), "0 0"); // no keys
    EXPECT_EQ(copy->KeyCount(), 4);
    // The copy was taken before Clear and keeps its own keys. Halfway from (0, 0) to (5, 5) is
    // 2.5, which also shows that a new set is linear: cubic would give 2.6875 and step 0.
    EXPECT_EQ(copy->ValueText(0.5f), "2.5 2.5");

    PointSet one;
    one.AddKeyText("1.5 2", 0);
    EXPECT_EQ(one.ValueText(0), "1.5 2");
    EXPECT_EQ(one.ValueText(-7), "1.5 2");
    // Text output keeps six significant digits, so a value passed through it may lose precision.
    one.AddKeyText("0.333333333 -1e+07", 1);
    EXPECT_EQ(one.ValueText(1), "0.333333 -1e+07");
}
