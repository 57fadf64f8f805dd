#pragma once

// Shared pieces of the realtime record tests: a fixed Taiwan clock, the
// display texts that name the feed destinations, captured UI messages, and
// builders of feed bodies.
#include "engine/codecs/Base64.h"
#include "engine/codecs/Gzip.h"
#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedFields.h"
#include "net/UIBroadcast.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace realtime_test {

// 2024-05-06 10:00:00 in Taiwan (02:00 UTC), a Monday.
constexpr time_t kMonday10 = 1714960800;

inline time_t& ClockValue()
{
    static time_t value = kMonday10;
    return value;
}
inline time_t FixedClock() { return ClockValue(); }
// The fixed clock at hh:mm:ss of 2024-05-06 Taiwan time.
inline void SetTaiwanClock(int hour, int minute, int second = 0)
{
    ClockValue() = kMonday10 + (hour - 10) * 3600 + minute * 60 + second;
}

struct Posted {
    int id;
    std::string name;
    int64_t p2;
    int manager;
};
inline std::vector<Posted>& PostedMessages()
{
    static std::vector<Posted> messages;
    return messages;
}
inline void Capture(int id, const std::string& name, int64_t p2, int manager)
{
    PostedMessages().push_back({ id, name, p2, manager });
}

// Loads the shipped display texts (the topic names live there), installs the
// fixed clock and the message capture (no windows).
class RealtimeEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
        StringPreset::Table().Clear();
        ASSERT_TRUE(StringPreset::LoadDefault());
        GetFileSystem()->ChangeDir("..");
        SetClockSource(FixedClock);
        SetUIBroadcastObserver(Capture);
    }
    void TearDown() override
    {
        SetClockSource(nullptr);
        SetUIBroadcastObserver(nullptr);
        StringPreset::Table().Clear();
    }
};

// Sets TZ for the life of the guard, so that a reader that used the
// machine's zone would give different results.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had { false };
    std::string m_old;
};

inline std::string JsonQuote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// A MESSAGE body carrying `content` as a text.
inline std::string Envelope(const std::string& content) { return "{\"content\":" + JsonQuote(content) + "}"; }

// A quote content: {"tradingSession":"0","exchange":...,"seq":...,"match":...}.
inline std::string QuoteContent(const std::string& match, const std::string& seq = "", int session = 0,
                                const std::string& exchange = "TSE")
{
    std::string out = "{\"tradingSession\":\"" + std::to_string(session) + "\",\"exchange\":\"" + exchange + "\"";
    if (!seq.empty())
        out += ",\"seq\":\"" + seq + "\"";
    return out + ",\"match\":\"" + match + "\"}";
}

// "price,volume,total,0,YYYYMMDDhhmmss,bid,ask" on 2024-05-06.
inline std::string MatchAt(int hour, int minute, int second = 0, const std::string& head = "100,5,1200,0",
                           const std::string& tail = "99.9,100", int day = 6)
{
    char time[32];
    std::snprintf(time, sizeof time, "202405%02d%02d%02d%02d", day, hour, minute, second);
    return head + "," + time + "," + tail;
}

// Base64 of the gzip of `text`.
inline std::string PackRowList(const std::string& text)
{
    std::vector<uint8_t> packed;
    GzipDeflate(text.data(), static_cast<uint32_t>(text.size()), packed);
    return Base64Encode(packed.data(), static_cast<uint32_t>(packed.size()));
}

} // namespace realtime_test
