#pragma once

#include <vector>

// The three pies of the institutional summary: pie 0 the investment trusts,
// pie 1 the foreign investors, pie 2 the dealers. Each pie shows its own
// part where it would lie in one shared pie starting at 180 degrees, and the
// rest of its circle; outlines are (x, y) pairs in the unit square from
// BuildSectorPolygon, drawn as triangle fans.
struct ChipsPieOutlines {
    float shares[3] {};
    std::vector<float> part[3];
    std::vector<float> rest[3];
    // All three sums 0: only the rest pictures are drawn.
    bool Empty() const { return shares[0] == 0 && shares[1] == 0 && shares[2] == 0; }
};

ChipsPieOutlines BuildChipsPieOutlines(double investmentTrust, double foreign, double dealer);
