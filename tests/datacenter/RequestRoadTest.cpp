// The request road without a network: requests finished by hand through the
// connection base, read by the seven parsers; and the member envelope.
#include "datacenter/GameCenter.h"
#include "datacenter/MemberEnvelope.h"
#include "datacenter/marketdata/DataCenterConventions.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockGroup.h"
#include "datacenter/records/StockRecords.h"
#include "engine/codecs/Base64.h"
#include "engine/codecs/Md5.h"
#include "engine/codecs/Sha256.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/StringPreset.h"
#include "net/HTTPConnection.h"
#include "net/UiRecorder.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <gtest/gtest.h>

#include <functional>

#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

// The demo's cut (demo/demo.conf); any valid one would do.
constexpr const char* kCut = "7,29,41";

// Settings holding only the envelope cut, loaded for the whole program.
void LoadCutSetting(const std::string& cut)
{
    char path[] = "/tmp/vc-road-settings-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::string text = "<Settings><MemberEnvelopeCut>" + cut + "</MemberEnvelopeCut></Settings>\r\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    ASSERT_TRUE(ServiceSettings::Load(path));
    unlink(path);
}

enum Parser { Result, Encrypted, Quoted, Service, DataCenter, Wrapped, PlainResult, ParserCount };
const char* const kParserNames[] = { "Result", "Encrypted", "Quoted", "Service", "DataCenter", "Wrapped", "PlainResult" };

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadCutSetting(kCut);
        GameCenter::Platform() = GameCenter::PlatformHooks();
    }
    void TearDown() override { GameCenter::Platform() = GameCenter::PlatformHooks(); }

    // A request as the connection leaves it: status, HTTP code and body.
    RefPtr<HTTPRequest> Finished(int status, int httpCode, const std::string& body, const std::string& txid = "")
    {
        RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:1/x", false, false);
        if (!txid.empty())
            request->SetField(GameCenter::kTxidField, txid);
        request->managerId = recorder.Manager().Id();
        request->userValue = 7;
        connection.SetReplyText(request.Get(), body.data(), body.size());
        request->status = status;
        request->code = httpCode;
        return request;
    }

    bool Run(Parser parser, HTTPRequest* request, DataNode& out, int& code)
    {
        switch (parser) {
        case Result: return center.ParseResultReply(request, out, code);
        case Encrypted: return center.ParseEncryptedReply(request, out, code);
        case Quoted: return center.ParseQuotedResultReply(request, out, code);
        case Service: return center.ParseServiceReply(request, out, code);
        case DataCenter: return center.ParseDataCenterReply(request, out, code);
        case Wrapped: return center.ParseWrappedReply(request, out, code);
        default: return center.ParsePlainResultReply(request, out, code);
        }
    }

    // A member-service reply body sealed for `txid`.
    std::string Sealed(const std::string& txid, const std::string& json)
    {
        envelope::Cut cut;
        EXPECT_TRUE(envelope::ParseCut(kCut, cut));
        return "{\"response_data\":\"" +
               envelope::Encipher(json, envelope::CutPieces(txid, cut, GameCenter::kEnvelopeKeyLength)) + "\"}";
    }

    HTTPConnection connection;
    UiRecorder recorder;
    GameCenter center { nullptr, &connection };
};

// Transfers that failed: offline first, a status from 400 to 500 passed
// through, anything else the parser's own code; the tree stays untouched.
TEST_F(RoadTest, FailedTransfersGiveTheirCodeByParser)
{
    const int own[ParserCount] = { 9038, 9038, 9038, 9046, 9050, 9038, 9038 };
    struct Case {
        const char* what;
        int status;
        int httpCode;
        bool reachable;
        int expected; // 0: the parser's own code
        int refusal = HTTPRequest::NotRefused;
    };
    const Case cases[] = {
        { "offline whatever the status", HTTPRequest::Failed, 404, false, GameCenter::ResultOffline },
        { "404 passes", HTTPRequest::Failed, 404, true, 404 },
        { "400 passes", HTTPRequest::Failed, 400, true, 400 },
        { "500 passes", HTTPRequest::Failed, 500, true, 500 },
        { "401 passes", HTTPRequest::Failed, 401, true, 401 },
        { "503 is the parser's", HTTPRequest::Failed, 503, true, 0 },
        { "no status", HTTPRequest::Failed, 0, true, 0 },
        { "time-out 408 passes", HTTPRequest::TimedOut, 408, true, 408 },
        { "cancelled", HTTPRequest::Cancelled, 0, true, 0 },
        // A refused certificate or pin is its own failure in every parser.
        { "certificate refused", HTTPRequest::Failed, 0, true, GameCenter::ResultCertificateRefused,
          HTTPRequest::CertificateRefused },
        { "pin refused", HTTPRequest::Failed, 0, true, GameCenter::ResultPinRefused, HTTPRequest::PinRefused },
    };
    for (const Case& c : cases) {
        for (int p = 0; p < ParserCount; ++p) {
            SCOPED_TRACE(std::string(c.what) + " / " + kParserNames[p]);
            GameCenter::Platform().isNetworkReachable = [r = c.reachable] { return r; };
            RefPtr<HTTPRequest> request = Finished(c.status, c.httpCode, "{\"result\":\"0\"}", "KXM_O_01");
            request->refusal = c.refusal;
            DataNode out;
            out.Child("kept").value = "1";
            int code = -1;
            EXPECT_FALSE(Run(Parser(p), request.Get(), out, code));
            EXPECT_EQ(code, c.expected ? c.expected : own[p]);
            ASSERT_EQ(out.children.size(), 1u);
            // Every parser turns the busy indicator off first.
            std::vector<UiRecorder::Seen> seen = recorder.Take();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].id, UIMessageId::Busy);
            EXPECT_EQ(seen[0].p1, 0);
        }
    }
}

