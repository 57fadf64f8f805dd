#pragma once

#include "engine/settings/TacticsRecord.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <string>
#include <vector>

class DataNode;
class IPasswordStore;

// The member's settings between runs, kept as the XML file "user_profile.xml"
// (root "Profile", one element per key) in the documents folder. One profile
// per process, reached through Profile::Current; main thread only.
//
// The saved password never goes into the file: Save hands it to the password
// store (the desktop keyring) when SavePassword is set and the store keeps
// secrets out of other programs' reach (IPasswordStore::KeepsSecrets), takes
// it out of the store when SavePassword is not set, and writes an empty
// "Password" element; Load takes it back from the store. A password
// found in an older file is read and moves to the store at the next Save.
class Profile {
public:
    // Every key at its default; becomes the current profile.
    explicit Profile(std::string documentsPath);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Remembers `path` for Save, then reads every key the file has. False
    // (every field as it was) when the file is missing or unreadable.
    bool Load(const std::string& path);
    // Rewrites the whole file (mode 0600) and stores or erases the password.
    // False when either fails; the profile in memory is unchanged.
    bool Save();
    // Writes every key as a child of `node`, or reads every key it has.
    void Exchange(DataNode& node, bool write);
    // Empties LastUpdateTime, so the next start uses the tables shipped with
    // the program.
    void ClearLastUpdateTime() { LastUpdateTime.clear(); }

    static Profile* Current;

    bool ReadEULA { false };
    bool UseTouchID { false };
    bool ShowFingerIcon { false };
    bool HideAskingForTouchID { false };
    bool SaveAccount { false };
    bool SavePassword { false };
    bool AlreadyLaunched { false };
    int32_t ShowBrowseNum { 4 };
    bool HideExponent { false };
    int32_t LastShowProduct { -1 };
    std::string Account;
    std::string Password;
    std::string Nydra2TokenUpdateTime;
    std::string LastUpdateTime;
    std::string LastBrokersUpdateTime;
    std::string LastQueryFirstTriggerTime;
    bool AutoLogin { false };
    std::string AdShowTime;
    std::string FriendFetcherProtocol;
    std::vector<std::string> SearchHistory;
    std::vector<std::string> SearchBrokerHistory;
    std::vector<std::string> FavoriteBrokers;
    std::string DayRecord { "000010000000000-bcdef" };
    std::string WeekRecord { "00001000-bcdef" };
    std::string MonthRecord { "00001000-bcdef" };
    std::string MinRecord { "00001000-bcdel" };
    std::vector<std::string> CompareHistory { "2330", "2317", "2454", "2382", "2303" };
    RecordList<TacticsRecord> MyTactics;
    // The legacy tactics above went to the partner service once; they are
    // not migrated again, so deleting every tactic does not bring them back.
    bool MyTacticsMigrated { false };
    std::string ZorvaSwitchs { "11000000" };
    uint8_t CDPSwitch { 0 };
    uint8_t CDP[5] { 1, 1, 1, 1, 1 };
    uint8_t EMASwitch { 0 };
    uint8_t EMA[3] { 0, 0, 0 };
    uint8_t MASwitch { 0 };
    uint8_t MA[6] { 0, 0, 0, 0, 0, 0 };
    uint8_t LastDaySwitch { 0 };
    uint8_t LastDay[3] { 0, 0, 0 };
    uint8_t TodaySwitch { 0 };
    uint8_t Today[3] { 0, 0, 0 };
    int16_t EstimateGold { -1 };
    int16_t SpreadRate { -1 };
    uint8_t ExcludeDayTradingForbidden { 0 };
    int16_t AttackUp { -1 };
    int16_t AttackDown { -1 };
    uint8_t TrailingStop { 1 };
    std::string VOXA_Conditioins;

    std::string documentsPath; // with a trailing "/"
    std::string poolDocument; // kept in memory only
    std::string filePath; // given to Load, used by Save

    // Where the password goes when no store is installed (GetPasswordStore):
    // "user_profile.secret" beside the profile file.
    std::string PasswordFilePath() const;

private:
    // The password store entry of this profile: its file's real path.
    std::string PasswordKey() const;

    // What the store is known to hold for this profile (empty: nothing),
    // since the last Load or Save that reached it; unknown before. A Save
    // that would write the same again leaves the store alone: every switch
    // toggled on a screen saves, and the desktop keyring is slow.
    bool m_storeKnown { false };
    std::string m_inStore;
};
