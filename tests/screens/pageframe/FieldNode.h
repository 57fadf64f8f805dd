#pragma once

#include "engine/documents/DataNode.h"

#include <initializer_list>
#include <string>
#include <utility>

// A record node as a reply brings it: one text child per field, in order.
inline DataNode FieldNode(std::initializer_list<std::pair<const char*, std::string>> fields)
{
    DataNode node;
    for (const auto& field : fields) {
        node.children.emplace_back();
        node.children.back().name = field.first;
        node.children.back().value = field.second;
    }
    return node;
}
