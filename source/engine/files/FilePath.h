#pragma once

#include <string>

class IFileSystem;

// Path helpers around the current file system. Paths use "/"; "\" is accepted
// as a separator where paths come from layout files.

// Directory part (before the last "/" or "\", without it) and file part
// (after it). Without a separator the directory is empty.
void SplitPath(const std::string& path, std::string& directory, std::string& file);

// In place: "\" to "/", a trailing "/" added to a non-empty text, and a drive
// prefix (everything up to and including the first ":") erased.
void NormalizeDirectory(std::string& directory);

// The path from `base` to `target`, both directories, compared without letter
// case: "../" for each folder of `base` below the common part, then the rest
// of `target`. Lower case, ending in "/"; empty when both are the same.
std::string RelativeDirectory(const std::string& target, const std::string& base);

// `path` relative to GetCurrentDir(); unchanged when it has no directory part.
std::string MakeRelativePath(const std::string& path);

// The current directory of the current file system, with "/" appended unless
// it is empty or already ends in a separator.
std::string GetCurrentDir();

// The whole current directory of `fileSystem` as its GetCurrentDir reports it
// (no separator appended), however long; empty when it cannot be read.
std::string ReadCurrentDir(IFileSystem& fileSystem);

// Changes the current file system's directory to the directory part of `path`
// (also when empty) and returns the file part.
std::string ChangeToFileDirectory(const std::string& path);

// Collapses "//", "." and ".." of a "/"-separated path without touching the
// disk. False when ".." would climb above the start of a relative path or
// above "/". No trailing "/"; an empty relative result is ".".
bool NormalizePathLexically(const std::string& path, std::string& out);
