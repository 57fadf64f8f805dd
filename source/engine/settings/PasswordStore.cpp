/*
 * Keeps secrets as a key-to-secret map in one file, with each operation built on reading and
 * rewriting the whole of it. Store and Erase load the map with ReadAll, change one entry and hand
 * it to WriteAll, while Lookup only reads. A failed read stops all three, so a file that cannot be
 * read is never replaced by a map missing its entries. The installed store pointer is separate
 * from this and is not owned here.
 */
#include "engine/settings/PasswordStore.h"

#include "engine/codecs/Base64.h"
#include "engine/files/FileRewrite.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

IPasswordStore* g_store = nullptr;

} // namespace

IPasswordStore* GetPasswordStore()
{
    return g_store;
}

void SetPasswordStore(IPasswordStore* store)
{
    g_store = store;
}

bool FilePasswordStore::ReadAll(std::map<std::string, std::string>& secrets) const
{
    IFileSystem* fs = GetFileSystem();
    FILE* file = fs->Open(m_path, "rb");
    // A missing file reads as an empty store, so the first Store can create it.
    if (!file)
        return errno == ENOENT;
    std::string text;
    bool read = ReadTextFile(file, text);
    fs->Close(file);
    if (!read)
        return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        size_t tab = line.find('\t');
        // The encoded text holds no tab or line feed, so both can serve as separators. A line
        // without a tab is skipped, and a repeated key takes its last secret.
        if (tab != std::string::npos)
            secrets[Base64UrlDecode(line.substr(0, tab))] = Base64UrlDecode(line.substr(tab + 1));
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }
    return true;
}

bool FilePasswordStore::WriteAll(const std::map<std::string, std::string>& secrets) const
{
    if (secrets.empty()) {
        std::string real = GetFileSystem()->ResolvePath(m_path);
        // A file already gone counts as removed.
        return std::remove(real.c_str()) == 0 || errno == ENOENT;
    }
    std::string text;
    for (const auto& entry : secrets)
        text += Base64UrlEncode(entry.first) + "\t" + Base64UrlEncode(entry.second) + "\n";
    return RewriteFile(m_path, [&text](FILE* file) {
        // The temporary file is the one renamed into place: restrict it
        // before anything is written to it.
        return fchmod(fileno(file), S_IRUSR | S_IWUSR) == 0 && WriteTextFile(file, text, false);
    });
}

bool FilePasswordStore::Store(const std::string& key, const std::string& secret)
{
    std::map<std::string, std::string> secrets;
    if (!ReadAll(secrets))
        return false;
    secrets[key] = secret;
    return WriteAll(secrets);
}

bool FilePasswordStore::Lookup(const std::string& key, std::string& secret)
{
    secret.clear();
    std::map<std::string, std::string> secrets;
    if (!ReadAll(secrets))
        return false;
    auto it = secrets.find(key);
    if (it == secrets.end())
        return false;
    secret = it->second;
    return true;
}

bool FilePasswordStore::Erase(const std::string& key)
{
    std::map<std::string, std::string> secrets;
    if (!ReadAll(secrets))
        return false;
    // An absent key is success without touching the file.
    if (!secrets.erase(key))
        return true;
    return WriteAll(secrets);
}
