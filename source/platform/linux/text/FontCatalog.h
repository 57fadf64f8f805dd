#pragma once

#include "platform/linux/text/FontFace.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _FcConfig FcConfig;
typedef struct _FcPattern FcPattern;

// A face asked for by family, weight and slant (fontconfig's scales, e.g.
// FC_WEIGHT_LIGHT, FC_SLANT_OBLIQUE). `label` names it in messages.
struct FaceRequest {
    std::string label;
    std::string family;
    int weight { 0 };
    int slant { 0 };

    std::string Key() const;
};

// Where a face lies: its font file and its place among the file's faces.
struct FaceLocation {
    std::string file;
    int index { 0 };
};

// What Match and FallbackFor answered for one request and one character:
// the request's face (`standIn` when it is not the family asked for) and the
// face that character came from.
struct FaceAnswer {
    FaceRequest request;
    FaceLocation face;
    bool standIn { false };
    char32_t codepoint { 0 };
    FaceLocation fallback;
};

// Finds faces through fontconfig and keeps every face it opened. Main thread
// only, like all text rendering (the shared catalog is filled at start-up by
// the font warm-up, before the first text).
class FontCatalog {
public:
    // Over the process's fontconfig set-up.
    FontCatalog();
    // Over a configuration of its own (taken over and destroyed with it).
    explicit FontCatalog(FcConfig* config);
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // The catalog that the system-text fonts share.
    static FontCatalog& Shared();

    // The best installed face for the request; when it is not the family
    // asked for, says once on standard error which face stands in. Null only
    // when fontconfig finds no usable font at all.
    FontFace* Match(const FaceRequest& request);

    // A face that has a glyph for `codepoint`, close to the request; colour
    // faces are preferred for characters outside the basic plane (emoji) and
    // avoided for the others. Faces already used as fallbacks are tried
    // first, so one script keeps one face. Null when no font covers it.
    FontFace* FallbackFor(char32_t codepoint, const FaceRequest& request);

    // Takes answers an earlier run found, so that Match and FallbackFor give
    // them without asking fontconfig; the faces are opened here, and a stand-in
    // is said as Match says it. All or nothing: false, with no answer taken,
    // when a face does not open or lacks its character. Requests answered
    // already keep their answers.
    bool Seed(const std::vector<FaceAnswer>& answers);
    // What Match and FallbackFor(codepoint) answered for the request; false
    // when either was not asked yet or found no face.
    bool Answered(const FaceRequest& request, char32_t codepoint, FaceAnswer& answer) const;

    // The fontconfig set-up the catalog asks (null: the process's).
    FcConfig* Config() const { return m_config; }
    // How many times fontconfig was asked for a sorted font list.
    int FontconfigSearches() const { return m_searches; }

private:
    FontFace* OpenFace(const std::string& file, int index);
    // The face a fontconfig font pattern names (file and index).
    FontFace* OpenFace(FcPattern* font);
    FontFace* Search(char32_t codepoint, const FaceRequest& request, bool preferColor);
    void SayStandIn(const FaceRequest& request, const FontFace* face);

    FT_Library m_library { nullptr };
    FcConfig* m_config { nullptr };
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> m_faces;
    struct MatchAnswer {
        FontFace* face { nullptr };
        bool standIn { false };
    };
    std::map<std::string, MatchAnswer> m_matches;
    struct Fallbacks {
        std::vector<FontFace*> used;
        std::unordered_map<char32_t, FontFace*> byCodepoint;
    };
    std::map<std::string, Fallbacks> m_fallbacks;
    std::set<std::string> m_reported;
    int m_searches { 0 };
};
