#include "engine/settings/ServiceSettings.h"

#include "engine/documents/DataNode.h"
#include "engine/files/TextFile.h"
#include "engine/files/iosFileSystem.h"
#include "engine/text/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace {

// A settings file is a few dozen lines; anything far larger is a mistake.
const off_t kMaxFileSize = 1 << 20;

// Threads: any; the main thread loads it, any thread looks values up.
struct Store {
    std::mutex lock;
    // Every text ever handed out; never shrinks, so pointers stay valid.
    std::set<std::string> interned;
    std::map<std::string, const char*> values;
    std::vector<std::pair<std::string, int>> keyLines;
    bool loaded = false;
    bool explicitlyLoaded = false; // by Load: no more loads of the default file
    std::string loadedPath;
    std::string folder;

    const char* Intern(const std::string& text) { return interned.insert(text).first->c_str(); }
};

Store& TheStore()
{
    static Store store;
    return store;
}

std::string Trim(std::string_view text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

struct Reading {
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, int>> keyLines;
    int faultLine = 0;
    std::string fault;
};

// The settings dialect: an optional declaration, then <Settings> holding one
// element of text per setting, comments anywhere between elements. The
// reader says where the first thing it cannot read is, and why.
class SettingsReader {
public:
    SettingsReader(std::string_view text, Reading& out) : m_text(text), m_out(out) { }

    bool Read()
    {
        std::string_view name;
        bool opening = false;
        size_t at = 0;
        bool rootClosed = false;
        if (!NextTag(name, opening, rootClosed, at, true))
            return m_out.fault.empty() ? Fail(m_pos, "no <Settings> element") : false;
        if (!opening)
            return Fail(at, "</" + std::string(name) + "> closes nothing");
        if (name != "Settings")
            return Fail(at, "the root element is <" + std::string(name) + ">, not <Settings>");
        while (!rootClosed) {
            bool selfClosing = false;
            if (!NextTag(name, opening, selfClosing, at, false))
                return m_out.fault.empty() ? Fail(m_text.size(), "<Settings> is not closed") : false;
            // <Key/> sets nothing: the key keeps its default.
            if (selfClosing) {
                if (!Note(std::string(name), at))
                    return false;
                continue;
            }
            if (!opening) {
                if (name != "Settings")
                    return Fail(at, "</" + std::string(name) + "> closes nothing (<Settings> is open)");
                break;
            }
            if (!ReadSetting(std::string(name), at))
                return false;
        }
        if (NextTag(name, opening, at, false))
            return Fail(at, "an element after </Settings>");
        return m_out.fault.empty();
    }

private:
    int LineAt(size_t position) const
    {
        position = std::min(position, m_text.size());
        return 1 + int(std::count(m_text.begin(), m_text.begin() + std::ptrdiff_t(position), '\n'));
    }

    bool Fail(size_t position, const std::string& reason)
    {
        if (m_out.fault.empty()) {
            m_out.faultLine = LineAt(position);
            m_out.fault = reason;
        }
        return false;
    }

    static bool NameChar(char c, bool first)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
               (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
    }

    // The next opening or closing tag after blanks and comments; false at
    // the end of the text, or with the fault set. Text between elements is a
    // fault; a declaration only where `prologue` allows it.
    bool NextTag(std::string_view& name, bool& opening, size_t& at, bool prologue)
    {
        bool selfClosing = false;
        return NextTag(name, opening, selfClosing, at, prologue);
    }

    bool NextTag(std::string_view& name, bool& opening, bool& selfClosing, size_t& at, bool prologue)
    {
        selfClosing = false;
        for (;;) {
            size_t next = m_text.find_first_not_of(" \t\r\n", m_pos);
            if (next == std::string_view::npos) {
                m_pos = m_text.size();
                return false;
            }
            if (m_text[next] != '<')
                return Fail(next, "text outside a setting: \"" + Snippet(next) + "\"");
            at = next;
            std::string_view rest = m_text.substr(next);
            if (rest.compare(0, 4, "<!--") == 0) {
                size_t close = m_text.find("-->", next + 4);
                if (close == std::string_view::npos)
                    return Fail(next, "a comment (<!--) is not closed with -->");
                m_pos = close + 3;
                continue;
            }
            if (rest.compare(0, 2, "<?") == 0) {
                size_t close = m_text.find("?>", next + 2);
                if (!prologue || m_pos != 0 || close == std::string_view::npos)
                    return Fail(next, "a declaration (<?...?>) may only begin the file");
                m_pos = close + 2;
                continue;
            }
            size_t close = m_text.find('>', next + 1);
            if (close == std::string_view::npos)
                return Fail(next, "a tag is not closed with >: \"" + Snippet(next) + "\"");
            std::string_view body = m_text.substr(next + 1, close - next - 1);
            opening = body.empty() || body.front() != '/';
            if (!opening)
                body.remove_prefix(1);
            const bool empty = opening && !body.empty() && body.back() == '/';
            if (empty)
                body.remove_suffix(1);
            while (!body.empty() && (body.back() == ' ' || body.back() == '\t' || body.back() == '\r' ||
                                     body.back() == '\n'))
                body.remove_suffix(1);
            size_t length = 0;
            while (length < body.size() && NameChar(body[length], length == 0))
                ++length;
            if (length == 0)
                return Fail(next, "\"" + Snippet(next) + "\" is not a tag");
            if (length < body.size()) {
                const bool attribute = body.find('=') != std::string_view::npos;
                return Fail(next, std::string(attribute ? "attributes are not read: " : "not a tag: ") + "<" +
                                      std::string(body) + "> (elements only, as <Name>value</Name>)");
            }
            name = body;
            m_pos = close + 1;
            selfClosing = empty;
            return true;
        }
    }

    // Records the key's line; a key given twice is a fault.
    bool Note(const std::string& key, size_t at)
    {
        for (const auto& [known, knownLine] : m_out.keyLines) {
            if (known == key)
                return Fail(at, key + " is set twice (first on line " + std::to_string(knownLine) + ")");
        }
        m_out.keyLines.emplace_back(key, LineAt(at));
        return true;
    }

    // The value of one setting, up to its closing tag.
    bool ReadSetting(const std::string& key, size_t at)
    {
        const int line = LineAt(at);
        size_t end = m_text.find('<', m_pos);
        if (end == std::string_view::npos)
            return Fail(at, "<" + key + "> is not closed");
        std::string_view raw = m_text.substr(m_pos, end - m_pos);
        for (size_t amp = raw.find('&'); amp != std::string_view::npos; amp = raw.find('&', amp + 1)) {
            std::string_view entity = raw.substr(amp);
            if (entity.compare(0, 5, "&amp;") != 0 && entity.compare(0, 4, "&lt;") != 0 &&
                entity.compare(0, 4, "&gt;") != 0)
                return Fail(m_pos + amp, "in <" + key + ">, \"&\" is written \"&amp;\"");
        }
        std::string_view closing = m_text.substr(end);
        const std::string expected = "</" + key + ">";
        // The closing tag, blanks before its ">" allowed.
        size_t closed = closing.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0
                            ? closing.find_first_not_of(" \t\r\n", expected.size() - 1)
                            : std::string_view::npos;
        if (closed == std::string_view::npos || closing[closed] != '>') {
            if (closing.compare(0, 2, "</") == 0)
                return Fail(end, "<" + key + "> (line " + std::to_string(line) + ") is not closed: " + expected +
                                     " must come before " + Tag(closing));
            return Fail(end, "<" + key + "> holds \"" + Snippet(end) + "\": a setting holds text only");
        }
        if (!Note(key, at))
            return false;
        m_out.values[key] = Trim(XmlUnescape(raw));
        m_pos = end + closed + 1;
        return true;
    }

    // The tag `text` begins with, to its ">" or the end of its line.
    static std::string Tag(std::string_view text)
    {
        const size_t close = text.find('>');
        const size_t end = std::min(close == std::string_view::npos ? close : close + 1, text.find('\n'));
        return std::string(text.substr(0, end));
    }

    // A short piece of the text from `position`, to show where.
    std::string Snippet(size_t position) const
    {
        constexpr size_t kShown = 24;
        std::string_view piece = m_text.substr(position, kShown + 1);
        piece = piece.substr(0, piece.find('\n'));
        if (piece.size() > kShown)
            return Trim(piece.substr(0, kShown)) + "...";
        return Trim(piece);
    }

    std::string_view m_text;
    Reading& m_out;
    size_t m_pos = 0;
};

// Reads and parses without taking the store's lock. False with the fault
// ("PATH:LINE: reason") set; `missing` when there is no file.
bool ReadSettings(const std::string& path, Reading& out, bool& missing, std::string& fault)
{
    missing = false;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        missing = errno == ENOENT;
        if (!missing)
            fault = path + ": cannot open it (" + std::strerror(errno) + ")";
        return missing;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxFileSize) {
        fault = path + ": not a settings file (a folder, a device or over 1 MiB)";
        return false;
    }
    // The path is a deployment path, not a resource: plain stdio.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        fault = path + ": cannot open it (" + std::strerror(errno) + ")";
        return false;
    }
    std::string text;
    bool read = ReadTextFile(file, text);
    std::fclose(file);
    if (!read) {
        fault = path + ": not UTF-8 or UTF-16 text";
        return false;
    }
    if (!SettingsReader(text, out).Read()) {
        fault = path + ":" + std::to_string(out.faultLine) + ": " + out.fault;
        out.values.clear();
        out.keyLines.clear();
        return false;
    }
    return true;
}

