#pragma once

#include <string>
#include <utility>
#include <vector>

// Deployment values (service hosts, application ids and secrets, product ids,
// lecturer codes) from one settings file, never from the source:
//
//   <Settings>
//     <WebOrigin>https://api.example.net</WebOrigin>
//     <NydraAppSecret>...</NydraAppSecret>
//   </Settings>
//
// The file is "service_settings.xml" in the settings folder (SetFolder), or
// the path in the environment variable STOCKCLIENT_SETTINGS. Each setting is
// one element holding text, given once; comments may stand between them.
// Texts handed out live for the whole run, also across a reload. Any thread.
class ServiceSettings {
public:
    static constexpr const char* kFileName = "service_settings.xml";
    static constexpr const char* kPathVariable = "STOCKCLIENT_SETTINGS";

    // Replaces the settings with the file's; from then on the default file is
    // not read by itself any more. A missing file is no error (the
    // defaults stand; true). False for an unreadable or malformed file or one
    // whose root is not "Settings": the settings are then all defaults, and
    // `fault` (else standard error) gets "PATH:LINE: what is wrong".
    static bool Load(const std::string& path, std::string* fault = nullptr);

    // The keys the file last read sets, with their lines, in the file's order.
    static std::vector<std::pair<std::string, int>> KeyLines();
    // The path last read (empty before any).
    static std::string LoadedPath();

    // The folder the default file is in; before it is set, the documents
    // folder.
    static void SetFolder(const std::string& folder);

    // The environment override, else the file in the settings folder, else
    // empty (no folder known yet).
    static std::string DefaultPath();

    // The value of `key` (surrounding white space trimmed), or `fallback` when
    // the file does not set it. Loads the default file first when it has not
    // been read (or the default path has changed since).
    static const char* Get(const char* key, const char* fallback);
    static const char* Get(const char* key, const std::string& fallback);

    // A text that lives for the whole run with the same contents.
    static const char* Keep(const std::string& text);
};
