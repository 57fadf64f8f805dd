#pragma once

#include <cstdint>
#include <string>

class TaskScheduler;

// What the feed clients need from the layers above them: the scheduler whose
// worker runs their blocking connects, the platform's reachability answer and
// the tokens the data center holds. Start-up fills them before the pools are
// made; each has a default that lets the clients run alone (tests, tools).
// Any thread.

// The scheduler the clients queue their connects on; nullptr (the start
// value) means no connect can be made. Shut-down sets nullptr and stops the
// scheduler before it frees the pools.
void SetFeedScheduler(TaskScheduler* scheduler);
TaskScheduler* GetFeedScheduler();

// Whether the network is reachable; the default answers true.
using ReachabilityCheck = bool (*)();
void SetReachabilityCheck(ReachabilityCheck check);
bool IsNetworkReachable();

// The bearer tokens at the moment of the call: the data center's token for
// the stock, index and futures feeds, and the partner feed's token of the
// running edition. Empty by default (CONNECT then goes without "Bearer").
using FeedTokenSource = std::string (*)();
void SetDataCenterTokenSource(FeedTokenSource source);
void SetPartnerTokenSource(FeedTokenSource source);
std::string GetDataCenterFeedToken();
std::string GetPartnerFeedToken();

// The partner feed's address of the running edition; the default is the
// Plendor feed address of the service settings.
using FeedUrlSource = std::string (*)();
void SetPartnerFeedUrlSource(FeedUrlSource source);
std::string GetPartnerFeedUrl();
