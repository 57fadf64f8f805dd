#pragma once

// Constants of this build and addresses and credentials of the services it
// talks to. Build texts are fixed; everything that belongs to a deployment
// comes from ServiceSettings (keys named after the getters without "Get"),
// with defaults that point at the local demo service on 127.0.0.1 and no
// default for any secret. Every text lives for the whole run.

// Build.
#include "engine/core/BuildInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// Service addresses. Every base ends in "/".
const char* GetManagementApiBase();
const char* GetNydraReportApiBase();
const char* GetLumenfallStockFeedUrl();
const char* GetNydraExponentFeedUrl();
const char* GetNydraStockFeedUrl();
const char* GetLumenfallFutureFeedUrl();
// The STOMP heart-beat the feed clients offer both ways (CONNECT's
// "heart-beat"): "FeedHeartBeatSeconds", 10 by default, at most 3600.
int GetFeedHeartBeatSeconds();
const char* GetSetharyApiBase();
const char* GetPlendorApiBase();
const char* GetPlendorFeedUrl();
const char* GetVoxaApiBase();
const char* GetVoxaFeedUrl();
const char* GetMarlowenApiBase();
const char* GetKortivaApiBase();
const char* GetPelmoroApiBase();
const char* GetAltavoApiBase();
const char* GetHarvelixDataTransUrl();
const char* GetHarvelixAdminUrl();
const char* GetTestTradeServerUrl();
const char* GetTestTradeFeedUrl();
// Installer downloads ("files/" on the service's web host) and the social
// network's Graph API.
const char* GetUpdateFilesBase();
const char* GetGraphApiBase();
// The video-page service whose player pages show the information articles' videos.
const char* GetVideoPageBase();
// The social sign-in pages on the service's web host.
const char* GetSignInPageBase();
// Origins ("scheme://host[:port]", separated by spaces) the sign-in window may
// show and accept the page's messages from: the setting, else the origin of
// the sign-in pages alone.
const char* GetSignInOrigins();
// These services have no feed: the empty text.
const char* GetMarlowenFeedUrl();
const char* GetKortivaFeedUrl();
const char* GetPelmoroFeedUrl();
const char* GetAltavoFeedUrl();

// Token credentials.
const char* GetNydraAppId();
const char* GetNydraAppSecret();
const char* GetSetharyAppId();
const char* GetSetharyAppSecret();
const char* GetPlendorAppId();
const char* GetPlendorAppSecret();
const char* GetVoxaAppId();
const char* GetVoxaAppSecret();
const char* GetMarlowenAppId();
const char* GetMarlowenAppSecret();
const char* GetKortivaAppId();
const char* GetKortivaAppSecret();
const char* GetPelmoroAppId();
const char* GetPelmoroAppSecret();
const char* GetAltavoAppId();
const char* GetAltavoAppSecret();
const char* GetTradeStateAppId();
const char* GetTradeStateAppSecret();

// Member-service envelope: where the cipher key, the IV and the checksum piece
// start in the request id's SHA-256 hex digits, as "key,iv,checksum" (each
// 0-63, read with wrap-around). Agreed with the member service; no default.
const char* GetMemberEnvelopeCut();

// Editions 0 to 6: product id and lecturer course page.
const char* GetProductIdEdition0();
const char* GetProductIdEdition1();
const char* GetProductIdEdition2();
const char* GetProductIdEdition3();
const char* GetProductIdEdition4();
const char* GetProductIdEdition5();
const char* GetProductIdEdition6();
const char* GetDefaultProductId();
const char* GetLecturerCoursesUrlEdition0();
const char* GetLecturerCoursesUrlEdition1();
const char* GetLecturerCoursesUrlEdition2();
const char* GetLecturerCoursesUrlEdition3();
const char* GetLecturerCoursesUrlEdition4();
const char* GetLecturerCoursesUrlEdition5();
const char* GetLecturerCoursesUrlEdition6();
// The course group whose research notes the daily information page lists
// ("DailyCourseGroupId"), agreed with the member service; no default (empty).
const char* GetDailyCourseGroupId();

// HTTP transfers. The certificate file holds the trusted roots (PEM); empty
// means the system store. A pinned host (exact host name) is accepted only
// with the public key of its pin file (PEM or DER public key, or
// "sha256//..." hashes); an empty or missing pin file refuses the host.
const char* GetHttpCertificateFile();
const char* GetPinnedApiHost();
const char* GetPinnedApiPinFile();
const char* GetPinnedQaApiHost();
const char* GetPinnedQaApiPinFile();
// Longest reply body accepted (bytes, default 64 MiB).
int64_t GetHttpReplyCapBytes();
// A transfer that receives nothing for this long times out (default 60 s),
// and so does a request that has not ended this long after it began (a
// download: 20 times as long).
int GetHttpTimeoutSeconds();

// Web views: the helper program that shows them is given up when it does not
// answer for this long (default 15 s).
int GetWebViewTimeoutSeconds();

// The product (edition 0 to 6) the sign-in screen signs in to on a first
// start, before the member has shown any product ("SignInEdition", 2 unless
// the settings name another); afterwards the profile's last shown product.
int GetSignInEdition();

// Trading: whether the page frames offer the buy and sell buttons that open
// the trading screen ("TradingEnabled" 1; off unless a deployment turns it on).
bool IsTradingEnabled();

// Every key of the settings file the program reads, also those read outside
// this file (the web-view player pages, the social and service pages, the
// update package).
const std::vector<std::string>& KnownSettingKeys();

// The keys the settings file last read sets that the program does not read,
// each as "PATH:LINE: unknown setting KEY (did you mean NEAREST?)", nearest
// by letters changed, case aside. Empty when every key is known.
std::vector<std::string> UnknownSettings();
