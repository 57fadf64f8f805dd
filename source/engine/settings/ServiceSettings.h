#pragma once

#include <string>

// Deployment values (service hosts, application ids and secrets, product ids,
// lecturer codes) from one settings file, never from the source:
//
//   <Settings>
//     <WebOrigin>https://api.example.net</WebOrigin>
//     <NydraAppSecret>...</NydraAppSecret>
//   </Settings>
//
// The file is "service_settings.xml" in the documents folder, or the path in
// the environment variable STOCKCLIENT_SETTINGS. Texts handed out live for the
// whole run, also across a reload. Any thread.
class ServiceSettings {
public:
    static constexpr const char* kFileName = "service_settings.xml";
    static constexpr const char* kPathVariable = "STOCKCLIENT_SETTINGS";

    // Replaces the settings with the file's; from then on the default file is
    // not read by itself any more. A missing file is no error (the
    // defaults stand; true). False for an unreadable or malformed file or one
    // whose root is not "Settings": the settings are then all defaults.
    static bool Load(const std::string& path);

    // The environment override, else the file in the documents folder, else
    // empty (documents folder not known yet).
    static std::string DefaultPath();

    // The value of `key` (surrounding white space trimmed), or `fallback` when
    // the file does not set it. Loads the default file first when it has not
    // been read (or the default path has changed since).
    static const char* Get(const char* key, const char* fallback);
    static const char* Get(const char* key, const std::string& fallback);

    // A text that lives for the whole run with the same contents.
    static const char* Keep(const std::string& text);
};
