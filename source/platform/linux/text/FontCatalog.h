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

private:
    FontFace* OpenFace(const std::string& file, int index);
    // The face a fontconfig font pattern names (file and index).
    FontFace* OpenFace(FcPattern* font);
    FontFace* Search(char32_t codepoint, const FaceRequest& request, bool preferColor);

    FT_Library m_library { nullptr };
    FcConfig* m_config { nullptr };
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> m_faces;
    std::map<std::string, FontFace*> m_matches;
    struct Fallbacks {
        std::vector<FontFace*> used;
        std::unordered_map<char32_t, FontFace*> byCodepoint;
    };
    std::map<std::string, Fallbacks> m_fallbacks;
    std::set<std::string> m_reported;
};
