/*
 * Checks how the changed tiles of a window are turned into boxes to redraw, and how a tile's hash
 * depends on the shapes added to it. The first test runs a table of windows through DamageTiles
 * and DamageBoxes, comparing the result with exact boxes or, where none are listed, with general
 * rules. The second fills several DamageTiles with the same shapes in different orders and
 * compares their hashes.
 */
#include "graphics/display/FrameDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t S = DamageTiles::kSide;

// A window width x height with the tiles (column, row) changed.
struct Changed {
    DamageTiles tiles;
    std::vector<bool> flags;

    Changed(int32_t width, int32_t height, const std::vector<std::pair<int32_t, int32_t>>& cells)
    {
        // Begin comes first because the size of flags is taken from the tile grid. Flags run row
        // by row: in a grid 4 columns wide, tile (3, 2) is entry 2 * 4 + 3 = 11.
        tiles.Begin(width, height);
        flags.assign(size_t(tiles.Columns()) * size_t(tiles.Rows()), false);
        for (const auto& [c, r] : cells)
            flags[size_t(r) * size_t(tiles.Columns()) + size_t(c)] = true;
    }
};

bool Inside(const DamageBox& inner, const DamageBox& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Meet(const DamageBox& a, const DamageBox& b)
{
    // The comparisons are strict, so boxes that merely touch do not meet: a right edge of 64
    // against a left edge of 64 gives 64 < 64, which is false.
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

TEST(DamageBoxesTest, ChangedTilesBecomeFewDisjointBoxesThatCoverThem)
{
    struct Case {
        std::string name;
        int32_t width, height;
        std::vector<std::pair<int32_t, int32_t>> cells;
        std::vector<DamageBox> expected; // empty with `cells` set: only the rules below
        size_t most;
    };
    const std::vector<Case> cases {
        { "nothing changed", 256, 256, {}, {}, 6 },
        { "one tile", 256, 256, { { 2, 1 } }, { { 2 * S, S, 3 * S, 2 * S } }, 6 },
        // A row's changed tiles go out as one span.
        { "one row, far apart", 256, 256, { { 0, 3 }, { 7, 3 } }, { { 0, 3 * S, 8 * S, 4 * S } }, 6 },
        { "a column", 256, 256, { { 4, 2 }, { 4, 3 }, { 4, 4 } }, { { 4 * S, 2 * S, 5 * S, 5 * S } }, 6 },
        { "rows apart", 256, 256, { { 1, 0 }, { 1, 5 } }, { { S, 0, 2 * S, S }, { S, 5 * S, 2 * S, 6 * S } }, 6 },
        // The last column and row stop at the window's edge.
        { "the window's corner", 100, 70, { { 3, 2 } }, { { 3 * S, 2 * S, 100, 70 } }, 6 },
        { "every other row, at most three", 512, 512,
          { { 0, 0 }, { 9, 2 }, { 3, 4 }, { 15, 6 }, { 5, 8 }, { 12, 10 }, { 1, 12 }, { 8, 14 } }, {}, 3 },
        { "a chequer, at most one", 256, 256, { { 0, 0 }, { 2, 2 }, { 4, 4 }, { 6, 6 }, { 1, 7 } }, {}, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Changed changed(c.width, c.height, c.cells);
        const std::vector<DamageBox> boxes = DamageBoxes(changed.tiles, changed.flags, c.most);
        // A case without cells also takes this branch, so "nothing changed" demands an empty list
        // instead of falling through to the rules.
        if (!c.expected.empty() || c.cells.empty()) {
            EXPECT_EQ(boxes, c.expected);
            continue;
        }
        // Under a tight limit a box may also cover unchanged tiles, so the exact shape is left
        // open and just the count, disjointness and coverage are checked.
        EXPECT_LE(boxes.size(), c.most);
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Meet(boxes[i], boxes[j])) << "boxes " << i << " and " << j << " share pixels";
        for (const auto& [col, row] : c.cells) {
            const DamageBox tile = changed.tiles.TileBox(col, row);
            // One box has to hold the tile whole; a tile split between two boxes would fail.
            bool covered = false;
            for (const DamageBox& b : boxes)
                covered = covered || Inside(tile, b);
            EXPECT_TRUE(covered) << "tile " << col << "," << row;
        }
    }
}

TEST(DamageBoxesTest, ATilesHashFollowsWhatLandsOnItInOrder)
{
    DamageTiles a, b, c;
    for (DamageTiles* t : { &a, &b, &c })
        t->Begin(100, 40);
    a.Add(1, { 0, 0, 40, 10 });
    // This shape spans x 34 to 38, inside the second tile of the top row, while shape 1 reaches
    // from the first tile into the second. The second tile alone receives both.
    a.Add(2, { 34, 0, 38, 5 });
    b.Add(1, { 0, 0, 40, 10 });
    b.Add(2, { 34, 0, 38, 5 });
    EXPECT_EQ(a.Hashes(), b.Hashes());
    // The same two shapes the other way round blend the other way round.
    c.Add(2, { 34, 0, 38, 5 });
    c.Add(1, { 0, 0, 40, 10 });
    // The indexing below depends on this size. With 4 columns, entry 1 is the second tile of the
    // top row and entry 4 starts the second row.
    ASSERT_EQ(c.Hashes().size(), size_t(4 * 2));
    EXPECT_EQ(c.Hashes()[0], a.Hashes()[0]); // only shape 1 there
    EXPECT_NE(c.Hashes()[1], a.Hashes()[1]);
    EXPECT_EQ(c.Hashes()[4], a.Hashes()[4]); // the second row: nothing landed
    // Outside the window: nothing.
    DamageTiles d;
    d.Begin(100, 40);
    // Right and bottom edges are exclusive: this box starts exactly where the window ends, and the
    // next one ends exactly where it starts.
    d.Add(7, { 100, 0, 200, 40 });
    d.Add(7, { -50, -50, 0, 0 });
    DamageTiles empty;
    empty.Begin(100, 40);
    EXPECT_EQ(d.Hashes(), empty.Hashes());
}
