#include "platform/linux/InternetStateImp.h"

#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <string>

namespace {

bool HasUsableInterface()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

// A default route in the IPv4 or IPv6 routing table.
bool HasDefaultRoute()
{
    std::ifstream ipv4("/proc/net/route");
    std::string line;
    std::getline(ipv4, line); // header
    while (std::getline(ipv4, line)) {
        std::istringstream fields(line);
        std::string name, destination;
        if (fields >> name >> destination && destination == "00000000")
            return true;
    }
    std::ifstream ipv6("/proc/net/ipv6_route");
    while (std::getline(ipv6, line)) {
        std::istringstream fields(line);
        std::string destination, length;
        if (fields >> destination >> length && destination == std::string(32, '0') && length == "00")
            return true;
    }
    return false;
}

} // namespace

InternetStateImp& InternetStateImp::Instance()
{
    static InternetStateImp instance;
    return instance;
}

int InternetStateImp::CurrentStatus()
{
    return HasUsableInterface() && HasDefaultRoute() ? kReachable : kNotReachable;
}

bool InternetStateImp::IsReachable()
{
    return m_started && CurrentStatus() != kNotReachable;
}

bool InternetStateImp::IsReachableViaWiFi()
{
    return m_started && CurrentStatus() == kReachable;
}