// Replies that arrived: what each parser makes of odd bodies.
TEST_F(RoadTest, BodiesGiveTheirCodeByParser)
{
    struct Case {
        const char* what;
        std::string body;
        int code[ParserCount]; // Result, Encrypted, Quoted, Service, DataCenter, Wrapped, PlainResult
    };
    // The wrapping parser takes any body as the bare value of "data" (the
    // JSON reader is lenient about bare values), so only an empty body fails
    // it. A quoted body's result is read after the quotes are cut off. An
    // empty body is unreadable to every parser: no parser reads it as an
    // empty list.
    const Case cases[] = {
        { "empty body", "", { 9037, 9037, 9037, 9045, 9049, 9037, 9037 } },
        { "blank body", " \r\n", { 9037, 9037, 9037, 9045, 9049, 9037, 9037 } },
        { "not JSON", "<html>busy</html>", { 9037, 9037, 9037, 9045, 9049, 0, 9037 } },
        { "bare array", "[{\"a\":\"1\"},{\"a\":\"2\"}]", { 0, 9037, -1, 0, 0, 0, 9037 } },
        { "no response_data, result 0", "{\"result\":\"0\"}", { 0, 9037, 9037, 0, 0, 0, 9037 } },
        { "lone quote", "\"", { 9037, 9037, 9037, 9045, 9049, 0, 9037 } },
    };
    for (const Case& c : cases) {
        for (int p = 0; p < ParserCount; ++p) {
            SCOPED_TRACE(std::string(c.what) + " / " + kParserNames[p]);
            RefPtr<HTTPRequest> request = Finished(HTTPRequest::Done, 200, c.body, "KXM_O_01");
            DataNode out;
            int code = -1;
            EXPECT_EQ(Run(Parser(p), request.Get(), out, code), c.code[p] == 0);
            EXPECT_EQ(code, c.code[p]);
        }
    }
}

TEST_F(RoadTest, ArrayBodiesBecomeTheirEnvelope)
{
    int code = -1;
    DataNode rows;
    ASSERT_TRUE(center.ParseResultReply(Finished(HTTPRequest::Done, 200, "[{\"a\":\"1\"},{\"a\":\"2\"}]").Get(), rows, code));
    EXPECT_EQ(code, 0);
    ASSERT_EQ(rows.children.size(), 2u);
    EXPECT_EQ(rows.children[1].name, "Data");
    EXPECT_EQ(rows.children[1].FindChild("a")->value, "2");

    DataNode data;
    ASSERT_TRUE(center.ParseServiceReply(Finished(HTTPRequest::Done, 200, "[\"x\"]").Get(), data, code));
    ASSERT_NE(data.FindChild("data"), nullptr);
    EXPECT_EQ(data.FindChild("data")->value, "x");
}

