#pragma once

#include <cstdint>

// How the feeds reach the screens: a UI message posted to one UI manager or,
// with a negative manager id, to every one. The screen framework installs
// its broadcast at start-up; until then (and in tests that install their own)
// messages go to the hook that is set, or nowhere.
using UIBroadcastHook = void (*)(int messageId, int64_t p1, int64_t p2, int managerId);
void SetUIBroadcastHook(UIBroadcastHook hook);
void BroadcastUIMessage(int messageId, int64_t p1, int64_t p2, int managerId);
