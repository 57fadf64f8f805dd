#pragma once

#include "screens/trading/TransactionUI.h"
#include "ui/MessageBoxUI.h"

#include <string>

// The text of the trading screen's message box when one shows, which is then
// closed; empty when none shows.
inline std::string TakeMessageBox(TransactionUI& screen)
{
    MessageBoxUI* box = screen.MessageBox();
    if (!box || !box->IsVisible())
        return std::string();
    std::string text = box->Request().text;
    box->SetVisible(false);
    screen.Activate(true);
    return text;
}