TEST_F(RoadTest, ResultCodesAndServerNotices)
{
    struct Case {
        const char* what;
        Parser parser;
        std::string body;
        int code;
        bool notice; // message 8 before the parser returns
    };
    const Case cases[] = {
        { "notice 912", Result, "{\"result\":\"912\",\"message\":\"maintenance\"}", 912, true },
        { "notice 943", Quoted, "\"{\\\"result\\\":\\\"943\\\",\\\"message\\\":\\\"maintenance\\\"}\"", 943, true },
        { "own code", Result, "{\"result\":\"77\",\"message\":\"maintenance\"}", 77, false },
        { "quoted without result", Quoted, "\"{\\\"message\\\":\\\"maintenance\\\"}\"", -1, false },
        { "partner 911", PlainResult, "{\"response_data\":\"{\\\"result\\\":\\\"911\\\",\\\"message\\\":\\\"maintenance\\\"}\"}", 1911, false },
        { "partner notice is no notice", PlainResult,
          "{\"response_data\":\"{\\\"result\\\":\\\"912\\\",\\\"message\\\":\\\"maintenance\\\"}\"}", 912, false },
        { "partner quoted body", PlainResult,
          "\"{\\\"response_data\\\":\\\"{\\\\\\\"result\\\\\\\":\\\\\\\"0\\\\\\\",\\\\\\\"message\\\\\\\":\\\\\\\"maintenance\\\\\\\"}\\\"}\"", 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataNode out;
        int code = -1;
        EXPECT_EQ(Run(c.parser, Finished(HTTPRequest::Done, 200, c.body).Get(), out, code), c.code == 0);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(center.serverMessage, "maintenance");
        std::vector<UiRecorder::Seen> seen = recorder.Take();
        ASSERT_EQ(seen.size(), c.notice ? 2u : 1u);
        if (c.notice) {
            EXPECT_EQ(seen[1].id, UIMessageId::ServerNotice);
            EXPECT_EQ(seen[1].text, "maintenance");
            EXPECT_EQ(seen[1].p2, 0);
        }
    }
}

TEST_F(RoadTest, ResultReplyKeepsTheLastMessageTheOthersClearIt)
{
    DataNode out;
    int code = -1;
    center.serverMessage = "before";
    center.ParseResultReply(Finished(HTTPRequest::Done, 200, "{\"result\":\"5\"}").Get(), out, code);
    EXPECT_EQ(center.serverMessage, "before");
    center.ParseQuotedResultReply(Finished(HTTPRequest::Done, 200, "\"{\\\"result\\\":\\\"5\\\"}\"").Get(), out, code);
    EXPECT_EQ(center.serverMessage, "");
}

TEST_F(RoadTest, EncryptedRepliesOpenOnlyWithTheirOwnTxid)
{
    const std::string reply = "{\"result\":\"0\",\"message\":\"\",\"nickname\":\"示範\"}";
    DataNode out;
    int code = -1;
    ASSERT_TRUE(center.ParseEncryptedReply(Finished(HTTPRequest::Done, 200, Sealed("KXM_O_01", reply), "KXM_O_01").Get(), out, code));
    EXPECT_EQ(out.FindChild("nickname")->value, "示範");

    // Sealed for another request, for none, cut short, or with a result
    // that is empty: each keeps the tree as it was.
    struct Case {
        const char* what;
        std::string body;
        std::string txid;
        int code;
    };
    std::string sealed = Sealed("KXM_O_01", reply);
    const Case cases[] = {
        { "another txid", Sealed("KXM_O_02", reply), "KXM_O_01", 9037 },
        { "no txid", sealed, "", 9037 },
        { "truncated", sealed.substr(0, sealed.size() - 7) + "\"}", "KXM_O_01", 9037 },
        { "standard alphabet", "{\"response_data\":\"ab+/\"}", "KXM_O_01", 9037 },
        { "empty result", Sealed("KXM_O_01", "{\"result\":\"\",\"x\":\"1\"}"), "KXM_O_01", -1 },
        { "notice", Sealed("KXM_O_01", "{\"result\":\"912\",\"message\":\"m\"}"), "KXM_O_01", 912 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataNode kept;
        kept.Child("kept").value = "1";
        int failed = 0;
        EXPECT_FALSE(center.ParseEncryptedReply(Finished(HTTPRequest::Done, 200, c.body, c.txid).Get(), kept, failed));
        EXPECT_EQ(failed, c.code);
        if (c.code == 9037) {
            EXPECT_EQ(kept.children.size(), 1u);
        }
    }
}

TEST_F(RoadTest, RepliesWithTabsAndLineEndsDecode)
{
    const std::string reply = "{\r\n\t\"result\": \"0\",\n\t\"message\": \"line\\none\"\r\n}";
    DataNode out;
    int code = -1;
    ASSERT_TRUE(center.ParseEncryptedReply(Finished(HTTPRequest::Done, 200, Sealed("KXM_O_06", reply), "KXM_O_06").Get(), out, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(center.serverMessage, "line\none");

    // Line breaks inside the Base64 text are skipped, "=" padding allowed.
    std::string sealed = Sealed("KXM_O_06", reply);
    std::string payload = sealed.substr(18, sealed.size() - 20);
    std::string broken = payload.substr(0, 10) + "\\r\\n" + payload.substr(10);
    while (broken.size() % 4)
        broken += '=';
    DataNode again;
    EXPECT_TRUE(center.ParseEncryptedReply(
        Finished(HTTPRequest::Done, 200, "{\"response_data\":\"" + broken + "\"}", "KXM_O_06").Get(), again, code));
}

// A connection that finishes every request inside Start, as one whose
// transfer cannot begin does.
class FinishingConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        if (!HTTPConnection::Start(request))
            return false;
        Finish(request, HTTPRequest::Failed, 400);
        return true;
    }
};

TEST_F(RoadTest, SendStampsTheRequestAndShowsBusyOnlyWhenAccepted)
{
    RefPtr<RefCountable> context = MakeRef<RefCountable>();
    GameCenter sending(context.Get(), &connection);
    UIManager::SetCurrent(&recorder.Manager());
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:1/", true, false);
    ASSERT_TRUE(sending.SendRequest(request.Get(), true));
    EXPECT_EQ(request->context.Get(), context.Get());
    EXPECT_EQ(request->managerId, recorder.Manager().Id());
    std::vector<UiRecorder::Seen> seen = recorder.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, UIMessageId::Busy);
    EXPECT_EQ(seen[0].p1, 1);

    // The same request again is refused: nothing posted, its stamp kept.
    request->managerId = 99;
    EXPECT_FALSE(sending.SendRequest(request.Get(), true));
    EXPECT_EQ(request->managerId, 99);
    EXPECT_TRUE(recorder.Take().empty());
    connection.ReleaseAll();

    // Finished inside the start: the reply's 361 (0) is the last word.
    FinishingConnection finishing;
    GameCenter quick(nullptr, &finishing);
    RefPtr<HTTPRequest> failing = MakeRef<HTTPRequest>("http://127.0.0.1:1/", true, false);
    int code = -1;
    quick.SetReplyHandler(failing.Get(), [&](GameCenter& c, HTTPRequest* reply) {
        DataNode out;
        c.ParseDataCenterReply(reply, out, code);
        GameCenter::PostReply(186, code, reply);
    });
    ASSERT_TRUE(quick.SendRequest(failing.Get(), true));
    EXPECT_EQ(code, 400);
    seen = recorder.Take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, UIMessageId::Busy);
    EXPECT_EQ(seen[0].p1, 0);
    EXPECT_EQ(seen[1].id, 186);
    EXPECT_EQ(seen[1].p1, 400);
    EXPECT_EQ(seen[1].p2, -1); // the request's extra value
}

