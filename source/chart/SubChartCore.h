#pragma once

// The painters shared by the kit copies and the analysis screen's copies of
// kinds 0, 2, 3, 4 and 5; `kit` selects what differs between them.

#include "chart/ChartBar.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class VCLabel;
class VisualComponent;

namespace pane {

class KeptShapes;

// A read-only view of a vector of ChartBar or of a type derived from it.
class BarView {
public:
    template<typename Bar>
    explicit BarView(const std::vector<Bar>& bars)
        : m_first(reinterpret_cast<const char*>(static_cast<const ChartBar*>(bars.data())))
        , m_stride(sizeof(Bar))
        , m_size(bars.size())
    {
        static_assert(std::is_base_of_v<ChartBar, Bar>, "bars must derive from ChartBar");
    }
    const ChartBar& operator[](int64_t i) const { return *reinterpret_cast<const ChartBar*>(m_first + i * m_stride); }
    size_t size() const { return m_size; }

private:
    const char* m_first;
    size_t m_stride;
    size_t m_size;
};

struct Frame {
    VisualComponent* pane { nullptr };
    VCLabel* valueLabel { nullptr };
    VCLabel* dateLabel { nullptr };
    const BarView* bars { nullptr };
    int32_t first { 0 };
    int32_t count { 0 };
    float top { 0 };
    float height { 0 };
    float rangeTop { 0 };
    float rangeBottom { 0 };
    float pitch { 0 };
    bool kit { true };
    // Screen copies that cull skip slots wholly outside [0, cullWidth].
    bool cull { false };
    float cullWidth { 0 };
    // Volume: the first visible column is white rather than compared with
    // the bar before it.
    bool firstSlotUnchanged { false };
    // KDJ, MACD, RSI, DMI: where given (not owned), the shapes of the bar
    // loop kept between frames. A frame of the same bars, window, pane and
    // colours draws them again without the loop; without one, or for
    // volume, every frame makes them.
    KeptShapes* kept { nullptr };

    bool Culled(float xo) const { return cull && (xo + 0.5f * pitch < 0 || xo - 0.5f * pitch > cullWidth); }
};

void PaintVolume(const Frame& f, bool shortAverages, bool longAverages);
void PaintKdj(const Frame& f);
void PaintMacd(const Frame& f);
void PaintRsi(const Frame& f);
void PaintDmi(const Frame& f);

} // namespace pane
