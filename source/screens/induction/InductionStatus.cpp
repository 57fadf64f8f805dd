// The induction screens' busy mark and stock labels.
#include "screens/induction/InductionStatus.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"


namespace induction_status {

// Helpers without state of their own that end the busy mark, set the stock labels and sort
// replies. The longer GoodReply passes success and 401 to the shorter one and gives other failures
// to the request chain.
void PostIdle(const UI& screen)
{
    if (UIManager* manager = screen.Manager())
        manager->PostMessage(UIMessageId::Busy, 0, 0);
}

void ShowStockLabels(VCLabel* noData, VisualComponent* emptyList, bool noStock)
{
    ShowControl(emptyList, false);
    if (noData)
        noData->Caption = GetText(kLoadingText);
    if (!noStock)
        return;
    if (noData)
        noData->Caption = GetText(kNoStockText);
    ShowControl(emptyList, true);
}

bool GoodReply(CustomUI& screen, int32_t result, const std::function<void()>& refused)
{
    // Tested before the general failure, so a refused token leads to `refused` and not to an error
    // box.
    if (result == kUnauthorized) {
        refused();
        return false;
    }
    if (result != 0) {
        screen.ShowErrorCode(result);
        return false;
    }
    return true;
}

bool GoodReply(CustomUI& screen, int32_t result, const std::function<void()>& refused, RequestChain& chain,
               size_t step)
{
    if (result == 0 || result == kUnauthorized)
        return GoodReply(screen, result, refused);
    // The answer is false whether or not the code is shown, so the caller doesn't move on after a
    // failure.
    if (chain.Failed(step, result))
        screen.ShowErrorCode(result);
    return false;
}

} // namespace induction_status