TEST_F(RoadTest, RepliesAfterTheDataCenterIsGoneAreDropped)
{
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:1/", true, false);
    bool called = false;
    {
        GameCenter gone(nullptr, &connection);
        gone.SetReplyHandler(request.Get(), [&](GameCenter&, HTTPRequest*) { called = true; });
        ASSERT_TRUE(gone.SendRequest(request.Get(), false));
    }
    connection.Finish(request.Get(), HTTPRequest::Done, 200);
    EXPECT_FALSE(called);
}

TEST_F(RoadTest, EnvelopesTravelOnlyOverHttpsOrToThisMachine)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        { "https://member.example.net/TorvaneApi/dataTrans.do", true },
        { "http://127.0.0.1:8080/TorvaneApi/dataTrans.do", true },
        { "http://localhost/x.do", true },
        { "http://[::1]:80/x.do", true },
        { "http://member.example.net/TorvaneApi/dataTrans.do", false },
        { "http://127.0.0.1.example.net/x.do", false },
        { "http://localhost@example.net/x.do", false },
        { "ftp://127.0.0.1/x.do", false },
        // Judged on the host curl connects to, not on the text.
        { "http://127.0.0.1:80@example.com/x.do", false },
        { "http://127.0.0.1:8080@example.com:8080/x.do", false },
        { "http://user@127.0.0.1:8080/x.do", true },
        { "HTTP://LOCALHOST./x.do", true },
        { "http://127.0.0.2/x.do", true },
        { "http://[::1]@example.com/x.do", false },
        { "HTTPS://member.example.net/x.do", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(GameCenter::IsEnvelopeTransport(c.url), c.allowed);
        RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>(c.url, false, false);
        GameCenter::AddTransPayload(request.Get(), "KXM_O_01", true);
        EXPECT_EQ(center.SendRequest(request.Get(), true), c.allowed);
        connection.ReleaseAll();
    }
    // Without an envelope any address goes.
    RefPtr<HTTPRequest> plain = MakeRef<HTTPRequest>("http://data.example.net/api/x", true, false);
    EXPECT_TRUE(center.SendRequest(plain.Get(), false));
    connection.ReleaseAll();
    recorder.Take();
}

