/*
 * Turns named settings into the addresses, ids, limits and switches the program uses, each with a
 * fallback for when the setting is absent. Addresses are put together from an origin and a path
 * unless a key of their own overrides them, and addresses and numbers that fail their check are
 * reported on stderr and replaced. Strings built here pass through ServiceSettings::Keep, because
 * callers receive plain pointers. UnknownSettings compares the loaded keys with KnownSettingKeys,
 * so a key newly read by a getter has to be added to that list as well.
 */
#include "engine/settings/ServiceConstants.h"

#include "engine/settings/ServiceSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The local demo service answers every REST path and feed on one port.
const char kDemoWebOrigin[] = "http://127.0.0.1:8080";
const char kDemoFeedOrigin[] = "ws://127.0.0.1:8080";

bool StartsWith(const std::string& text, const char* prefix) { return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0; }

// Only the scheme is looked at, and in lower case; the host and the rest are taken as written.
bool IsWebAddress(const std::string& text) { return StartsWith(text, "http://") || StartsWith(text, "https://"); }
bool IsFeedAddress(const std::string& text) { return StartsWith(text, "ws://") || StartsWith(text, "wss://"); }

// Reads an origin and falls back to the demo one when `valid` refuses it. Trailing slashes are all
// dropped, because the callers put their own "/" before the path and would otherwise double it.
std::string Origin(const char* key, const char* demo, bool (*valid)(const std::string&))
{
    std::string origin = ServiceSettings::Get(key, demo);
    if (!valid(origin)) {
        std::fprintf(stderr, "settings: %s is not an address; using %s\n", key, demo);
        origin = demo;
    }
    while (!origin.empty() && origin.back() == '/')
        origin.pop_back();
    return origin;
}

// An address: the key's own value, else the origin's plus the path.
const char* Address(const char* key, const char* originKey, const char* demoOrigin, bool (*valid)(const std::string&),
    const char* path, bool base)
{
    // The fallback is worked out even when the key has its own value, so a malformed origin is
    // reported in that case too. An empty path leaves the origin followed by a single slash.
    std::string fallback = Origin(originKey, demoOrigin, valid) + "/" + path;
    std::string address = ServiceSettings::Get(key, fallback);
    // The key's own value is checked with the same test as the origin, so a web address given for
    // a feed is refused. Passing the test also means the address is not empty, which the back()
    // below relies on.
    if (!valid(address)) {
        std::fprintf(stderr, "settings: %s is not an address; using %s\n", key, fallback.c_str());
        address = fallback;
    }
    // A base is extended by its callers with a relative path, so it must end in a slash whether it
    // came from the settings or from the fallback.
    if (base && address.back() != '/')
        address += '/';
    // The local string ends with this call, so the pointer returned has to come from Keep.
    return ServiceSettings::Keep(address);
}

// The three helpers differ in scheme, origin and ending. WebBase guarantees a closing slash, while
// WebUrl and FeedUrl leave the end of the address exactly as given.
const char* WebBase(const char* key, const char* path) { return Address(key, "WebOrigin", kDemoWebOrigin, IsWebAddress, path, true); }
const char* WebUrl(const char* key, const char* path) { return Address(key, "WebOrigin", kDemoWebOrigin, IsWebAddress, path, false); }
const char* FeedUrl(const char* key, const char* path) { return Address(key, "FeedOrigin", kDemoFeedOrigin, IsFeedAddress, path, false); }

// Secrets have no built-in value: without the setting they are empty.
const char* Secret(const char* key) { return ServiceSettings::Get(key, ""); }