bool LoadInto(Store& store, const std::string& path, bool explicitly, std::string* faultOut)
{
    Reading reading;
    bool missing = false;
    std::string fault;
    bool ok = path.empty() || ReadSettings(path, reading, missing, fault);
    if (!ok) {
        if (faultOut)
            *faultOut = fault;
        else
            std::fprintf(stderr, "settings: %s; using defaults\n", fault.c_str());
    }
    std::lock_guard<std::mutex> guard(store.lock);
    store.values.clear();
    store.keyLines.clear();
    if (ok) {
        for (const auto& [key, value] : reading.values)
            store.values[key] = store.Intern(value);
        store.keyLines = std::move(reading.keyLines);
    }
    store.loaded = true;
    store.explicitlyLoaded = store.explicitlyLoaded || explicitly;
    store.loadedPath = path;
    return ok;
}

} // namespace

bool ServiceSettings::Load(const std::string& path, std::string* fault)
{
    return LoadInto(TheStore(), path, true, fault);
}

std::vector<std::pair<std::string, int>> ServiceSettings::KeyLines()
{
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    return store.keyLines;
}

std::string ServiceSettings::LoadedPath()
{
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    return store.loadedPath;
}

void ServiceSettings::SetFolder(const std::string& folder)
{
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    store.folder = folder;
}

