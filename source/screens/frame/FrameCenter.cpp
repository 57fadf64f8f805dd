/*
 * Finds a data center, trying the main frame before the account's current one.
 */
#include "screens/frame/FrameCenter.h"

#include "screens/account/AccountRules.h"
#include "screens/frame/MainFrameUI.h"

GameCenter* MainOrWindowCenter()
{
    GameCenter* center = MainFrameUI::DataCenter();
    return center ? center : account::CurrentCenter();
}
