#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Replaces a whole file so that a failure never leaves it empty or
// half-written: `write` fills a temporary file in the same folder, which is
// flushed to disk and renamed over the file only when everything succeeded.
// `path` is resolved like IFileSystem::Open of the current file system.
// False (and the old file untouched) when the temporary file cannot be made,
// `write` returns false, or a write, flush, sync or the rename fails.
bool RewriteFile(const std::string& path, const std::function<bool(FILE*)>& write);

// RewriteFile with WriteTextFile: malformed text without the mark leaves the
// old file in place.
bool RewriteTextFile(const std::string& path, const std::string& text, bool byteOrderMark);
