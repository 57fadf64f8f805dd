/*
 * Keeps the session state of the data center: member details, tokens, the edition and the strategy
 * filters, and loads the watchlist groups. Setting the edition and copying a session both end in
 * ApplyEditionDefaults, which resets the filters, picks the product id and course page, and for
 * one edition takes filters from the current profile. The partner feed's address and token are
 * chosen by the edition at the time of the call.
 */
#include "datacenter/GameCenter.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockGroup.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/Profile.h"
#include "engine/settings/ServiceConstants.h"

#include <iterator>

namespace {

// Strategy filter choices of the profile, by setting 0, 1, 2, ...
struct FloatPair {
    float minimum;
    float maximum;
};
// The position in a table is the profile's setting, so reordering or inserting entries would
// change what existing settings select.
constexpr FloatPair kEstimateGoldChoices[] = { { 40000, 100000 }, { 50000, 1000000000 }, { 100000, 1000000000 } };
constexpr FloatPair kSpreadRateChoices[] = { { 0.01f, 2 }, { 2, 100 }, { 3, 100 }, { 5, 100 }, { 2, 5 }, { 5, 8 }, { 8, 100 } };
constexpr float kAttackUpChoices[] = { 1.6f, 2, 3, 4, 5 };
constexpr float kAttackDownChoices[] = { 1.3f, 1.5f, 1.7f, 2, 3 };
constexpr int32_t kTrailingStopChoices[] = { 5, 7, 10 };

// A setting selects an entry when it lies inside the table.
template<typename T, size_t N>
const T* Choice(const T (&choices)[N], int setting)
{
    // Null tells the caller to keep its reset value: with three entries, 0 to 2 select one, while
    // -1 and 3 give null.
    if (setting < 0 || static_cast<size_t>(setting) >= N)
        return nullptr;
    return &choices[setting];
}

using EditionText = const char* (*)();
// Indexed by edition number, so the order matters. The entries are functions, and the text is
// fetched when an edition is applied.
constexpr EditionText kProductIds[GameCenter::kEditionCount] = {
    GetProductIdEdition0, GetProductIdEdition1, GetProductIdEdition2, GetProductIdEdition3,
    GetProductIdEdition4, GetProductIdEdition5, GetProductIdEdition6,
};
constexpr EditionText kCoursePages[GameCenter::kEditionCount] = {
    GetLecturerCoursesUrlEdition0, GetLecturerCoursesUrlEdition1, GetLecturerCoursesUrlEdition2,
    GetLecturerCoursesUrlEdition3, GetLecturerCoursesUrlEdition4, GetLecturerCoursesUrlEdition5,
    GetLecturerCoursesUrlEdition6,
};

// Editions with a partner signal feed.
constexpr int32_t kPlendorEdition = 1;
constexpr int32_t kVoxaEdition = 2;
// Editions whose partner feed presents a service token.
constexpr int32_t kDisciplineEdition = 0;
constexpr int32_t kBondStrategyEdition = 3;

} // namespace

// Reads over the present values without clearing them first; Clear is the way back to the
// defaults.
void MemberInfo::Parse(DataNode& node)
{
    records::ReadText(node, "memberId", memberId);
    records::ReadText(node, "memberToken", memberToken);
    records::ReadText(node, "broker_account", broker_account);
    records::ReadText(node, "broker", broker);
    records::ReadText(node, "account", account);
    records::ReadText(node, "nickname", nickname);
    records::ReadText(node, "email", email);
    records::ReadInt(node, "push_status", push_status);
    records::ReadInt(node, "point", point);
}

void MemberInfo::Clear()
{
    *this = MemberInfo();
}

GameCenter::GameCenter(RefCountable* context_, HTTPConnection* sender_) : sender(sender_)
{
    // A context whose count is not above 0 is not taken up, and `context` keeps its initial value.
    if (context_ && context_->RefCount() > 0)
        context = context_;
}

// Shares the sender and copies the session once; later changes to `main` do not carry over.
GameCenter::GameCenter(RefCountable* context_, GameCenter& main) : GameCenter(context_, main.sender)
{
    CopySession(main);
}

GameCenter::~GameCenter()
{
    // Runs before any member is destroyed, while the address still belongs to a whole center.
    ForgetSymbolListRewrite(this);
}

