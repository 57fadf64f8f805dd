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

    // An addition or edit waiting to be saved (empty otherwise) and a deletion
    // waiting to be saved; the tactics page's own, the profile neither reads
    // nor writes them. A record is new while its name is empty and its
    // pendingUid is set.
    std::string pendingUid;
    std::string pendingName;
    std::string pendingTactics;
    uint8_t pendingDelete { 0 };

    // The uid, name and tactics the member sees: the pending ones while an
    // addition or edit waits, else the committed ones.
    const std::string& ShownUid() const { return pendingUid.empty() ? uid : pendingUid; }
    const std::string& ShownName() const { return pendingUid.empty() ? name : pendingName; }
    const std::string& ShownTactics() const { return pendingUid.empty() ? tactics : pendingTactics; }
};
