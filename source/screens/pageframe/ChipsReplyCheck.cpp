#include "screens/pageframe/ChipsReplyCheck.h"

#include "datacenter/GameCenter.h"
#include "ui/CustomUI.h"

bool ChipsReplySucceeded(CustomUI& page, int32_t result, GameCenter* center, const std::string& tag)
{
    if (result == 0)
        return true;
    if (result == kChipsUnauthorised) {
        if (center)
            center->RequestDataToken(true, tag);
    } else {
        page.ShowErrorCode(result);
    }
    return false;
}

bool ChipsReplySucceededOnce(CustomUI& page, int32_t result, bool& asked, GameCenter* center,
                             const std::string& tag)
{
    if (result == 0) {
        asked = false;
        return true;
    }
    if (result == kChipsUnauthorised && !asked) {
        asked = true;
        if (center)
            center->RequestDataToken(true, tag);
    } else {
        page.ShowErrorCode(result);
    }
    return false;
}
