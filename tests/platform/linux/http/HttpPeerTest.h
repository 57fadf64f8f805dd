#pragma once

#include "net/PeerProcess.h"
#include "platform/linux/http/HttpDownloader.h"

#include <gtest/gtest.h>
#include <string>

// Tests against the loopback HTTP and HTTPS servers
// (tests/net/peers/http_peer.py): one peer for the whole program, as making
// its keys takes a moment.
class HttpPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!Peer())
            Peer() = new PeerProcess(PeerScript("http_peer.py"), 30000);
    }
    void SetUp() override { ASSERT_TRUE(Peer()->Ready()) << "the HTTP test peer did not start"; }

    static PeerProcess*& Peer()
    {
        static PeerProcess* peer = nullptr;
        return peer;
    }
    static std::string Http(const std::string& path) { return "http://127.0.0.1:" + std::to_string(Peer()->Port("http")) + path; }
    static std::string Https(const std::string& path) { return "https://localhost:" + std::to_string(Peer()->Port("https")) + path; }
    // Trusts the peer's test CA; 10 s time-out.
    static HttpTransferOptions Trusting()
    {
        HttpTransferOptions options;
        options.certificateFile = Peer()->Text("ca");
        options.timeoutSeconds = 10;
        return options;
    }
};