// Both bounds at 0 is the state of a filter that no setting has chosen; the day count goes back to
// its default instead of 0.
void GameCenter::ResetStrategyFilters()
{
    estimateGold[0] = estimateGold[1] = 0;
    spreadRate[0] = spreadRate[1] = 0;
    excludeDayTradingForbidden = false;
    upMultiple = 0;
    downMultiple = 0;
    longShortDays = kDefaultLongShortDays;
}

void GameCenter::CopySession(const GameCenter& other)
{
    // Of the member record just these three fields are copied; nickname, email, broker and points
    // stay as they were.
    memberInfo.account = other.memberInfo.account;
    memberInfo.memberId = other.memberInfo.memberId;
    memberInfo.memberToken = other.memberInfo.memberToken;
    memberState = other.memberState;
    groupCourseId = other.groupCourseId;
    ResetStrategyFilters();
    edition = other.edition;
    isTradingDay = other.isTradingDay;
    dataToken = other.dataToken;
    disciplineToken = other.disciplineToken;
    voxaToken = other.voxaToken;
    bondStrategyToken = other.bondStrategyToken;
    lecturerToken = other.lecturerToken;
    // Must come after `edition` is copied, since it works from it. The filters are thus rebuilt
    // here and not taken from `other`.
    ApplyEditionDefaults();
}

void GameCenter::SetEdition(int32_t edition_)
{
    edition = edition_;
    ApplyEditionDefaults();
}

void GameCenter::ApplyEditionDefaults()
{
    ResetStrategyFilters();
    // Guards the two table lookups below. An edition outside them keeps its number but gets the
    // default product id, no course page and reset filters.
    if (edition < 0 || edition >= kEditionCount) {
        productId = GetDefaultProductId();
        coursePageUrl.clear();
        return;
    }
    productId = kProductIds[edition]();
    coursePageUrl = kCoursePages[edition]();
    if (edition == kProfileEdition)
        ReadProfileFilters();
}

void GameCenter::ReadProfileFilters()
{
    // Reset first, so that a missing profile or a setting outside its table leaves the default and
    // not an earlier choice.
    ResetStrategyFilters();
    const Profile* profile = Profile::Current;
    if (!profile)
        return;
    if (const FloatPair* pair = Choice(kEstimateGoldChoices, profile->EstimateGold)) {
        estimateGold[0] = pair->minimum;
        estimateGold[1] = pair->maximum;
    }
    // A spread setting of 4, for example, gives the bounds 2 and 5.
    if (const FloatPair* pair = Choice(kSpreadRateChoices, profile->SpreadRate)) {
        spreadRate[0] = pair->minimum;
        spreadRate[1] = pair->maximum;
    }
    excludeDayTradingForbidden = profile->ExcludeDayTradingForbidden != 0;
    if (const float* up = Choice(kAttackUpChoices, profile->AttackUp))
        upMultiple = *up;
    if (const float* down = Choice(kAttackDownChoices, profile->AttackDown))
        downMultiple = *down;
    if (const int32_t* days = Choice(kTrailingStopChoices, profile->TrailingStop))
        longShortDays = *days;
}

std::string GameCenter::GetPartnerFeedUrl() const
{
    switch (edition) {
    case kPlendorEdition:
        return GetPlendorFeedUrl();
    case kVoxaEdition:
        return GetVoxaFeedUrl();
    default:
        return std::string();
    }
}

std::string GameCenter::GetPartnerFeedToken() const
{
    // Not the same editions as in GetPartnerFeedUrl: 2 has both, 1 has an address alone, and 0 and
    // 3 have a token alone.
    switch (edition) {
    case kDisciplineEdition:
        return disciplineToken;
    case kVoxaEdition:
        return voxaToken;
    case kBondStrategyEdition:
        return bondStrategyToken;
    default:
        return std::string();
    }
}

void GameCenter::LoadStockPool(const std::string& text)
{
    DataNode pool;
    // Parsed before the lock is taken, so text that fails leaves the present groups untouched.
    if (!ParseCappedJson(text, pool, ReplyNodeLimit(nullptr)))
        return;
    // Held from the clearing to the last Add, so another thread that takes this mutex cannot meet
    // a half-filled list. Text that parses but has no "pool" leaves the list empty.
    RefMutexLock lock(watchlistGroups.mutex());
    watchlistGroups.Clear();
    for (DataNode* element = pool.FindChild("pool"); element; element = pool.NextChild()) {
        RefPtr<StockGroup> group = MakeRef<StockGroup>();
        group->Parse(*element);
        // Detach gives the group's reference up to the list; otherwise the RefPtr would release it
        // at the end of each turn.
        watchlistGroups.Add(group.Detach());
    }
}
