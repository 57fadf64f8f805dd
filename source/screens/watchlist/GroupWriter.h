#pragma once

#include "datacenter/GameCenter.h"

#include <cstdint>
#include <string>
#include <vector>

class CustomUI;

// The member's watch-list groups as the member service takes them: the whole
// set in one upload ("jsonData", a JSON array of groups without ids) and the
// same set as the pool text the profile keeps ({"pool":[...]} with ids), from
// which the main frame reloads the group list after a successful upload.
// Every screen that changes groups writes through here, passing only what it
// changes. Main thread only.

// Posted by a writer screen to its own UI manager after a successful upload:
// the main frame reloads the group list from the profile's pool text.
constexpr int32_t kWatchlistGroupsChanged = 27;

// One group as a writer wants it written, in its place.
struct WatchlistGroupText {
    std::string name;
    std::string id;
    std::vector<std::string> codes;
};

struct WatchlistTexts {
    std::string sent; // [{"name","stockList":[{"stock_no","sort"}],"sort"},...]
    std::string kept; // {"pool":[{"name","id","stockList",...,"sort"},...]}
};

// Both texts of the groups in order: every value a string, stock places
// counted from 1 within a group, group sort the group's 1-based place. Names,
// ids and codes go through the JSON writer, so no text of the member or of
// the service can break out of its string.
WatchlistTexts WriteWatchlistTexts(const std::vector<WatchlistGroupText>& groups);

// Whether both texts read back as JSON.
bool WatchlistTextsParse(const WatchlistTexts& texts);

// The add-to-groups change of one stock: every group of the data center's
// list in its order, the groups whose ids are in `addTo` with `code` put
// first, those in `removeFrom` without it; the others as they are.
std::vector<WatchlistGroupText> GroupsWithStockChanged(const GameCenter& center, const std::string& code,
                                                       const std::vector<std::string>& addTo,
                                                       const std::vector<std::string>& removeFrom);

// One upload at a time of one writer screen. Send puts the pool text into the
// profile and sends the upload; Finish takes the reply code. An upload that
// is refused or cannot be sent puts the profile's pool text back as it was
// before, so the groups here and on the server stay alike.
class WatchlistUpload {
public:
    // The result reported for an upload that was not sent.
    static constexpr int32_t kNotSent = GameCenter::ResultTransferFailed;

    // False when nothing went out: no data center, texts that do not parse,
    // or a request that could not be sent; the pool text is then unchanged.
    bool Send(GameCenter* center, const WatchlistTexts& texts, const std::string& tag);
    // The reply of the upload. True when this writer had one out; on a result
    // other than 0 the pool text is put back.
    bool Finish(int32_t result);
    // Finish, with a failed result shown on `screen` as its error code (what
    // the member edited stays, for another try). True when the reply was
    // this writer's and good.
    bool FinishShown(int32_t result, CustomUI& screen);
    // Marks an upload as out, remembering the profile's pool text as the one
    // to go back to (Send does this itself).
    void Begin();
    bool Pending() const { return m_pending; }

private:
    bool m_pending { false };
    std::string m_poolBefore;
};

// A new group's id: the Taiwan time now as "YYYYMMDDhhmmss", or the next
// second not among `taken`, so groups added within one second differ.
std::string UnusedGroupId(const std::vector<std::string>& taken);
