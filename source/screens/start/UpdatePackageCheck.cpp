#include "screens/start/UpdatePackageCheck.h"

#include "datacenter/GameCenter.h"
#include "engine/codecs/Sha256.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

#include <cctype>
#include <cstdio>
#include <fstream>

namespace {

bool IsHexDigest(const std::string& text)
{
    if (text.size() != 64)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::string ExpectedPackageDigest(const std::string& updateListText, const std::string& packageName)
{
    if (packageName.empty())
        return std::string();
    DataNode list;
    if (!ParseCappedJson(updateListText, list, JsonNodeCap(GameCenter::kUpdateNotes, GameCenter::kUpdateNoteCells)))
        return std::string();
    for (DataNode& entry : list.children) {
        const DataNode* package = entry.FindChild("package");
        const DataNode* digest = entry.FindChild("sha256");
        if (!package || !digest || package->value != packageName)
            continue;
        std::string hex = digest->value;
        for (char& c : hex)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return IsHexDigest(hex) ? hex : std::string();
    }
    return std::string();
}

bool FileSha256Hex(const std::string& path, std::string& hex)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    Sha256 sha;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got > 0)
            sha.Update(buffer, static_cast<uint32_t>(got));
    }
    if (in.bad())
        return false;
    uint8_t digest[32];
    sha.Final(digest);
    static const char kHex[] = "0123456789abcdef";
    hex.clear();
    for (uint8_t b : digest) {
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 0xF]);
    }
    return true;
}

PackageCheck VerifyUpdatePackage(const std::string& path, const std::string& updateListText,
                                 const std::string& packageName)
{
    PackageCheck result = PackageCheck::Verified;
    const std::string expected = ExpectedPackageDigest(updateListText, packageName);
    std::string actual;
    if (expected.empty())
        result = PackageCheck::NoDigest;
    else if (!FileSha256Hex(path, actual))
        result = PackageCheck::Unreadable;
    else if (actual != expected)
        result = PackageCheck::Mismatch;
    if (result != PackageCheck::Verified)
        std::remove(path.c_str());
    return result;
}
