/*
 * Gives the UI registry one prototype object of each account screen and passes ownership along
 * through unique_ptr. Opening these screens by class name relies on this registration having run.
 */
#include "screens/account/AccountScreens.h"

#include "screens/account/LoginUI.h"
#include "screens/account/MailUI.h"
#include "screens/account/RegisterUI.h"
#include "screens/account/ReloginUI.h"
#include "screens/account/ResetPasswordUI.h"

#include <memory>

void RegisterAccountScreens()
{
    RegisterUIPrototype(std::make_unique<LoginUI>());
    RegisterUIPrototype(std::make_unique<ReloginUI>());
    RegisterUIPrototype(std::make_unique<RegisterUI>());
    RegisterUIPrototype(std::make_unique<VerifyUI>());
    RegisterUIPrototype(std::make_unique<ResetPasswordUI>());
    RegisterUIPrototype(std::make_unique<MailUI>());
}