std::string ServiceSettings::DefaultPath()
{
    const char* overridden = std::getenv(kPathVariable);
    if (overridden && *overridden)
        return overridden;
    std::string folder;
    {
        Store& store = TheStore();
        std::lock_guard<std::mutex> guard(store.lock);
        folder = store.folder;
    }
    if (folder.empty())
        folder = iosFileSystem::Instance().DocumentsRoot();
    if (folder.empty())
        return {};
    if (folder.back() != '/')
        folder += '/';
    return folder + kFileName;
}

const char* ServiceSettings::Get(const char* key, const char* fallback)
{
    Store& store = TheStore();
    std::string path = DefaultPath();
    bool stale = false;
    {
        std::lock_guard<std::mutex> guard(store.lock);
        stale = !store.explicitlyLoaded && (!store.loaded || store.loadedPath != path);
    }
    if (stale)
        LoadInto(store, path, false, nullptr);
    std::lock_guard<std::mutex> guard(store.lock);
    auto found = store.values.find(key);
    if (found != store.values.end())
        return found->second;
    return store.Intern(fallback ? fallback : "");
}

const char* ServiceSettings::Get(const char* key, const std::string& fallback) { return Get(key, fallback.c_str()); }

const char* ServiceSettings::Keep(const std::string& text)
{
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    return store.Intern(text);
}