TEST(Envelope, PayloadJsonQuotesEscapesAndSums)
{
    const std::vector<std::string> fields = { "list", "[\"a\",\"b\"]", "1", "empty", "", "1", "note", "a\"/\\\t\x01é", "0" };
    const std::string piece(32, 'p');
    std::string raw = envelope::PayloadJson(fields, piece, false);
    std::string quoted = envelope::PayloadJson(fields, piece, true);
    EXPECT_EQ(raw.substr(0, raw.find("\"checksum\"")),
              "{\"list\":[\"a\",\"b\"],\"empty\":\"\",\"note\":\"a\\\"\\/\\\\\\t\x01é\",");
    EXPECT_EQ(quoted.substr(0, quoted.find(",\"empty\"")), "{\"list\":\"[\\\"a\\\",\\\"b\\\"]\"");
    // The checksum: MD5 of the flagged raw values, then the piece.
    const std::string summed = std::string("[\"a\",\"b\"]") + "" + piece;
    EXPECT_NE(raw.find(Md5Hex(summed.data(), uint32_t(summed.size()))), std::string::npos);

    auto checksum = [&](const std::vector<std::string>& f) {
        std::string json = envelope::PayloadJson(f, piece, true);
        return json.substr(json.find("\"checksum\""));
    };
    std::vector<std::string> unflaggedChanged = fields;
    unflaggedChanged[7] = "other";
    EXPECT_EQ(checksum(unflaggedChanged), checksum(fields));
    EXPECT_NE(envelope::PayloadJson(unflaggedChanged, piece, true), envelope::PayloadJson(fields, piece, true));
    const std::vector<std::string> ab = { "a", "1", "1", "b", "2", "1" }, ba = { "b", "2", "1", "a", "1", "1" };
    EXPECT_NE(checksum(ab), checksum(ba));
    EXPECT_EQ(envelope::PayloadJson({}, piece, true), "{\"checksum\":\"" + Md5Hex(piece.data(), 32) + "\"}");

    // A zero byte would end the text the cipher reads: it is escaped, in a
    // quoted value and in an array that goes in unquoted, and the whole
    // payload comes back out of the cipher.
    EXPECT_NE(envelope::PayloadJson({ "z", std::string("a\0b", 3), "1" }, piece, true).find("a\\u0000b"), std::string::npos);
    const std::string array("[\"a\0b\",\"\0\"]", 11);
    const std::string unquoted = envelope::PayloadJson({ "v", array, "1", "w", "2", "1" }, piece, false);
    EXPECT_EQ(unquoted.find('\0'), std::string::npos);
    EXPECT_EQ(unquoted.substr(0, unquoted.find(",\"checksum\"")), "{\"v\":[\"a\\u0000b\",\"\\u0000\"],\"w\":\"2\"");
    envelope::Cut cut;
    ASSERT_TRUE(envelope::ParseCut(kCut, cut));
    const envelope::Pieces pieces = envelope::CutPieces("KXM_O_01", cut, 16);
    std::string back;
    ASSERT_TRUE(envelope::Decipher(envelope::Encipher(unquoted, pieces), pieces, back));
    EXPECT_EQ(back, unquoted);
}

TEST(Envelope, CipherTextIsPaddedToWholeBlocksInUrlSafeBase64)
{
    envelope::Cut cut;
    ASSERT_TRUE(envelope::ParseCut(kCut, cut));
    const envelope::Pieces pieces = envelope::CutPieces("KXM_O_01", cut, 16);
    for (size_t length : { 1u, 15u, 16u, 31u, 32u, 33u, 47u, 48u }) {
        std::string payload = envelope::Encipher(std::string(length, 'x'), pieces);
        EXPECT_EQ(Base64UrlDecode(payload).size(), (length / 16 + 1) * 16) << length;
    }
    std::mt19937 random(29);
    for (int i = 0; i < 200; ++i) {
        std::string text(1 + random() % 90, ' ');
        for (char& c : text)
            c = static_cast<char>(1 + random() % 255);
        std::string payload = envelope::Encipher(text, pieces);
        ASSERT_EQ(payload.find_first_of("+/="), std::string::npos) << payload;
        std::string back;
        ASSERT_TRUE(envelope::Decipher(payload, pieces, back));
        EXPECT_EQ(back, text);
    }
}

TEST(Envelope, CutsArePiecesOfTheTxidDigestWithWrapAround)
{
    envelope::Cut cut;
    for (const char* bad : { "", "1,2", "1,2,3,4", "1,2,64", "a,b,c", "-1,2,3", "1,,3" })
        EXPECT_FALSE(envelope::ParseCut(bad, cut)) << bad;
    ASSERT_TRUE(envelope::ParseCut("60, 0,63", cut));
    const std::string digest = Sha256Hex("KXM_O_01");
    const envelope::Pieces pieces = envelope::CutPieces("KXM_O_01", cut, 16);
    EXPECT_EQ(pieces.key, digest.substr(60) + digest.substr(0, 12));
    EXPECT_EQ(pieces.iv, digest.substr(0, 16));
    EXPECT_EQ(pieces.checksum, digest.substr(63) + digest.substr(0, 31));
}

