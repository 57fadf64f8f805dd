/*
 * Answers face requests by walking fontconfig's sorted font lists and opening the candidates until
 * one is usable. Match picks a request's main face and FallbackFor a face for a single character;
 * both remember their answers under the request's key, failures included. Seed puts earlier
 * answers into the same maps, and Answered reads them back out. The maps hold plain pointers into
 * m_faces, which owns the opened faces and drops none before the catalog is destroyed.
 */
#include "platform/linux/text/FontCatalog.h"

#include "engine/core/VerboseLog.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {

// Texts are Traditional Chinese: ask for its glyph forms where a face has
// several.
const char* const kTextLanguage = "zh-tw";

struct PatternHolder {
    FcPattern* pattern { FcPatternCreate() };
    ~PatternHolder() { FcPatternDestroy(pattern); }
};

// Frees the sorted list on every way out of a search. The set stays null when FcFontSort gives
// none.
struct FontSetHolder {
    FcFontSet* set { nullptr };
    ~FontSetHolder()
    {
        if (set)
            FcFontSetDestroy(set);
    }
};

// Used by Match and Search alike, so a fallback is sought with the same wishes as the main face.
void AddRequest(FcPattern* pattern, const FaceRequest& request)
{
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
    FcPatternAddInteger(pattern, FC_SLANT, request.slant);
}

// A font can carry several family names, for instance one per language, so each is tried until
// fontconfig has no more. Case is ignored.
bool HasFamily(FcPattern* font, const std::string& family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
            return true;
    }
    return false;
}

} // namespace

// The label is left out, so requests that differ only in label share one answer and one message.
// Family "Sans", weight 50, slant 0 gives "Sans", "50" and "0" on three lines.
std::string FaceRequest::Key() const
{
    return family + '\n' + std::to_string(weight) + '\n' + std::to_string(slant);
}

FontCatalog::FontCatalog()
{
    // If this fails and the library stays null, FontFace::Open refuses every file and no request
    // finds a face.
    FT_Init_FreeType(&m_library);
}

FontCatalog::FontCatalog(FcConfig* config)
    : m_config(config)
{
    FT_Init_FreeType(&m_library);
}

FontCatalog::~FontCatalog()
{
    // The faces must go before the library: FT_Done_FreeType also frees the faces still open in
    // it, and the FontFace destructors would then release them a second time.
    m_faces.clear();
    if (m_library)
        FT_Done_FreeType(m_library);
    if (m_config)
        FcConfigDestroy(m_config);
}

FontCatalog& FontCatalog::Shared()
{
    static FontCatalog catalog;
    return catalog;
}

FontFace* FontCatalog::OpenFace(const std::string& file, int index)
{
    // The index is part of the key because a collection file holds several faces.
    auto key = std::make_pair(file, index);
    auto found = m_faces.find(key);
    if (found != m_faces.end())
        return found->second.get();
    std::unique_ptr<FontFace> face = FontFace::Open(m_library, file, index);
    // A file that fails to open is remembered as null and not tried again.
    return m_faces.emplace(key, std::move(face)).first->second.get();
}

FontFace* FontCatalog::OpenFace(FcPattern* font)
{
    FcChar8* file = nullptr;
    int index = 0;
    // A pattern without a file cannot be opened. One without an index keeps 0, the file's first
    // face.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return OpenFace(reinterpret_cast<const char*>(file), index);
}

FontFace* FontCatalog::Match(const FaceRequest& request)
{
    std::string key = request.Key();
    // A remembered null counts as an answer too, so a request without any usable font is searched
    // for only once.
    auto found = m_matches.find(key);
    if (found != m_matches.end())
        return found->second.face;

    PatternHolder pattern;
    AddRequest(pattern.pattern, request);
    // The configuration's rules, such as family aliases, and then fontconfig's defaults have to be
    // in the pattern before it is sorted by.
    FcConfigSubstitute(m_config, pattern.pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern.pattern);
    FcResult result = FcResultNoMatch;
    FontSetHolder sorted;
    ++m_searches;
    // FcFalse keeps the whole list, without dropping fonts that add no new characters, so there
    // are more candidates if the first does not open.
    sorted.set = FcFontSort(m_config, pattern.pattern, FcFalse, nullptr, &result);

    FontFace* face = nullptr;
    bool exact = false;
    for (int i = 0; sorted.set && i < sorted.set->nfont && !face; ++i) {
        FcPattern* font = sorted.set->fonts[i];
        face = OpenFace(font);
        exact = face && HasFamily(font, request.family);
    }
    m_matches[key] = { face, !exact };
    if (!exact)
        SayStandIn(request, face);
    return face;
}

void FontCatalog::SayStandIn(const FaceRequest& request, const FontFace* face)
{
    // insert tells whether the key is new, which limits the message to one per request.
    if (!m_reported.insert(request.Key()).second)
        return;
    // A face standing in for another ("Helvetica" drawn with its metric
    // twin) is the usual case, not a fault: it goes to the verbose log only.
    if (face)
        VerboseLog("fonts: \"%s\" is not installed; drawing it with %s %s (%s)", request.label.c_str(),
                   face->FamilyName().c_str(), face->StyleName().c_str(), face->File().c_str());
    else
        std::fprintf(stderr, "fonts: no usable font for \"%s\"; its texts are not drawn\n", request.label.c_str());
}

