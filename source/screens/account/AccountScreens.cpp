#include "screens/account/AccountScreens.h"

#include "screens/account/LoginUI.h"
#include "screens/account/ReloginUI.h"

#include <memory>

void RegisterAccountScreens()
{
    RegisterUIPrototype(std::make_unique<LoginUI>());
    RegisterUIPrototype(std::make_unique<ReloginUI>());
}
