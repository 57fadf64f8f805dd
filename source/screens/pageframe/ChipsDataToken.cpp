/*
 * Requests a data token at most once until the flag is cleared.
 */
#include "screens/pageframe/ChipsDataToken.h"

#include "datacenter/GameCenter.h"

void AskTokenOnce(bool& asked, GameCenter* center, const std::string& tag)
{
    if (asked)
        return;
    asked = true;
    if (center)
        center->RequestDataToken(true, tag);
}
