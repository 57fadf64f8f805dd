#pragma once

#include "engine/core/AsyncTask.h"

#include <cstdint>
#include <functional>
#include <string>

// Reads (mode 0) or writes (mode 1) one text file on a scheduler thread.
class FileTask : public AsyncTask {
public:
    using Callback = std::function<void(RefCountable* owner, const std::string& content, const std::string& tag,
                                        uint32_t userValue)>;

    // Mode 0: reads `path` through the current file system into `content` and
    // hands it to `callback`. Mode 1: replaces `path` with `content` and a
    // UTF-8 mark, whole or not at all. Always asks to run again, so `runs`
    // decides how often.
    bool Run() override;

    int32_t mode { 0 };
    std::string tag;
    std::string path;
    std::string content;
    uint32_t userValue { 0 };
    RefPtr<RefCountable> callbackOwner;
    Callback callback;
};
