#include "screens/chips/ChipsPies.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectOutline(const std::vector<float>& got, const std::vector<float>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4) << what << " coordinate " << i;
}

} // namespace

TEST(ChipsPies, PartsLieWhereTheyWouldInOneSharedPie)
{
    // Trust a quarter from 180 (bottom middle) to 270 (left middle), foreign
    // a quarter on to the top, dealers (sold: the sign does not count) the
    // half from the top round to the bottom.
    ChipsPieOutlines pies = BuildChipsPieOutlines(1000, -1000, -2000);
    EXPECT_FLOAT_EQ(pies.shares[0], 0.25f);
    EXPECT_FLOAT_EQ(pies.shares[2], 0.5f);
    ExpectOutline(pies.part[0], { 0.5f, 0.5f, 0.5f, 1, 0, 1, 0, 0.5f }, "trust");
    ExpectOutline(pies.part[1], { 0.5f, 0.5f, 0, 0.5f, 0, 0, 0.5f, 0 }, "foreign");
    ExpectOutline(pies.part[2], { 0.5f, 0.5f, 0.5f, 0, 1, 0, 1, 1, 0.5f, 1 }, "dealer");
    // The rest of pie 0 runs from 270 round to 180.
    ExpectOutline(pies.rest[0], { 0.5f, 0.5f, 0, 0.5f, 0, 0, 1, 0, 1, 1, 0.5f, 1 }, "trust rest");
}

TEST(ChipsPies, OddSharesMeetTheEdgeAtTheTangent)
{
    // Trust 1/12 of the circle (30 degrees) from 180: the ray at 210 meets
    // the bottom edge at x = 0.5 - 0.5 tan 30.
    ChipsPieOutlines pies = BuildChipsPieOutlines(1, 11, 0);
    const float x = 0.5f - 0.5f * std::tan(30.0f * float(M_PI) / 180.0f);
    ExpectOutline(pies.part[0], { 0.5f, 0.5f, 0.5f, 1, x, 1 }, "trust");
    EXPECT_TRUE(pies.part[2].empty());
    EXPECT_FALSE(pies.rest[2].empty());
}

TEST(ChipsPies, AllZeroShowsOnlyTheRest)
{
    ChipsPieOutlines pies = BuildChipsPieOutlines(0, 0, 0);
    EXPECT_TRUE(pies.Empty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(pies.part[k].empty());
        // A whole circle: the centre, the start point, four corners, the start again.
        EXPECT_EQ(pies.rest[k].size(), 14u);
    }
}
