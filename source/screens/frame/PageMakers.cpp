/*
 * Maps class names to page makers; registering a name again replaces its maker.
 */
#include "screens/frame/PageMakers.h"

#include <map>

namespace {

std::map<std::string, PageMaker>& Makers()
{
    static std::map<std::string, PageMaker> makers;
    return makers;
}

}

void RegisterPageMaker(const std::string& className, PageMaker make)
{
    Makers()[className] = std::move(make);
}

CustomUI* MakeRegisteredPage(const std::string& className)
{
    auto found = Makers().find(className);
    if (found == Makers().end() || !found->second)
        return nullptr;
    return found->second();
}

bool HasPageMaker(const std::string& className)
{
    // True even for an empty maker, for which MakeRegisteredPage returns null.
    return Makers().count(className) != 0;
}
