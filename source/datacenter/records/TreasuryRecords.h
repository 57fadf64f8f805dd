#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <string>

// One treasury-share buy-back: the symbol and two texts of its row (cells 4
// and 5), set by the reply that lists them.
class GameCenter::TreasurySharesData : public RefCountable {
public:
    const std::string& RecordKey() const { return symbol; }

    std::string symbol;
    std::string text4;
    std::string text5;
};