TEST_F(RoadTest, TransPayloadFieldsAndUrl)
{
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>(GameCenter::MakeTransUrl("dataTrans", "TorvaneApi/"), false, false);
    EXPECT_EQ(request->url.substr(request->url.size() - 24), "/TorvaneApi/dataTrans.do");
    GameCenter::Platform().deviceToken = [] { return std::string("push"); };
    GameCenter::Platform().deviceUUID = [] { return std::string("UUID"); };
    GameCenter::AddIntField(request.Get(), "count", -12, true);
    center.AddMemberToken(request.Get(), false);
    GameCenter::AddDeviceFields(request.Get(), false);
    EXPECT_EQ(request->userTexts, (std::vector<std::string> { "count", "-12", "1", "memberToken", "", "0", "deviceToken",
                                                              "push", "1", "deviceUUID", "UUID", "1", "deviceType", "M", "1" }));
    GameCenter::AddTransPayload(request.Get(), "KXM_O_25", true);
    std::string txid, data;
    ASSERT_TRUE(request->GetField("txid", txid));
    ASSERT_TRUE(request->GetField("data", data));
    EXPECT_EQ(txid, "KXM_O_25");
    envelope::Cut cut;
    envelope::ParseCut(kCut, cut);
    std::string json;
    ASSERT_TRUE(envelope::Decipher(data, envelope::CutPieces(txid, cut, 16), json));
    EXPECT_EQ(json.substr(0, 22), "{\"count\":\"-12\",\"member");
    std::string value;
    EXPECT_TRUE(GameCenter::FindTransField(request.Get(), "deviceUUID", value));
    EXPECT_EQ(value, "UUID");

    // Without a cut setting nothing can be built: "data" goes empty.
    LoadCutSetting("");
    GameCenter::AddTransPayload(request.Get(), "KXM_O_25", true);
    ASSERT_TRUE(request->GetField("data", data));
    EXPECT_TRUE(data.empty());
}

} // namespace

namespace {

// Keeps the last request it accepted, to be finished by the test.
class CapturingConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        if (!HTTPConnection::Start(request))
            return false;
        last = request;
        return true;
    }
    HTTPRequest* last { nullptr };
};

} // namespace

