#include "net/FeedEnvironment.h"

#include "engine/settings/ServiceConstants.h"

#include <atomic>

namespace {

bool AlwaysReachable() { return true; }
std::string NoToken() { return std::string(); }
std::string SettingsPartnerUrl() { return GetPlendorFeedUrl(); }

std::atomic<TaskScheduler*> g_scheduler { nullptr };
std::atomic<ReachabilityCheck> g_reachable { AlwaysReachable };
std::atomic<FeedTokenSource> g_dataCenterToken { NoToken };
std::atomic<FeedTokenSource> g_partnerToken { NoToken };
std::atomic<FeedUrlSource> g_partnerUrl { SettingsPartnerUrl };

} // namespace

void SetFeedScheduler(TaskScheduler* scheduler) { g_scheduler.store(scheduler); }
TaskScheduler* GetFeedScheduler() { return g_scheduler.load(); }

void SetReachabilityCheck(ReachabilityCheck check) { g_reachable.store(check ? check : AlwaysReachable); }
bool IsNetworkReachable() { return g_reachable.load()(); }

void SetDataCenterTokenSource(FeedTokenSource source) { g_dataCenterToken.store(source ? source : NoToken); }
void SetPartnerTokenSource(FeedTokenSource source) { g_partnerToken.store(source ? source : NoToken); }
std::string GetDataCenterFeedToken() { return g_dataCenterToken.load()(); }
std::string GetPartnerFeedToken() { return g_partnerToken.load()(); }

void SetPartnerFeedUrlSource(FeedUrlSource source) { g_partnerUrl.store(source ? source : SettingsPartnerUrl); }
std::string GetPartnerFeedUrl() { return g_partnerUrl.load()(); }
