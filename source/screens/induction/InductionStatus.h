#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class CustomUI;
class RequestChain;
class UI;
class VCLabel;
class VisualComponent;

// What the K-line induction screens show of their loading: the frame's
// busy mark, the labels of a stock just shown and the error box of a
// failed reply. Main thread only.
namespace induction_status {

// The no-data label's texts: while the stock's lists load, and without a stock.
constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoStockText = 88;
// A service's reply to a request whose token it refused.
constexpr int32_t kUnauthorized = 401;
// The days of daily lists a screen asks for: all the service keeps.
constexpr int32_t kDays = 999;
// More daily candles than this held for a stock: its candle step asks nothing.
constexpr size_t kEnoughCandles = 30;

// Tells the frame the screen waits for nothing more: its busy mark goes.
void PostIdle(const UI& screen);
// A stock just shown: "loading" on the no-data label and the empty-list
// label hidden; without a stock, "no stock" and the empty-list label shown.
void ShowStockLabels(VCLabel* noData, VisualComponent* emptyList, bool noStock);
// Sorts a service's reply by its result: true for 0; a 401 calls
// `refused` (the screen's token step); any other result shows its code
// on `screen`.
bool GoodReply(CustomUI& screen, int32_t result, const std::function<void()>& refused);
// The same for a reply of `chain`'s `step`: another failure goes to the
// chain, which asks the step again when it retries failures, and is shown
// only when the member has not heard of it yet.
bool GoodReply(CustomUI& screen, int32_t result, const std::function<void()>& refused, RequestChain& chain,
               size_t step);

} // namespace induction_status