bool FontCatalog::Seed(const std::vector<FaceAnswer>& answers)
{
    // Every face opens first, so that a record gone wrong leaves no answer.
    std::vector<std::pair<FontFace*, FontFace*>> faces;
    for (const FaceAnswer& answer : answers) {
        FontFace* face = OpenFace(answer.face.file, answer.face.index);
        FontFace* fallback = OpenFace(answer.fallback.file, answer.fallback.index);
        // The character is checked in the opened face, as the file's content decides and not the
        // record. Faces opened before a failure stay in m_faces, but no request refers to them
        // yet.
        if (!face || !fallback || !fallback->HasGlyph(answer.codepoint))
            return false;
        faces.emplace_back(face, fallback);
    }
    for (size_t i = 0; i < answers.size(); ++i) {
        const FaceAnswer& answer = answers[i];
        const std::string key = answer.request.Key();
        if (m_matches.emplace(key, MatchAnswer { faces[i].first, answer.standIn }).second && answer.standIn)
            SayStandIn(answer.request, faces[i].first);
        Fallbacks& fallbacks = m_fallbacks[key];
        if (!fallbacks.byCodepoint.emplace(answer.codepoint, faces[i].second).second)
            continue;
        // Listing the face lets FallbackFor try it for further characters before it searches.
        if (std::find(fallbacks.used.begin(), fallbacks.used.end(), faces[i].second) == fallbacks.used.end())
            fallbacks.used.push_back(faces[i].second);
    }
    return true;
}

// Looks up with find only, so asking leaves no empty entries behind.
bool FontCatalog::Answered(const FaceRequest& request, char32_t codepoint, FaceAnswer& answer) const
{
    const std::string key = request.Key();
    auto match = m_matches.find(key);
    auto fallbacks = m_fallbacks.find(key);
    if (match == m_matches.end() || !match->second.face || fallbacks == m_fallbacks.end())
        return false;
    auto fallback = fallbacks->second.byCodepoint.find(codepoint);
    if (fallback == fallbacks->second.byCodepoint.end() || !fallback->second)
        return false;
    answer.request = request;
    answer.face = { match->second.face->File(), match->second.face->Index() };
    answer.standIn = match->second.standIn;
    answer.codepoint = codepoint;
    answer.fallback = { fallback->second->File(), fallback->second->Index() };
    return true;
}

FontFace* FontCatalog::FallbackFor(char32_t codepoint, const FaceRequest& request)
{
    // The reference stays valid through the search below: Search does not touch this map.
    Fallbacks& fallbacks = m_fallbacks[request.Key()];
    auto found = fallbacks.byCodepoint.find(codepoint);
    if (found != fallbacks.byCodepoint.end())
        return found->second;

    // 0x10000 is the first character past the basic plane: U+1F600 prefers a colour face, U+4E2D a
    // plain one.
    bool preferColor = codepoint >= 0x10000;
    FontFace* face = nullptr;
    for (FontFace* used : fallbacks.used) {
        // A used face of the other kind is passed over even if it has the glyph; only Search's
        // second pass may settle for it.
        if (used->IsColor() == preferColor && used->HasGlyph(codepoint)) {
            face = used;
            break;
        }
    }
    if (!face) {
        face = Search(codepoint, request, preferColor);
        if (face)
            fallbacks.used.push_back(face);
    }
    // Null is stored as well, so a character no font covers costs one search per request, not one
    // per drawing.
    fallbacks.byCodepoint[codepoint] = face;
    return face;
}

FontFace* FontCatalog::Search(char32_t codepoint, const FaceRequest& request, bool preferColor)
{
    PatternHolder pattern;
    AddRequest(pattern.pattern, request);
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern.pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so ours can go at once.
    FcCharSetDestroy(wanted);
    FcPatternAddString(pattern.pattern, FC_LANG, reinterpret_cast<const FcChar8*>(kTextLanguage));
    if (preferColor)
        FcPatternAddBool(pattern.pattern, FC_COLOR, FcTrue);
    FcConfigSubstitute(m_config, pattern.pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern.pattern);
    FcResult result = FcResultNoMatch;
    FontSetHolder sorted;
    ++m_searches;
    sorted.set = FcFontSort(m_config, pattern.pattern, FcFalse, nullptr, &result);
    if (!sorted.set)
        return nullptr;

    // First pass: faces of the preferred kind (colour or not); then any.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < sorted.set->nfont; ++i) {
            FcPattern* font = sorted.set->fonts[i];
            FcCharSet* charset = nullptr;
            // The pattern's character set is asked first, which spares opening files that lack the
            // character.
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch
                || !FcCharSetHasChar(charset, codepoint))
                continue;
            // A pattern that says nothing about colour counts as plain.
            FcBool color = FcFalse;
            FcPatternGetBool(font, FC_COLOR, 0, &color);
            if (pass == 0 && (color == FcTrue) != preferColor)
                continue;
            FontFace* face = OpenFace(font);
            // The opened face has the last word, since its character map may differ from what
            // fontconfig lists. A face that fails is tried again in the second pass, but OpenFace
            // already has it.
            if (face && face->HasGlyph(codepoint))
                return face;
        }
    }
    return nullptr;
}
