#pragma once

#include "platform/linux/AppShell.h"

// The program's realtime feed clients as the shell drives them: six pools
// (futures, convertible bonds, stocks, minute bars, best five, partner
// signals) and three single clients (matching, buy/sell, indices), each
// operation in the order its clients are walked at start-up, per frame, at a
// daily reset and at shut-down. Every pool and client takes its own lock.
//
// Threads: the frame thread of the main window.
class RealtimeFeeds : public IRealtimeFeeds {
public:
    // The one set of the program's clients, registered with the shell by
    // RunApplication before start-up.
    static RealtimeFeeds& Instance();

    void Create() override;
    void Tick(float seconds) override;
    void Close(bool post) override;
    void Forget() override;
    void Destroy() override;
};
