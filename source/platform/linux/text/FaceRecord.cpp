/*
 * Turns the catalog's answers for a set of face requests into a text record, and takes such a
 * record back when the state it was made under still holds. WarmUp drives both ways: SeedFromFile
 * loads the text, Read parses it and compares it with the present state, and the catalog then
 * opens the faces it names. When that fails, the catalog searches through fontconfig and Compose
 * builds a new record, which goes back to the caller; Save is the separate step that writes it.
 * Compose and ReadLine must agree on each line's fields and their order.
 */
#include "platform/linux/text/FaceRecord.h"

#include "engine/files/FileRewrite.h"

#include <fontconfig/fontconfig.h>

#include <sys/stat.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>

namespace {

// Parse compares this line whole, so changing the number makes records of the old layout be
// refused and searched for anew.
const char* const kHeader = "stockclient-faces 1";
const char* const kEnd = "end";

// A record is a few kilobytes; anything much longer is not one.
constexpr long kMaxRecordBytes = 1 << 20;

// The environment fontconfig reads its configuration and caches by, and the
// locale its default language comes from.
const char* const kEnvironment[] = { "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "XDG_CONFIG_HOME",
                                     "XDG_DATA_HOME",   "XDG_CACHE_HOME",  "HOME",               "LANG",
                                     "LC_ALL",          "LC_CTYPE",        "LANGUAGE" };

// A file or folder as found now: its time in nanoseconds and its size, both
// -1 when it cannot be seen.
struct Place {
    // Since -1 stands for "not there", a place missing both then and now compares equal, while one
    // that has appeared since does not.
    int64_t mtime { -1 };
    int64_t size { -1 };
    std::string path;

    bool operator==(const Place& other) const
    {
        return mtime == other.mtime && size == other.size && path == other.path;
    }
};

// The path is filled in even when stat fails, so an absent place can still be written and
// compared. stat follows links: a link is judged by its target.
Place Look(const std::string& path)
{
    Place place;
    place.path = path;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        // Whole seconds and the rest go into one number: 1700000000 s and 5 ns give
        // 1700000000000000005, well inside 64 bits.
        place.mtime = int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        place.size = int64_t(status.st_size);
    }
    return place;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // The mark in front keeps a variable set to nothing ("=") apart from one not set ("-"), and
    // keeps the field from being empty, which ReadLine refuses.
    return value ? std::string("=") + value : std::string("-");
}

// Configuration places of the member's own that fontconfig reads when they
// exist: made later, they are in no list of the files it read.
std::vector<std::string> UserConfigPlaces()
{
    std::vector<std::string> places;
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty variable counts as not set. XDG_CONFIG_HOME wins; otherwise HOME's .config folder
    // is used, and with neither there is no folder to watch.
    std::string config = xdg && *xdg ? xdg : home && *home ? std::string(home) + "/.config" : "";
    if (!config.empty()) {
        places.push_back(config + "/fontconfig");
        places.push_back(config + "/fontconfig/fonts.conf");
        places.push_back(config + "/fontconfig/conf.d");
    }
    if (home && *home) {
        places.push_back(std::string(home) + "/.fonts.conf");
        places.push_back(std::string(home) + "/.fonts.conf.d");
    }
    return places;
}

// Copies the strings out and then frees the list, so the caller must not use the list afterwards.
// A null list gives no strings.
std::vector<std::string> Strings(FcStrList* list)
{
    std::vector<std::string> strings;
    if (!list)
        return strings;
    while (FcChar8* string = FcStrListNext(list))
        strings.emplace_back(reinterpret_cast<const char*>(string));
    FcStrListDone(list);
    return strings;
}

// A line break would split a record line in two, and Parse refuses a text with a zero byte, so
// Compose gives up on values holding either.
bool OneLine(const std::string& text)
{
    return text.find('\n') == std::string::npos && text.find('\0') == std::string::npos;
}

// "MTIME SIZE PATH", the end of a place's line.
std::string PlaceFields(const Place& place)
{
    return std::to_string(place.mtime) + ' ' + std::to_string(place.size) + ' ' + place.path + '\n';
}

// Reads one field up to the next space (or the line's end).
bool NextField(std::string_view& line, std::string_view& field)
{
    // Cuts the field off the front of the line: "12 34 /a b" gives "12", then "34", and leaves "/a
    // b". Two spaces in a row make an empty field, which fails.
    if (line.empty())
        return false;
    const size_t space = line.find(' ');
    field = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    return !field.empty();
}

template <typename Number>
bool NextNumber(std::string_view& line, Number& number)
{
    std::string_view field;
    if (!NextField(line, field))
        return false;
    // The number must fill its field: "12x", an out-of-range value or a minus sign on an unsigned
    // type all fail. from_chars ignores the locale, so the record reads the same under any.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return error == std::errc() && end == field.data() + field.size();
}