// The academy site's course page of an edition's lecturer (a code of seven
// upper-case letters and digits).
const char* LecturerCoursesUrl(int edition)
{
    // Edition 3 reads "LecturerCodeEdition3" and falls back to "DEMO003", which itself has the
    // form of a code.
    std::string n = std::to_string(edition);
    std::string key = "LecturerCodeEdition" + n, demo = "DEMO00" + n;
    std::string code = ServiceSettings::Get(key.c_str(), demo);
    // The code goes into the query unescaped, so an empty one or one with any other character, a
    // lower-case letter included, is replaced by the demo code.
    bool valid = !code.empty();
    for (char c : code)
        valid = valid && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    if (!valid) {
        std::fprintf(stderr, "settings: %s is not a lecturer code; using %s\n", key.c_str(), demo.c_str());
        code = demo;
    }
    return ServiceSettings::Keep(Origin("AcademyOrigin", kDemoWebOrigin, IsWebAddress) + "/lecturer/courseList.do?lecturer_id=" + code);
}

// A whole number within [minimum, maximum], else the default.
int64_t Whole(const char* key, int64_t fallback, int64_t minimum, int64_t maximum)
{
    // An absent or empty setting takes the default silently; only a value that was given and
    // refused is reported.
    std::string text = ServiceSettings::Get(key, "");
    if (text.empty())
        return fallback;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would make
    // a good number look bad.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be used up: "10s" stops at the "s" and is refused, and so is a text with
    // no digits, where `end` has not moved. Leading blanks are accepted, as strtoll skips them.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < minimum || value > maximum) {
        std::fprintf(stderr, "settings: %s is not a number from %lld to %lld; using %lld\n", key,
                     static_cast<long long>(minimum), static_cast<long long>(maximum),
                     static_cast<long long>(fallback));
        return fallback;
    }
    return value;
}

// A whole positive number within [1, maximum], else the default.
int64_t Count(const char* key, int64_t fallback, int64_t maximum) { return Whole(key, fallback, 1, maximum); }

} // namespace


const char* GetManagementApiBase() { return WebBase("ManagementApiBase", ""); }
const char* GetNydraReportApiBase() { return WebBase("NydraReportApiBase", "nydra2-api/"); }
// The two getters below return this same address, so the StockFeedUrl setting moves all three
// feeds together.
const char* GetLumenfallStockFeedUrl() { return FeedUrl("StockFeedUrl", "nydra2-realtime/portfolio/websocket"); }
const char* GetNydraExponentFeedUrl() { return GetLumenfallStockFeedUrl(); }
const char* GetNydraStockFeedUrl() { return GetLumenfallStockFeedUrl(); }
const char* GetLumenfallFutureFeedUrl() { return FeedUrl("FutureFeedUrl", "nydra2-taifex/portfolio/websocket"); }
// Values from 1 to 3600 are accepted, so 0 cannot switch the heartbeat off but gives the default
// of 10.
int GetFeedHeartBeatSeconds() { return static_cast<int>(Count("FeedHeartBeatSeconds", 10, 3600)); }
const char* GetSetharyApiBase() { return WebBase("SetharyApiBase", "setharyApi/"); }
const char* GetPlendorApiBase() { return WebBase("PlendorApiBase", "PlendorApi/"); }
const char* GetPlendorFeedUrl() { return FeedUrl("PlendorFeedUrl", "PlendorWebSocket/chat/websocket"); }
const char* GetVoxaApiBase() { return WebBase("VoxaApiBase", "voxaApi/"); }
// The closing slash is part of the path here, because FeedUrl adds none.
const char* GetVoxaFeedUrl() { return FeedUrl("VoxaFeedUrl", "voxaWebSocket/portfolio/websocket/"); }
const char* GetMarlowenApiBase() { return WebBase("MarlowenApiBase", "MarlowenApi/"); }
const char* GetKortivaApiBase() { return WebBase("KortivaApiBase", "KortivaApi/"); }
const char* GetPelmoroApiBase() { return WebBase("PelmoroApiBase", "pelmoroApi/"); }
const char* GetAltavoApiBase() { return WebBase("AltavoApiBase", "AltavoApi/"); }
const char* GetHarvelixDataTransUrl() { return WebUrl("HarvelixDataTransUrl", "HarvelixApi/dataTrans.do"); }
// The address ends in an open query parameter for the caller's value to follow, so it must not go
// through WebBase, which would put a slash after the "=".
const char* GetHarvelixAdminUrl() { return WebUrl("HarvelixAdminUrl", "HarvelixAdmin/admin/index.do?memberToken="); }
// Despite its name this is a base: a slash is added when the setting lacks one.
const char* GetTestTradeServerUrl() { return WebBase("TestTradeServerUrl", "trade/"); }
const char* GetTestTradeFeedUrl() { return FeedUrl("TestTradeFeedUrl", "trade/portfolio/websocket"); }
const char* GetUpdateFilesBase() { return WebBase("UpdateFilesBase", "files/"); }
const char* GetGraphApiBase() { return WebBase("GraphApiBase", "graph/"); }
const char* GetVideoPageBase() { return WebBase("VideoPageBase", "video/"); }
const char* GetSignInPageBase() { return WebBase("SignInPageBase", "upload/test/"); }
// The default is the origin of the sign-in page, so moving SignInPageBase to another host moves
// this along with it. A SignInOrigins setting replaces it as written, without a check.
const char* GetSignInOrigins()
{
    std::string base = GetSignInPageBase();
    // The search for the end of the host starts behind "://", whose own slashes would otherwise
    // cut the origin down to the scheme. The port stays in, as the cut falls at the first slash
    // after it.
    size_t hostStart = base.find("://") + 3;
    std::string origin = base.substr(0, base.find('/', hostStart));
    return ServiceSettings::Get("SignInOrigins", origin);
}
// These four read no setting and return an empty string, never null. A key such as
// "MarlowenFeedUrl" in the settings is therefore reported as unknown.
const char* GetMarlowenFeedUrl() { return ""; }
const char* GetKortivaFeedUrl() { return ""; }
const char* GetPelmoroFeedUrl() { return ""; }
const char* GetAltavoFeedUrl() { return ""; }

