#pragma once

#include "platform/linux/text/FontCatalog.h"

#include <string>
#include <vector>

// What the start-up's face requests were answered with (each request's face
// and the face of one character), kept in a file so that a later start opens
// those faces at once and leaves fontconfig's start (some 5 ms of processor
// time: it parses every configuration file and loads its caches) and its
// searches until after the first frame.
//
// An answer holds only while what it came from is unchanged: fontconfig's
// version, the environment that steers it or its default language, the
// configuration files it read and the user's configuration places it would
// read, the font folders it scanned (adding or removing a font changes its
// folder's time, which is how fontconfig checks its own caches) and the face
// files themselves. The file is outside input: anything malformed or out of
// date is not used.
//
// Text lines, fields apart by one space, a path or a value last on its line:
//   stockclient-faces 1
//   version 21401
//   env LANG =C.UTF-8            (or "env LANG -" when not set)
//   config MTIME_NS SIZE PATH    (-1 -1 for a place that does not exist)
//   fontdir MTIME_NS SIZE PATH
//   face INDEX MTIME_NS SIZE PATH
//   answer WEIGHT SLANT STANDIN FACE CODEPOINT FALLBACK FAMILY
//   end
// FACE and FALLBACK count the face lines from 0.
namespace FaceRecord {

// The record of the catalog's answers for `requests` and `codepoint`, read
// from the catalog's fontconfig set-up: call it after Match and FallbackFor
// have answered each. Empty when an answer is missing or cannot be written
// (a path or value with a line break).
std::string Compose(const FontCatalog& catalog, const std::vector<FaceRequest>& requests, char32_t codepoint);

// The answers of a record for every one of `requests` and `codepoint`,
// when the record is whole and everything it depends on is unchanged; false
// otherwise. Calls no fontconfig function but its version.
bool Read(const std::string& text, const std::vector<FaceRequest>& requests, char32_t codepoint,
          std::vector<FaceAnswer>& answers);

// Seeds the catalog from the record file at `path` when it holds valid
// answers for all the requests; false, with the catalog untouched, when not.
bool SeedFromFile(FontCatalog& catalog, const std::string& path, const std::vector<FaceRequest>& requests,
                  char32_t codepoint);

// Replaces the record file whole; false (the old one left) when it fails.
bool Save(const std::string& path, const std::string& text);

// The start-up's face warm-up over a catalog: its faces from the record file
// at `path` when that holds (true), else fontconfig's answers to each request
// and for `codepoint`, with the record of them to save (`record`; empty when
// nothing can be recorded).
bool WarmUp(FontCatalog& catalog, const std::string& path, const std::vector<FaceRequest>& requests,
            char32_t codepoint, std::string& record);

} // namespace FaceRecord
