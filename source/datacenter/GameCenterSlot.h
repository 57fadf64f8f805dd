#pragma once

#include "datacenter/GameCenter.h"
#include "ui/GameContext.h"

#include <memory>

// A window's data center in its game context's data-center slot: the context
// ticks it once a frame and destroys it with the window. Frame thread only.
class GameCenterSlot : public IDataCenter {
public:
    explicit GameCenterSlot(std::unique_ptr<GameCenter> center) : m_center(std::move(center)) { }

    void Tick(float seconds) override { m_center->Tick(seconds); }
    GameCenter& Center() const { return *m_center; }

private:
    std::unique_ptr<GameCenter> m_center;
};

// The data center in a context's slot; null when the context has none (or
// one of another kind).
GameCenter* GetGameCenter(const GameContext* context);
