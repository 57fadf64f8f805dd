/*
 * Resizes packed 8-bit pixels by averaging the source area that each destination pixel covers. An
 * exact halving takes a short path over 2 x 2 blocks. Otherwise Spans works out, once per axis,
 * which source columns and rows each destination column and row covers and by how much, and the
 * main loop sums weighted source rows into an accumulator and divides by the covered area.
 */
#include "graphics/display/ResamplePixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One destination column or row: the source indices it touches and the
// covered fraction of each.
struct Span {
    // Parallel to weight: entry k of both describes one source column or row.
    std::vector<int> index;
    std::vector<double> weight;
};

// Going from 3 to 2 the factor is 1.5: the first span covers index 0 with weight 1 and index 1
// with 0.5, the second index 1 with 0.5 and index 2 with 1. When enlarging, a span may lie inside
// a single source pixel.
std::vector<Span> Spans(int sourceSize, int destSize)
{
    float factor = static_cast<float>(sourceSize) / static_cast<float>(destSize);
    std::vector<Span> spans(static_cast<size_t>(destSize));
    for (int d = 0; d < destSize; ++d) {
        double from = double(d) * factor;
        double to = double(d + 1) * factor;
        Span& span = spans[static_cast<size_t>(d)];
        for (int i = static_cast<int>(std::floor(from)); i < to; ++i) {
            // Length of the overlap between source pixel i, which reaches from i to i + 1, and the
            // range from..to.
            double w = std::fmin(i + 1.0, to) - std::fmax(double(i), from);
            if (w <= 0)
                continue;
            span.index.push_back(i < sourceSize ? i : sourceSize - 1); // past the end: the last one
            span.weight.push_back(w);
        }
    }
    return spans;
}

} // namespace

void ResamplePixels(int sw, int sh, int bytesPerPixel, const uint8_t* src, int dw, int dh, uint8_t* dst)
{
    // Bad arguments leave dst untouched.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || bytesPerPixel <= 0 || !src || !dst)
        return;
    const size_t b = static_cast<size_t>(bytesPerPixel);
    const size_t sourceRow = size_t(sw) * b;

    // Both axes must halve exactly; 4 x 2 to 2 x 2 takes the general path. Values 10, 20, 30 and
    // 41 sum to 101, and 25.25 is stored as 25.
    if (sw == 2 * dw && sh == 2 * dh) {
        for (int y = 0; y < dh; ++y) {
            const uint8_t* top = src + size_t(2 * y) * sourceRow;
            const uint8_t* bottom = top + sourceRow;
            uint8_t* out = dst + size_t(y) * size_t(dw) * b;
            for (int x = 0; x < dw; ++x) {
                for (size_t c = 0; c < b; ++c) {
                    size_t left = size_t(2 * x) * b + c;
                    float sum = float(top[left]) + float(top[left + b]) + float(bottom[left]) + float(bottom[left + b]);
                    out[size_t(x) * b + c] = static_cast<uint8_t>(sum * 0.25f);
                }
            }
        }
        return;
    }

    // The covered area of a destination pixel is a column span times a row
    // span, so each destination row sums whole weighted source rows.
    std::vector<Span> columns = Spans(sw, dw);
    std::vector<Span> rows = Spans(sh, dh);
    const size_t destRow = size_t(dw) * b;
    // Sums for one destination row, cleared before each row.
    std::vector<double> acc(destRow);
    // Total weight of each column span, which does not depend on the row and so is summed once.
    std::vector<double> columnTotal(size_t(dw), 0.0);
    for (int x = 0; x < dw; ++x) {
        for (double w : columns[size_t(x)].weight)
            columnTotal[size_t(x)] += w;
    }
    for (int y = 0; y < dh; ++y) {
        const Span& row = rows[size_t(y)];
        std::fill(acc.begin(), acc.end(), 0.0);
        double rowTotal = 0;
        for (size_t r = 0; r < row.index.size(); ++r) {
            const uint8_t* line = src + size_t(row.index[r]) * sourceRow;
            const double rowWeight = row.weight[r];
            rowTotal += rowWeight;
            for (int x = 0; x < dw; ++x) {
                const Span& column = columns[size_t(x)];
                double* out = &acc[size_t(x) * b];
                for (size_t k = 0; k < column.index.size(); ++k) {
                    // Grey values 10, 40, 100 in one row, resized to two pixels, give (10 + 40 *
                    // 0.5) / 1.5 = 20 and (40 * 0.5 + 100) / 1.5 = 80.
                    const double w = rowWeight * column.weight[k];
                    const uint8_t* p = line + size_t(column.index[k]) * b;
                    for (size_t c = 0; c < b; ++c)
                        out[c] += w * p[c];
                }
            }
        }
        // The row is written while later source rows may still be unread, so dst must not overlap
        // src.
        uint8_t* out = dst + size_t(y) * destRow;
        for (int x = 0; x < dw; ++x) {
            // The weights add up to the covered area; the guard keeps a
            // uniform area from truncating one below its value.
            const double area = rowTotal * columnTotal[size_t(x)];
            for (size_t c = 0; c < b; ++c) {
                double value = acc[size_t(x) * b + c] / area + 1e-7;
                out[size_t(x) * b + c] = static_cast<uint8_t>(value > 255 ? 255 : value);
            }
        }
    }
}
