/*
 * Streams a name as its std::string, so width and fill apply.
 */
#include "engine/documents/NodeName.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const NodeName& name)
{
    return out << name.str();
}
