// The client's envelope against the demo service's (demo/envelope.py) on
// random payloads, both ways: requests the client builds are opened by the
// demo's reader (tests/datacenter/interop/envelope_interop.py), and the
// replies the demo seals are opened by the client's reply parser.
#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/ServiceSettings.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

constexpr const char* kInteropCut = "7,29,41";
constexpr int kCases = 300;

// Pieces values are made of: JSON's special characters, control bytes,
// multi-byte UTF-8 and brackets (quoted all the same: member requests quote
// every value).
const char* const kPieces[] = { "a", "Z", "0", " ", "\"", "\\", "/", "\t", "\n", "\r", "\b", "\f", "\x01", "\x1f",
                                "é", "漢字", "😀", "[", "]", "{", "}", ":", ",", "&", "=", "+", "%", "\\u0041" };

std::string Hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

struct Case {
    std::string txid;
    std::vector<std::string> fields; // triples
};

TEST(EnvelopeInterop, DemoServiceAndClientOpenEachOthersEnvelopes)
{
    char folder[] = "/tmp/vc-envelope-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string settings = std::string(folder) + "/settings.xml";
    const std::string requests = std::string(folder) + "/requests.txt";
    const std::string replies = std::string(folder) + "/replies.txt";
    std::ofstream(settings) << "<Settings><MemberEnvelopeCut>" << kInteropCut << "</MemberEnvelopeCut></Settings>\r\n";
    ASSERT_TRUE(ServiceSettings::Load(settings));

    std::mt19937 random(27);
    const char* const txids[] = { "KXM_O_01", "KXM_O_06", "KXM_O_25", "PN_O_98", "AV_O_58", "HVX_O_07" };
    std::vector<Case> cases;
    {
        std::ofstream out(requests);
        for (int i = 0; i < kCases; ++i) {
            Case c;
            c.txid = txids[random() % 6];
            const int count = static_cast<int>(random() % 9);
            for (int f = 0; f < count; ++f) {
                std::string value;
                for (int n = static_cast<int>(random() % 13); n > 0; --n)
                    value += kPieces[random() % (sizeof kPieces / sizeof *kPieces)];
                c.fields.insert(c.fields.end(), { "f" + std::to_string(f), value, "1" });
            }
            std::string payload;
            ASSERT_TRUE(GameCenter::BuildTransPayload(c.txid, c.fields, payload));
            out << c.txid << '\t' << payload << '\t';
            for (size_t f = 0; f < c.fields.size(); f += 3)
                out << Hex(c.fields[f]) << ',' << Hex(c.fields[f + 1]) << ';';
            out << '\n';
            cases.push_back(std::move(c));
        }
    }

    const std::string command = "/usr/bin/python3 tests/datacenter/interop/envelope_interop.py " + std::string(kInteropCut) +
                                " " + requests + " " + replies;
    EXPECT_EQ(std::system(command.c_str()), 0) << "the demo could not open the client's requests (see above)";

    HTTPConnection connection;
    GameCenter center(nullptr, &connection);
    std::ifstream in(replies);
    std::string line;
    size_t read = 0;
    while (std::getline(in, line) && read < cases.size()) {
        const Case& c = cases[read++];
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        ASSERT_EQ(line.substr(0, tab), c.txid);
        const std::string body = line.substr(tab + 1);
        RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:1/", false, false);
        request->SetField(GameCenter::kTxidField, c.txid);
        connection.SetReplyText(request.Get(), body.data(), body.size());
        request->status = HTTPRequest::Done;
        DataNode tree;
        int code = -1;
        ASSERT_TRUE(center.ParseEncryptedReply(request.Get(), tree, code)) << "reply " << read << ": " << code;
        for (size_t f = 0; f < c.fields.size(); f += 3) {
            DataNode* node = tree.FindChildByString(c.fields[f]);
            ASSERT_NE(node, nullptr) << "reply " << read;
            EXPECT_EQ(node->value, c.fields[f + 1]) << "reply " << read << " field " << c.fields[f];
        }
    }
    EXPECT_EQ(read, cases.size());

    std::remove(settings.c_str());
    std::remove(requests.c_str());
    std::remove(replies.c_str());
    rmdir(folder);
}

} // namespace