// Application ids default to placeholders of the services' forms, which the
// demo service accepts.
const char* GetNydraAppId() { return ServiceSettings::Get("NydraAppId", "10000000000000001"); }
const char* GetNydraAppSecret() { return Secret("NydraAppSecret"); }
const char* GetMemberEnvelopeCut() { return Secret("MemberEnvelopeCut"); }
const char* GetSetharyAppId() { return ServiceSettings::Get("SetharyAppId", "W1000000000002"); }
const char* GetSetharyAppSecret() { return Secret("SetharyAppSecret"); }
const char* GetPlendorAppId() { return ServiceSettings::Get("PlendorAppId", "10000000000000003"); }
const char* GetPlendorAppSecret() { return Secret("PlendorAppSecret"); }
const char* GetVoxaAppId() { return ServiceSettings::Get("VoxaAppId", "W1000000000004"); }
const char* GetVoxaAppSecret() { return Secret("VoxaAppSecret"); }
const char* GetMarlowenAppId() { return ServiceSettings::Get("MarlowenAppId", "1000000000005"); }
const char* GetMarlowenAppSecret() { return Secret("MarlowenAppSecret"); }
const char* GetKortivaAppId() { return ServiceSettings::Get("KortivaAppId", "10000000000000006"); }
const char* GetKortivaAppSecret() { return Secret("KortivaAppSecret"); }
const char* GetPelmoroAppId() { return ServiceSettings::Get("PelmoroAppId", "1000000000007"); }
const char* GetPelmoroAppSecret() { return Secret("PelmoroAppSecret"); }
const char* GetAltavoAppId() { return ServiceSettings::Get("AltavoAppId", "10000000000000008"); }
const char* GetAltavoAppSecret() { return Secret("AltavoAppSecret"); }
const char* GetTradeStateAppId() { return ServiceSettings::Get("TradeStateAppId", "00000000000000000000000000000009"); }
const char* GetTradeStateAppSecret() { return Secret("TradeStateAppSecret"); }

