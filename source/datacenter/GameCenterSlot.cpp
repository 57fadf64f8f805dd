#include "datacenter/GameCenterSlot.h"

GameCenter* GetGameCenter(const GameContext* context)
{
    auto* slot = context ? dynamic_cast<GameCenterSlot*>(context->DataCenter()) : nullptr;
    return slot ? &slot->Center() : nullptr;
}
