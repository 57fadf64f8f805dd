#include "platform/linux/InternetStateImp.h"

#include "engine/settings/ServiceConstants.h"
#include "net/UrlHost.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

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

// Whether the kernel has a route to the address: connecting a datagram
// socket picks the route and sends nothing.
bool HasRouteTo(const std::string& address)
{
    sockaddr_storage target {};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
    std::string bare = address.size() > 2 && address.front() == '[' ? address.substr(1, address.size() - 2) : address;
    if (inet_pton(AF_INET, bare.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(9);
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, bare.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(9);
        length = sizeof *v6;
    } else {
        return false;
    }
    int probe = socket(target.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    bool routed = connect(probe, reinterpret_cast<sockaddr*>(&target), length) == 0;
    close(probe);
    return routed;
}

bool IsAddress(const std::string& host)
{
    in6_addr scratch {};
    std::string bare = host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    return inet_pton(AF_INET, bare.c_str(), &scratch) == 1 || inet_pton(AF_INET6, bare.c_str(), &scratch) == 1;
}

bool HostReachable(const std::string& host)
{
    if (host == "localhost")
        return HasRouteTo("127.0.0.1") || HasRouteTo("::1");
    if (IsAddress(host))
        return HasRouteTo(host);
    return HasUsableInterface() && HasDefaultRoute();
}

std::vector<std::string> SettingsUrls()
{
    return { GetManagementApiBase(), GetNydraReportApiBase(), GetLumenfallStockFeedUrl(), GetLumenfallFutureFeedUrl(),
             GetSetharyApiBase(), GetPlendorApiBase(), GetPlendorFeedUrl(), GetVoxaApiBase(), GetVoxaFeedUrl(),
             GetMarlowenApiBase(), GetKortivaApiBase(), GetPelmoroApiBase(), GetAltavoApiBase(),
             GetHarvelixDataTransUrl(), GetUpdateFilesBase() };
}

} // namespace

InternetStateImp& InternetStateImp::Instance()
{
    static InternetStateImp instance;
    return instance;
}

void InternetStateImp::SetServiceUrls(const std::vector<std::string>& urls)
{
    m_hosts.clear();
    for (const std::string& url : urls) {
        std::string host = CanonicalUrlHost(url);
        if (!host.empty() && std::find(m_hosts.begin(), m_hosts.end(), host) == m_hosts.end())
            m_hosts.push_back(host);
    }
    m_hostsKnown = true;
}

int InternetStateImp::CurrentStatus()
{
    if (!m_hostsKnown)
        SetServiceUrls(SettingsUrls());
    if (m_hosts.empty())
        return HasUsableInterface() && HasDefaultRoute() ? kReachable : kNotReachable;
    // Host names all share one answer: judge it once.
    int names = -1;
    for (const std::string& host : m_hosts) {
        bool reachable;
        if (host == "localhost" || IsAddress(host)) {
            reachable = HostReachable(host);
        } else {
            if (names < 0)
                names = HostReachable(host) ? 1 : 0;
            reachable = names == 1;
        }
        if (reachable)
            return kReachable;
    }
    return kNotReachable;
}

bool InternetStateImp::IsReachable()
{
    return m_started && CurrentStatus() != kNotReachable;
}

bool InternetStateImp::IsReachableViaWiFi()
{
    return m_started && CurrentStatus() == kReachable;
}
