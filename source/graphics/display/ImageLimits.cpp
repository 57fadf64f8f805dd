/*
 * Keeps the process-wide count of decoded bytes that PictureMemory objects add to and subtract
 * from, without a lock.
 */
#include "graphics/display/ImageLimits.h"

#include <atomic>

namespace {

std::atomic<size_t> g_inFlight { 0 };
std::atomic<size_t> g_budget { kPicturesInFlightBytes };

} // namespace

bool PictureMemory::Take(size_t bytes)
{
    const size_t budget = g_budget.load();
    size_t held = g_inFlight.load();
    do {
        // Subtracting from the budget avoids overflow in held + bytes. With 70 of 100 held, 30
        // passes and 31 is refused. A failed exchange reloads held and the test repeats.
        if (bytes > budget || held > budget - bytes)
            return false;
    } while (!g_inFlight.compare_exchange_weak(held, held + bytes));
    m_bytes += bytes;
    return true;
}

void PictureMemory::Release()
{
    g_inFlight -= std::exchange(m_bytes, 0);
}

size_t PictureMemory::InFlight()
{
    return g_inFlight.load();
}

void PictureMemory::SetBudget(size_t bytes)
{
    g_budget = bytes;
}
