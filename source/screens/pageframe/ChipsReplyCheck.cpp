/*
 * Sorts data replies into successes, refused tokens that lead to a token request, and failures
 * shown on the page. The step variant tells the request chain about the reply first, then passes
 * the result to one of the two simpler checks for the request or the error display.
 */
#include "screens/pageframe/ChipsReplyCheck.h"

#include "datacenter/GameCenter.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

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

bool ChipsStepReplySucceeded(CustomUI& page, RequestChain& chain, size_t step, int32_t result, bool* asked,
                             GameCenter* center, const std::string& tag)
{
    // Worked out before the check at the end can set the flag. With a null asked, each 401 counts
    // as asking for a token.
    const bool asksToken = result == kChipsUnauthorised && !(asked && *asked);
    if (asksToken)
        chain.Refused(step);
    else if (result == 0)
        chain.ReplyTo(step, 0);
    else if (!chain.Failed(step, result))
        return false;
    return asked ? ChipsReplySucceededOnce(page, result, *asked, center, tag)
                 : ChipsReplySucceeded(page, result, center, tag);
}
