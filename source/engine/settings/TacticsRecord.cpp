#include "engine/settings/TacticsRecord.h"

#include "engine/documents/DataNode.h"

void TacticsRecord::Read(DataNode& node)
{
    if (DataNode* child = node.FindChild("uid"))
        uid = child->value;
    if (DataNode* child = node.FindChild("name"))
        name = child->value;
    if (DataNode* child = node.FindChild("tactics"))
        tactics = child->value;
}

void TacticsRecord::Write(DataNode& node) const
{
    node.Child("uid").value = uid;
    node.Child("name").value = name;
    node.Child("tactics").value = tactics;
}
