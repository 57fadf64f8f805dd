#pragma once

#include <cstdint>

// Named arguments of the request builders (SendRequest, AddTransPayload and
// the service helpers), shared by the data center's request files.
namespace request_options {

constexpr bool kShowBusy = true;    // the request shows the busy indicator
constexpr bool kAlwaysBusy = true;  // ... even when the caller has its own
constexpr bool kChecksum = true;    // the envelope carries its checksum piece
constexpr bool kNoChecksum = false;
constexpr bool kMemberOrder = true; // payload fields in the member service's order
constexpr bool kQuoteAll = true;    // every payload value goes in quoted
constexpr bool kRawArrays = false;  // a value starting with "[" goes in as JSON
constexpr int32_t kNoExtra = 0;
constexpr int32_t kEveryManager = -1; // the reply is broadcast to every UI manager

} // namespace request_options
