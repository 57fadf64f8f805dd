#pragma once

#include "engine/core/RefCountable.h"

#include <cstdint>
#include <string>

class DataNode;

// One saved strategy combination of the member.
class TacticsRecord : public RefCountable {
public:
    // Takes "uid", "name" and "tactics" from the children the node has.
    void Read(DataNode& node);
    // Sets the children "uid", "name" and "tactics".
    void Write(DataNode& node) const;

    // The key record lists look records up by.
    const std::string& RecordKey() const { return uid; }

    std::string uid; // given by the strategy service
    std::string name; // given by the member
    std::string tactics; // the combination as the strategy screens encode it

    // For the strategy screens' own use; the profile neither reads nor writes them.
    std::string note1;
    std::string note2;
    std::string note3;
    uint8_t flag { 0 };
};