bool ReadPlace(std::string_view line, Place& place)
{
    // What is left after the two numbers is the path, spaces included; a line without one is
    // refused.
    if (!NextNumber(line, place.mtime) || !NextNumber(line, place.size) || line.empty())
        return false;
    place.path = std::string(line);
    return true;
}

// Its position in Record::faces is the number by which answer lines refer to it.
struct RecordedFace {
    int index { 0 };
    Place place;
};

// `face` and `fallback` are positions in Record::faces as read; nothing has checked them against
// the list until Read does.
struct RecordedAnswer {
    int weight { 0 };
    int slant { 0 };
    int standIn { 0 };
    size_t face { 0 };
    uint32_t codepoint { 0 };
    size_t fallback { 0 };
    std::string family;
};

// The version starts at a value fontconfig never reports, so a record without a version line fails
// in Unchanged.
struct Record {
    int version { -1 };
    std::map<std::string, std::string> environment;
    std::vector<Place> places;
    std::vector<RecordedFace> faces;
    std::vector<RecordedAnswer> answers;
};

// Adds one line's content to the record. An unknown kind fails, which makes Parse refuse the whole
// text rather than skip a line.
bool ReadLine(std::string_view line, Record& record)
{
    std::string_view kind;
    if (!NextField(line, kind))
        return false;
    if (kind == "version")
        return NextNumber(line, record.version) && line.empty();
    if (kind == "env") {
        std::string_view name;
        if (!NextField(line, name) || line.empty() || (line[0] != '=' && line != "-"))
            return false;
        // A name given twice fails here. Unchanged relies on that when it compares only the number
        // of names.
        return record.environment.emplace(std::string(name), std::string(line)).second;
    }
    if (kind == "config" || kind == "fontdir") {
        Place place;
        if (!ReadPlace(line, place))
            return false;
        // Configuration files and font folders share one list because both are checked in the same
        // way.
        record.places.push_back(std::move(place));
        return true;
    }
    if (kind == "face") {
        RecordedFace face;
        if (!NextNumber(line, face.index) || face.index < 0 || !ReadPlace(line, face.place))
            return false;
        record.faces.push_back(std::move(face));
        return true;
    }
    if (kind == "answer") {
        RecordedAnswer answer;
        // The fields stand in the order Compose writes them. The family comes last since it may
        // contain spaces.
        if (!NextNumber(line, answer.weight) || !NextNumber(line, answer.slant) || !NextNumber(line, answer.standIn)
            || (answer.standIn != 0 && answer.standIn != 1) || !NextNumber(line, answer.face)
            || !NextNumber(line, answer.codepoint) || !NextNumber(line, answer.fallback) || line.empty())
            return false;
        answer.family = std::string(line);
        record.answers.push_back(std::move(answer));
        return true;
    }
    return false;
}

// On failure the record may be partly filled, so it is to be used only after true.
bool Parse(const std::string& text, Record& record)
{
    if (text.find('\0') != std::string::npos)
        return false;
    std::string_view rest(text);
    bool first = true;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // Every line ends with a line break: a cut record has none at its end.
        if (end == std::string_view::npos)
            return false;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (first) {
            if (line != kHeader)
                return false;
            first = false;
        } else if (line == kEnd) {
            // The end line must be the very last: text after it makes the record invalid.
            return rest.empty();
        } else if (!ReadLine(line, record)) {
            return false;
        }
    }
    // Reached by an empty text and by one whose lines run out before the end line.
    return false;
}

bool Unchanged(const Record& record)
{
    if (record.version != FcGetVersion())
        return false;
    // With equal counts and each of our names found below, the record can hold no other name. A
    // record made with a different list of variables is therefore refused.
    if (record.environment.size() != std::size(kEnvironment))
        return false;
    for (const char* name : kEnvironment) {
        auto found = record.environment.find(name);
        if (found == record.environment.end() || found->second != Environment(name))
            return false;
    }
    for (const Place& place : record.places) {
        if (!(Look(place.path) == place))
            return false;
    }
    for (const RecordedFace& face : record.faces) {
        if (!(Look(face.place.path) == face.place))
            return false;
    }
    return true;
}

} // namespace