// Product ids are text and are returned without a check, so leading zeros count and letters are
// allowed.
const char* GetProductIdEdition0() { return ServiceSettings::Get("ProductIdEdition0", "00000000000000000000"); }
const char* GetProductIdEdition1() { return ServiceSettings::Get("ProductIdEdition1", "A03"); }
const char* GetProductIdEdition2() { return ServiceSettings::Get("ProductIdEdition2", "00000000000000000002"); }
const char* GetProductIdEdition3() { return ServiceSettings::Get("ProductIdEdition3", "00000000000000000003"); }
const char* GetProductIdEdition4() { return ServiceSettings::Get("ProductIdEdition4", "00000000000000000004"); }
const char* GetProductIdEdition5() { return ServiceSettings::Get("ProductIdEdition5", "00000000000000000005"); }
const char* GetProductIdEdition6() { return ServiceSettings::Get("ProductIdEdition6", "A04"); }
const char* GetDefaultProductId() { return ServiceSettings::Get("DefaultProductId", "00000000000000000099"); }
// One getter for each edition from 0 to 6; the number picks both the setting and the demo code.
const char* GetLecturerCoursesUrlEdition0() { return LecturerCoursesUrl(0); }
const char* GetLecturerCoursesUrlEdition1() { return LecturerCoursesUrl(1); }
const char* GetLecturerCoursesUrlEdition2() { return LecturerCoursesUrl(2); }
const char* GetLecturerCoursesUrlEdition3() { return LecturerCoursesUrl(3); }
const char* GetLecturerCoursesUrlEdition4() { return LecturerCoursesUrl(4); }
const char* GetLecturerCoursesUrlEdition5() { return LecturerCoursesUrl(5); }
const char* GetLecturerCoursesUrlEdition6() { return LecturerCoursesUrl(6); }
const char* GetDailyCourseGroupId() { return ServiceSettings::Get("DailyCourseGroupId", ""); }

// The certificate and pin settings have no built-in value: an empty string means not set.
const char* GetHttpCertificateFile() { return ServiceSettings::Get("HttpCertificateFile", ""); }
const char* GetPinnedApiHost() { return ServiceSettings::Get("PinnedApiHost", ""); }
const char* GetPinnedApiPinFile() { return ServiceSettings::Get("PinnedApiPinFile", ""); }
const char* GetPinnedQaApiHost() { return ServiceSettings::Get("PinnedQaApiHost", ""); }
const char* GetPinnedQaApiPinFile() { return ServiceSettings::Get("PinnedQaApiPinFile", ""); }
// The default is 64 MiB (67108864 bytes) and the upper limit 1 TiB. The operands are widened
// before shifting, because 1 << 40 does not fit a 32-bit int.
int64_t GetHttpReplyCapBytes() { return Count("HttpReplyCapBytes", int64_t(64) << 20, int64_t(1) << 40); }
int GetHttpTimeoutSeconds() { return static_cast<int>(Count("HttpTimeoutSeconds", 60, 3600)); }
int GetWebViewTimeoutSeconds() { return static_cast<int>(Count("WebViewTimeoutSeconds", 15, 600)); }
int GetSignInEdition()
{
    constexpr int64_t kLastEdition = 6;
    constexpr int64_t kDefaultEdition = 2;
    // Whole is used rather than Count because edition 0 is valid. A setting of 7 is reported and
    // gives edition 2.
    return static_cast<int>(Whole("SignInEdition", kDefaultEdition, 0, kLastEdition));
}

// Only the exact text "1" turns trading on; "true", "yes" or "1" with a blank after it leave it
// off. The std::string makes this a comparison of text, not of pointers.
bool IsTradingEnabled() { return std::string(ServiceSettings::Get("TradingEnabled", "")) == "1"; }

