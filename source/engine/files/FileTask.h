#pragma once

#include "engine/core/AsyncTask.h"

#include <cstdint>
#include <functional>
#include <string>

// Reads or writes one text file on a scheduler thread.
class FileTask : public AsyncTask {
public:
    // Any other mode does nothing.
    enum Modes : int32_t { MODE_READ = 0, MODE_WRITE = 1 };
    using Callback = std::function<void(RefCountable* owner, const std::string& content, const std::string& tag,
                                        uint32_t userValue)>;

    // MODE_READ: reads `path` through the current file system into `content`
    // and hands it to `callback`. MODE_WRITE: replaces `path` with `content` and a
    // UTF-8 mark, whole or not at all. Always asks to run again, so `runs`
    // decides how often.
    bool Run() override;

    int32_t mode { MODE_READ };
    std::string tag;
    std::string path;
    std::string content;
    uint32_t userValue { 0 };
    RefPtr<RefCountable> callbackOwner;
    Callback callback;
};