namespace FaceRecord {

// Gives either a whole record or an empty string, never a part of one. The answers are gathered
// first, so a missing one costs no look at the files.
std::string Compose(const FontCatalog& catalog, const std::vector<FaceRequest>& requests, char32_t codepoint)
{
    std::vector<FaceAnswer> answers;
    for (const FaceRequest& request : requests) {
        FaceAnswer answer;
        if (!catalog.Answered(request, codepoint, answer) || !OneLine(request.family))
            return "";
        answers.push_back(std::move(answer));
    }

    std::string text = std::string(kHeader) + "\nversion " + std::to_string(FcGetVersion()) + '\n';
    for (const char* name : kEnvironment) {
        const std::string value = Environment(name);
        if (!OneLine(value))
            return "";
        text += std::string("env ") + name + ' ' + value + '\n';
    }
    std::vector<std::string> configs = Strings(FcConfigGetConfigFiles(catalog.Config()));
    // Some of these may already be in fontconfig's own list. A path written twice is merely
    // checked twice.
    for (std::string& place : UserConfigPlaces())
        configs.push_back(std::move(place));
    for (const std::string& path : configs) {
        if (!OneLine(path) || path.empty())
            return "";
        text += "config " + PlaceFields(Look(path));
    }
    for (const std::string& path : Strings(FcConfigGetFontDirs(catalog.Config()))) {
        if (!OneLine(path) || path.empty())
            return "";
        text += "fontdir " + PlaceFields(Look(path));
    }

    std::vector<std::pair<std::string, int>> faces;
    // Gives a face its number, adding it on first sight, so a shared face gets one line. Requests
    // answered with A and B, both falling back to C, number them A 0, C 1, B 2, and C is 1 again.
    auto number = [&](const FaceLocation& location) {
        const auto key = std::make_pair(location.file, location.index);
        for (size_t i = 0; i < faces.size(); ++i) {
            if (faces[i] == key)
                return i;
        }
        faces.push_back(key);
        return faces.size() - 1;
    };
    // Kept aside because the face list is only complete once all answers are numbered, while the
    // record puts the face lines first.
    std::string answerLines;
    for (const FaceAnswer& answer : answers) {
        const size_t face = number(answer.face);
        const size_t fallback = number(answer.fallback);
        // The character goes out as a decimal number: U+4E2D is written 20013.
        answerLines += "answer " + std::to_string(answer.request.weight) + ' ' + std::to_string(answer.request.slant)
            + ' ' + (answer.standIn ? '1' : '0') + ' ' + std::to_string(face) + ' '
            + std::to_string(uint32_t(answer.codepoint)) + ' ' + std::to_string(fallback) + ' '
            + answer.request.family + '\n';
    }
    for (const auto& [file, index] : faces) {
        if (!OneLine(file) || file.empty())
            return "";
        text += "face " + std::to_string(index) + ' ' + PlaceFields(Look(file));
    }
    return text + answerLines + kEnd + '\n';
}

// `answers` is replaced only on success; after false it still holds what the caller had.
bool Read(const std::string& text, const std::vector<FaceRequest>& requests, char32_t codepoint,
          std::vector<FaceAnswer>& answers)
{
    Record record;
    if (!Parse(text, record) || !Unchanged(record))
        return false;
    std::vector<FaceAnswer> found;
    for (const FaceRequest& request : requests) {
        // The label takes no part in the comparison, as the record does not hold it. Extra answers
        // in the record do no harm, but each request needs one.
        const RecordedAnswer* match = nullptr;
        for (const RecordedAnswer& answer : record.answers) {
            if (answer.family == request.family && answer.weight == request.weight && answer.slant == request.slant
                && answer.codepoint == uint32_t(codepoint)) {
                match = &answer;
                break;
            }
        }
        // The face numbers come from the file, so they are checked against the list before they
        // index it.
        if (!match || match->face >= record.faces.size() || match->fallback >= record.faces.size())
            return false;
        const RecordedFace& face = record.faces[match->face];
        const RecordedFace& fallback = record.faces[match->fallback];
        found.push_back({ request, { face.place.path, face.index }, match->standIn == 1, codepoint,
                          { fallback.place.path, fallback.index } });
    }
    answers = std::move(found);
    return true;
}

bool SeedFromFile(FontCatalog& catalog, const std::string& path, const std::vector<FaceRequest>& requests,
                  char32_t codepoint)
{
    struct stat status {};
    // Checked before opening, as opening a pipe could block and a huge file would be read into
    // memory whole.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxRecordBytes)
        return false;
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<FaceAnswer> answers;
    // The size is checked again on what was read, since the file may have grown after stat. Seed
    // runs last, so the catalog is touched only by a fully valid record.
    return !file.bad() && long(text.size()) <= kMaxRecordBytes && Read(text, requests, codepoint, answers)
        && catalog.Seed(answers);
}

// An empty text is Compose's sign for "nothing to record" and must not replace a good file. A
// short write is reported to RewriteFile as a failure.
bool Save(const std::string& path, const std::string& text)
{
    return !text.empty()
        && RewriteFile(path, [&](FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); });
}

bool WarmUp(FontCatalog& catalog, const std::string& path, const std::vector<FaceRequest>& requests,
            char32_t codepoint, std::string& record)
{
    // Cleared first, so after a successful seeding the caller finds nothing to save.
    record.clear();
    if (!path.empty() && SeedFromFile(catalog, path, requests, codepoint))
        return true;
    // The process's set-up starts here rather than inside the first search.
    if (!catalog.Config())
        FcInit();
    // Both calls are needed for each request: Answered, and so Compose, fails if either is
    // missing.
    for (const FaceRequest& request : requests) {
        catalog.Match(request);
        catalog.FallbackFor(codepoint, request);
    }
    if (!path.empty())
        record = Compose(catalog, requests, codepoint);
    return false;
}

} // namespace FaceRecord