// Every token goes into a request header line: a reply whose token would
// end that line (or add another) keeps the old token and reports a failure;
// a clean token is taken.
TEST_F(RoadTest, TokensThatWouldBreakAHeaderLineAreRefused)
{
    struct Case {
        const char* name;
        std::function<bool(GameCenter&)> request;
        std::function<std::string&(GameCenter&)> token;
    };
    const Case cases[] = {
        { "data", [](GameCenter& c) { return c.RequestDataToken(false, "t"); },
          [](GameCenter& c) -> std::string& { return c.dataToken; } },
        { "discipline", [](GameCenter& c) { return c.RequestDisciplineToken("t"); },
          [](GameCenter& c) -> std::string& { return c.disciplineToken; } },
        { "voxa", [](GameCenter& c) { return c.RequestVoxaToken("t"); },
          [](GameCenter& c) -> std::string& { return c.voxaToken; } },
        { "trade state", [](GameCenter& c) { return c.RequestTradeStateToken(false, "t"); },
          [](GameCenter& c) -> std::string& { return c.tradeStateToken; } },
    };
    struct Reply {
        const char* body;
        const char* kept;
    };
    const Reply replies[] = {
        { "{\"token\":\"new\\r\\nX-Extra: 1\"}", "old" },
        { "{\"token\":\"new\\tx\"}", "old" },
        { "{\"token\":\"fresh\"}", "fresh" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingConnection capturing;
        GameCenter center(nullptr, &capturing);
        c.token(center) = "old";
        for (const Reply& reply : replies) {
            ASSERT_TRUE(c.request(center)) << reply.body;
            ASSERT_NE(capturing.last, nullptr);
            const std::string text = reply.body;
            capturing.SetReplyText(capturing.last, text.data(), text.size());
            capturing.Finish(capturing.last, HTTPRequest::Done, 200);
            EXPECT_EQ(c.token(center), reply.kept) << reply.body;
        }
        EXPECT_FALSE(center.serviceTokenPending);
    }
}

namespace {

// What a list, table or text held before a reply, and whether it still does.
struct Held {
    std::function<void(GameCenter&)> fill;
    std::function<bool(GameCenter&)> kept;
};

template<typename T>
Held List(RecordList<T> GameCenter::*list)
{
    return { [list](GameCenter& c) {
                (c.*list).Clear();
                (c.*list).Add(MakeRef<T>());
                (c.*list).SetKey("held");
            },
             [list](GameCenter& c) { return (c.*list).Count() == 1u && (c.*list).Key() == "held"; } };
}

template<typename V>
Held Value(V GameCenter::*member, V held)
{
    return { [member, held](GameCenter& c) { c.*member = held; },
             [member, held](GameCenter& c) { return c.*member == held; } };
}

} // namespace

// An empty 200 body, one family of replies after another: it wipes nothing
// the data center holds, and the request reports its family's code for an
// unreadable reply.
TEST_F(RoadTest, EmptyBodiesKeepWhatEveryFamilyHeldAndReportItsUnreadableCode)
{
    constexpr int32_t kStockFlagsMessage = 196, kStrategyStocksMessage = 251, kTreasureStocksMessage = 261,
                      kSurpriseIndexMessage = 301;
    struct Family {
        const char* what;
        std::function<bool(GameCenter&)> send;
        int32_t message;
        int32_t code;
        Held held;
    };
    const Family families[] = {
        { "k-line", [](GameCenter& c) { return c.RequestDailyKLine("2330", 10, false, false, "t"); },
          GameCenter::kKLineMessage, GameCenter::ResultDataCenterNotJson, List(&GameCenter::dailyKLine) },
        { "k-line to the quote store", [](GameCenter& c) { return c.RequestDailyKLine("2330", 10, false, true, "t"); },
          GameCenter::kKLineMessage, GameCenter::ResultDataCenterNotJson, List(&GameCenter::dailyKLine) },
        { "trade details to the quote store",
          [](GameCenter& c) { return c.RequestMatchDetails("2330", "TSE", false, "t"); },
          GameCenter::kMatchDetailsFailedMessage, GameCenter::ResultDataCenterNotJson, {} },
        { "ranking", [](GameCenter& c) { return c.RequestMainSectorStocks("S", false, "t"); },
          GameCenter::kSectorStocksMessage, GameCenter::ResultDataCenterNotJson, List(&GameCenter::sectorStocks) },
        { "data set", [](GameCenter& c) { return c.RequestShareHolders("2330", false, "t"); },
          GameCenter::kShareHoldersMessage, GameCenter::ResultDataCenterNotJson, List(&GameCenter::shareHolders) },
        { "start-up table", [](GameCenter& c) { return c.RequestStockFlags14955b(false, "t"); }, kStockFlagsMessage,
          GameCenter::ResultDataCenterNotJson, Value(&GameCenter::stockFlagText14955b, std::string("held")) },
        { "data-center list read by the service parser", [](GameCenter& c) { return c.RequestStrongStocks("t", false); },
          GameCenter::kStrongStocksMessage, GameCenter::ResultServiceNotJson,
          Value(&GameCenter::strongStockSymbols, std::vector<std::string> { "held" }) },
        { "token service", [](GameCenter& c) { return c.RequestLogicStrategy("D1", false, "t"); },
          kStrategyStocksMessage, GameCenter::ResultServiceNotJson, List(&GameCenter::strategyStocks) },
        { "partner", [](GameCenter& c) { return c.RequestTreasureStocks(false, "t"); }, kTreasureStocksMessage,
          GameCenter::ResultUnreadable, List(&GameCenter::treasureStocks1) },
        { "stock selection", [](GameCenter& c) { return c.RequestSurpriseIndex(false); }, kSurpriseIndexMessage,
          GameCenter::ResultUnreadable, List(&GameCenter::quomSurpriseIndexes) },
        { "member service", [](GameCenter& c) { return c.DownloadWatchlistGroups("t", false); },
          GameCenter::kDownloadGroupsMessage, GameCenter::ResultUnreadable, List(&GameCenter::watchlistGroups) },
        { "update list", [](GameCenter& c) { return c.RequestUpdateList(); }, GameCenter::kUpdateListMessage,
          GameCenter::ResultUnreadable, Value(&GameCenter::updateListText, std::string("held")) },
    };
    UIManager::SetCurrent(&recorder.Manager());
    CapturingConnection capturing;
    GameCenter asking(nullptr, &capturing);
    asking.dataToken = asking.disciplineToken = "token";
    for (const Family& f : families) {
        for (const std::string body : { "", " \r\n" }) {
            SCOPED_TRACE(std::string(f.what) + " / body \"" + body + "\"");
            if (f.held.fill)
                f.held.fill(asking);
            capturing.last = nullptr;
            ASSERT_TRUE(f.send(asking));
            ASSERT_NE(capturing.last, nullptr);
            capturing.SetReplyText(capturing.last, body.data(), body.size());
            capturing.Finish(capturing.last, HTTPRequest::Done, 200);
            bool reported = false;
            for (const UiRecorder::Seen& seen : recorder.Take()) {
                if (seen.id == f.message) {
                    EXPECT_EQ(seen.p1, f.code);
                    reported = true;
                }
            }
            EXPECT_TRUE(reported);
            if (f.held.kept) {
                EXPECT_TRUE(f.held.kept(asking));
            }
        }
    }

    // The average volume reports through the global notice, as its other
    // failures do.
    std::vector<StringPreset*> texts;
    for (int32_t id : { int32_t(GameCenter::ResultDataCenterNotJson), 9042 }) {
        auto* preset = new StringPreset;
        preset->id = id;
        preset->Text = preset->TextTC = preset->TextSC = "text " + std::to_string(id);
        StringPreset::Table().Add(preset);
        texts.push_back(preset);
    }
    ASSERT_TRUE(asking.RequestLastAverageVolume("2330", false, "t"));
    capturing.SetReplyText(capturing.last, "", 0);
    capturing.Finish(capturing.last, HTTPRequest::Done, 200);
    const std::vector<UiRecorder::Seen> seen = recorder.Take();
    for (StringPreset* preset : texts) {
        StringPreset::Table().Remove(preset);
        preset->Release();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().id, UIMessageId::Offline);
    EXPECT_EQ(seen.back().text, "text 9049text 9042");
    UIManager::SetCurrent(nullptr);
}

// A reply may make no more nodes than its expected shape needs: a K-line of
// ten rows is capped at ten rows' worth, a reply of unknown shape at the
// default. Exactly the cap is read; one node more is its family's unreadable
// reply and leaves what the data center held.
TEST_F(RoadTest, RepliesPastTheirNodeCapAreUnreadableAndKeepWhatWasHeld)
{
    constexpr int32_t kStockFlagsMessage = 196;
    struct Family {
        const char* what;
        std::function<bool(GameCenter&)> send;
        int32_t message;
        size_t cap;
        Held held;
    };
    const Family families[] = {
        { "k-line of ten rows", [](GameCenter& c) { return c.RequestDailyKLine("2330", 10, false, false, "t"); },
          GameCenter::kKLineMessage, JsonNodeCap(10, GameCenter::CandleChartData::kDailyCells),
          List(&GameCenter::dailyKLine) },
        { "start-up table", [](GameCenter& c) { return c.RequestStockFlags14955b(false, "t"); }, kStockFlagsMessage,
          GameCenter::ReplyNodeLimit(nullptr), Value(&GameCenter::stockFlagText14955b, std::string("held")) },
    };
    UIManager::SetCurrent(&recorder.Manager());
    CapturingConnection capturing;
    GameCenter asking(nullptr, &capturing);
    asking.dataToken = "token";
    for (const Family& f : families) {
        for (size_t rows : { f.cap, f.cap + 1 }) {
            SCOPED_TRACE(std::string(f.what) + ", rows " + std::to_string(rows));
            f.held.fill(asking);
            capturing.last = nullptr;
            ASSERT_TRUE(f.send(asking));
            ASSERT_NE(capturing.last, nullptr);
            // Rows of no cells: one node each, "Data" being the rows' name.
            std::string body = "{\"Data\":[";
            for (size_t i = 0; i < rows; ++i)
                body += "[],";
            body += "]}";
            capturing.SetReplyText(capturing.last, body.data(), body.size());
            capturing.Finish(capturing.last, HTTPRequest::Done, 200);
            const bool fits = rows == f.cap;
            bool reported = false;
            for (const UiRecorder::Seen& seen : recorder.Take()) {
                if (seen.id == f.message) {
                    EXPECT_EQ(seen.p1, fits ? GameCenter::ResultOk : GameCenter::ResultDataCenterNotJson);
                    reported = true;
                }
            }
            EXPECT_TRUE(reported);
            if (!fits) {
                EXPECT_TRUE(f.held.kept(asking));
            }
        }
    }
    UIManager::SetCurrent(nullptr);
}

// A value goes into the payload unquoted only when it is one whole JSON
// array: anything else is quoted, so a value can never add members that
// the checksum does not cover.
TEST(Envelope, OnlyAWholeArrayGoesInUnquoted)
{
    const std::string piece(32, 'p');
    struct Case {
        std::string value;
        bool raw;
    } const cases[] = {
        { R"([{ "id":"12","val":"5"},{ "id":"7","val":"20"}])", true },
        { "[]", true },
        { " [1, -2.5e3, true, null, {\"a\":[\"\\u00e9\\/\"]}] ", false }, // must start with "["
        { "[1, -2.5e3, true, null, {\"a\":[\"\\u00e9\\/\"]}]  \n", true },
        { R"([],"memberId":"other")", false },
        { R"(["a"],"checksum":"0")", false },
        { R"([{"id":"1"}]})", false },
        { "[1 2]", false },
        { "[1,]", false },
        { "[\"unterminated]", false },
        { "[\"a\\x\"]", false },
        { "[\"tab\there\"]", false },
        { "[01]", false },
        { "[{\"a\" 1}]", false },
        { "[[", false },
        { std::string(envelope::kMaxArrayDepth + 1, '[') + std::string(envelope::kMaxArrayDepth + 1, ']'), false },
        { std::string(envelope::kMaxArrayDepth, '[') + std::string(envelope::kMaxArrayDepth, ']'), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(envelope::IsWholeJsonArray(c.value), c.raw);
        const std::string json = envelope::PayloadJson({ "memberId", "me", "1", "condition", c.value, "0" }, piece,
                                                       false);
        const size_t at = json.find("\"condition\":") + 12;
        EXPECT_EQ(json[at] == '"', !c.raw);
        // Read back, the payload has no members but its own three (an empty
        // array reads as no child) and the member id is the one sent.
        if (c.value.size() > 100)
            continue;
        DataNode root;
        JsonParser parser(root);
        ASSERT_TRUE(parser.Parse(json));
        for (const DataNode& member : root.children) {
            const std::string name(member.name);
            EXPECT_TRUE(name == "memberId" || name == "condition" || name == "checksum") << name;
        }
        EXPECT_NE(root.FindChild("checksum"), nullptr);
        ASSERT_NE(root.FindChild("memberId"), nullptr);
        EXPECT_EQ(root.FindChild("memberId")->value, "me");
        root.FindChild("memberId");
        EXPECT_EQ(root.NextChild(), nullptr);
        if (!c.raw) {
            EXPECT_EQ(root.FindChild("condition")->value, c.value);
        }
    }
}