// The list is built on the first call and lives until the program ends, so callers may hold on to
// the reference. It also names keys that no getter here reads, such as "UpdatePackage", so that
// they are not reported as unknown.
const std::vector<std::string>& KnownSettingKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list = { "WebOrigin", "FeedOrigin", "AcademyOrigin", "ManagementApiBase",
            "NydraReportApiBase", "StockFeedUrl", "FutureFeedUrl", "FeedHeartBeatSeconds", "SetharyApiBase",
            "PlendorApiBase", "PlendorFeedUrl", "VoxaApiBase", "VoxaFeedUrl", "MarlowenApiBase", "KortivaApiBase",
            "PelmoroApiBase", "AltavoApiBase", "HarvelixDataTransUrl", "HarvelixAdminUrl", "TestTradeServerUrl",
            "TestTradeFeedUrl", "UpdateFilesBase", "GraphApiBase", "VideoPageBase", "SignInPageBase",
            "SignInOrigins", "HttpCertificateFile", "PinnedApiHost", "PinnedApiPinFile", "PinnedQaApiHost",
            "PinnedQaApiPinFile", "HttpReplyCapBytes", "HttpTimeoutSeconds", "WebViewTimeoutSeconds",
            "VideoPlayerPage", "HlsPlayerPage", "MemberEnvelopeCut", "SignInEdition", "DefaultProductId",
            "DailyCourseGroupId", "TradingEnabled", "UpdatePackage", "ServiceWebPage" };
        // Each name gives two keys, for example "VoxaAppId" and "VoxaAppSecret".
        for (const char* service : { "Nydra", "Sethary", "Plendor", "Voxa", "Marlowen", "Kortiva", "Pelmoro",
                 "Altavo", "TradeState" }) {
            list.push_back(std::string(service) + "AppId");
            list.push_back(std::string(service) + "AppSecret");
        }
        // The last edition here has to agree with the limit in GetSignInEdition.
        for (int edition = 0; edition <= 6; ++edition) {
            list.push_back("ProductIdEdition" + std::to_string(edition));
            list.push_back("LecturerCodeEdition" + std::to_string(edition));
        }
        // The social pages of the products (products 3 and 5 share one).
        for (int page : { 0, 1, 2, 3, 4, 6 })
            list.push_back("SocialPage" + std::to_string(page));
        return list;
    }();
    return keys;
}

namespace {

// Letters added, dropped or changed to make one key the other, case aside.
size_t Distance(const std::string& a, const std::string& b)
{
    // One row of the edit-distance table is enough: after round i, row[j] is the distance between
    // the first i letters of `a` and the first j of `b`. "WebOrign" against "WebOrigin" ends at 1,
    // for the one missing letter.
    std::vector<size_t> row(b.size() + 1);
    // Before any letter of `a` is used, reaching j letters of `b` takes j additions.
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The update overwrites the row in place, so the value up and to the left has to be held
        // aside before it is lost.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // tolower takes no negative values other than EOF, so a char outside ASCII is made
            // unsigned first.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // In order: drop a letter of `a`, add a letter of `b`, or go on from the diagonal,
            // which costs nothing when the letters match.
            const size_t next = std::min({ row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1) });
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::string> UnknownSettings()
{
    const std::vector<std::string>& known = KnownSettingKeys();
    const std::string path = ServiceSettings::LoadedPath();
    std::vector<std::string> unknown;
    for (const auto& [key, line] : ServiceSettings::KeyLines()) {
        // This match is exact in case, while Distance ignores case: "weborigin" counts as unknown
        // and gets "WebOrigin" suggested at distance 0.
        if (std::find(known.begin(), known.end(), key) != known.end())
            continue;
        // Starting from the first known key means there is a suggestion however far off it is; the
        // list is never empty.
        const std::string* nearest = &known.front();
        size_t best = Distance(key, *nearest);
        for (const std::string& candidate : known) {
            const size_t distance = Distance(key, candidate);
            // The strict comparison keeps the earlier key of the list on a tie.
            if (distance < best) {
                best = distance;
                nearest = &candidate;
            }
        }
        // An entry reads like a compiler message: the path, then for instance ":12: unknown
        // setting WebOrign (did you mean WebOrigin?)".
        unknown.push_back(path + ":" + std::to_string(line) + ": unknown setting " + key + " (did you mean " +
                          *nearest + "?)");
    }
    return unknown;
}
