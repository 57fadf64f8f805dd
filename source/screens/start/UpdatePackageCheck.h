#pragma once

#include <cstdint>
#include <string>

// Whether a downloaded installer package may be handed to the system: its
// SHA-256 must equal the "sha256" of the update-list entry whose "package"
// names it. The update list is the service's JSON array (newest first).
enum class PackageCheck : int32_t {
    Verified = 0,
    NoDigest = 1, // the list names no digest for this package (or is not a list)
    Mismatch = 2, // the file's digest differs
    Unreadable = 3, // the file cannot be read
};

// The lower-case hex digest the update list gives for `packageName`; empty
// when none (a malformed list, no entry, or a digest that is not 64 hex digits).
std::string ExpectedPackageDigest(const std::string& updateListText, const std::string& packageName);
// Lower-case hex SHA-256 of a file's bytes; false when it cannot be read.
bool FileSha256Hex(const std::string& path, std::string& hex);
// Checks the file at `path`; anything but Verified deletes it.
PackageCheck VerifyUpdatePackage(const std::string& path, const std::string& updateListText,
                                 const std::string& packageName);
