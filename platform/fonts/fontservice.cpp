/*
 * Turns a family name and style into an open font face, using fontconfig to choose the file and
 * FreeType to read it. A request first looks in the cache; on a miss, fontconfig completes it and
 * picks the nearest font, whose family names are compared with the accepted ones to tell a real
 * hit from a fallback. If that yields no face, the same style is tried once more as sans-serif,
 * and only when this fails too does the caller get an exception. The faces share one FreeType
 * handle, while the configuration belongs to the service's state.
 */
#include "platform/fonts/fontservice.h"

#include "platform/fonts/fontinternal.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace NFonts {

CFreeTypeLibrary::CFreeTypeLibrary()
{
    const FT_Error error = FT_Init_FreeType(&m_library);
    if (error) {
        m_library = nullptr;
        throw CFontError("FreeType cannot start: " + DescribeFreeTypeError(error));
    }
}

// FT_Done_FreeType also destroys the faces still open on the handle, so this may run only after
// the last of them is gone; the shared ownership sees to that.
CFreeTypeLibrary::~CFreeTypeLibrary()
{
    if (m_library)
        FT_Done_FreeType(m_library);
}

// The header is included inside the function, where the macros turn its entries into initialisers
// of the local table. Its include guard has to be undefined first, or an earlier inclusion would
// leave the table without entries.
std::string DescribeFreeTypeError(FT_Error error)
{
    // FreeType's error list, expanded into a table as its header allows.
    struct SEntry {
        int code;
        const char* message;
    };
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
// The null message ends the search loop. The code could not serve for that, since 0 is also the
// code of FreeType's "no error" entry.
#define FT_ERROR_END_LIST {0, nullptr}};
    static const SEntry kEntries[] =
#include FT_ERRORS_H
    for (const SEntry* entry = kEntries; entry->message; ++entry) {
        if (entry->code == error)
            return entry->message;
    }
    return "FreeType error " + std::to_string(error);
}

namespace {

// Documents name the Japanese faces of Windows; the IPA faces stand in for
// them, each with the same spacing (fixed or proportional) and style.
const char kFaceAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>MS Gothic</family><accept><family>IPAGothic</family></accept></alias>
  <alias binding="same"><family>ＭＳ ゴシック</family><accept><family>IPAGothic</family></accept></alias>
  <alias binding="same"><family>MS PGothic</family><accept><family>IPAPGothic</family></accept></alias>
  <alias binding="same"><family>ＭＳ Ｐゴシック</family><accept><family>IPAPGothic</family></accept></alias>
  <alias binding="same"><family>MS UI Gothic</family><accept><family>IPAPGothic</family></accept></alias>
  <alias binding="same"><family>MS Mincho</family><accept><family>IPAMincho</family></accept></alias>
  <alias binding="same"><family>ＭＳ 明朝</family><accept><family>IPAMincho</family></accept></alias>
  <alias binding="same"><family>MS PMincho</family><accept><family>IPAPMincho</family></accept></alias>
  <alias binding="same"><family>ＭＳ Ｐ明朝</family><accept><family>IPAPMincho</family></accept></alias>
</fontconfig>
)";

// The face fontconfig chose for a request.
struct SMatch {
    std::string path;
    int index = 0;
    bool found = false; // the face is the family asked for or a stand-in the configuration names for it
};

struct SPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using TPattern = std::unique_ptr<FcPattern, SPatternDeleter>;

// Family names compare as fontconfig compares them: blanks and the case of
// ASCII letters do not count.
std::string NormaliseFamily(const char* name)
{
    std::string out;
    for (; *name; ++name) {
        const char c = *name;
        if (c == ' ')
            continue;
        // Only ASCII capitals are folded; the bytes of other UTF-8 characters pass through
        // unchanged. "MS PGothic" becomes "mspgothic".
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

} // namespace

struct CFontService::SState {
    std::shared_ptr<CFreeTypeLibrary> library;
    FcConfig* config = nullptr;
    std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<CFontFace>> faces;

    ~SState()
    {
        faces.clear();
        // The configuration is null when the service's constructor threw before loading it; this
        // destructor still runs then, because the state was already built.
        if (config)
            FcConfigDestroy(config);
    }

    // Fills match with the font nearest to the request, or returns false with the cause in reason.
    // Success does not mean that the family is installed; match.found tells that. Pass a fresh
    // match, since a found flag already set would skip the comparison of names.
    bool Match(const std::string& family, bool bold, bool italic, SMatch& match, std::string& reason) const
    {
        TPattern pattern(FcPatternCreate());
        if (!pattern) {
            reason = "out of memory";
            return false;
        }
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        // The configuration's rules must be applied before the defaults, and both before matching;
        // fontconfig's matcher expects a completed pattern.
        if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) {
            reason = "fontconfig cannot complete the request";
            return false;
        }
        FcDefaultSubstitute(pattern.get());

        // The names that stand for the requested family itself: the family
        // and what the configuration binds strongly to it (metric twins such
        // as Liberation Sans for Arial). The weakly bound rest are the
        // defaults every request ends in.
        std::vector<std::string> accepted;
        FcValue value;
        FcValueBinding binding;
        // A name added through FcPatternAddString is strongly bound, so the requested family
        // itself is among the accepted names. Aliases with binding "same" inherit that strength:
        // "MS Gothic" gives "msgothic" and "ipagothic".
        for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
            if (value.type == FcTypeString && binding != FcValueBindingWeak)
                accepted.push_back(NormaliseFamily(reinterpret_cast<const char*>(value.u.s)));
        }

        FcResult result = FcResultNoMatch;
        TPattern matched(FcFontMatch(config, pattern.get(), &result));
        FcChar8* file = nullptr;
        // The file name points into the matched pattern, so it is copied to match.path before that
        // pattern is released on return.
        if (!matched || FcPatternGetString(matched.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
            reason = "no installed font matches";
            return false;
        }
        match.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(matched.get(), FC_INDEX, 0, &index) == FcResultMatch)
            match.index = index;

        FcChar8* name = nullptr;
        // A font can carry several family names, for instance in different languages, and one
        // accepted name is enough. With "MS Gothic" requested and IPAGothic chosen, "ipagothic" is
        // in the list and the face is no fallback.
        for (int i = 0; !match.found && FcPatternGetString(matched.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            const std::string have = NormaliseFamily(reinterpret_cast<const char*>(name));
            match.found = std::find(accepted.begin(), accepted.end(), have) != accepted.end();
        }

        return true;
    }

    // The family stored in the origin is the one the caller asked for, even when match came from
    // the sans-serif request. A CFontError from opening the file passes through to FindFace.
    std::shared_ptr<CFontFace> Open(const SMatch& match, const std::string& family, bool bold, bool italic,
                                    bool fallback)
    {
        SFaceOrigin origin;
        origin.requestedFamily = family;
        origin.bold = bold;
        origin.italic = italic;
        origin.fallback = fallback;
        return OpenFontFace(library, match.path, match.index, origin);
    }
};

CFontService::CFontService() : m_state(std::make_unique<SState>())
{
    m_state->library = std::make_shared<CFreeTypeLibrary>();
    m_state->config = FcInitLoadConfigAndFonts();
    if (!m_state->config)
        throw CFontError("fontconfig cannot load its configuration");
    // The aliases edit requests rather than the list of fonts, so they can be added after the
    // fonts are loaded.
    if (!FcConfigParseAndLoadFromMemory(m_state->config, reinterpret_cast<const FcChar8*>(kFaceAliases), FcTrue))
        throw CFontError("fontconfig does not accept the face aliases");
}

CFontService::~CFontService() = default;

CFontService& CFontService::GetShared()
{
    // Built on the first call; if the constructor throws, the next call tries again.
    static CFontService service;
    return service;
}

std::shared_ptr<CFontFace> CFontService::FindFace(const std::string& family, bool bold, bool italic)
{
    // The key holds the name exactly as spelt, so "Arial" and "arial" get separate entries
    // although fontconfig treats them alike.
    const auto key = std::make_tuple(family, bold, italic);
    const auto cached = m_state->faces.find(key);
    if (cached != m_state->faces.end())
        return cached->second;

    std::string reason;
    std::shared_ptr<CFontFace> face;
    SMatch match;
    if (m_state->Match(family, bold, italic, match, reason)) {
        try {
            // A match of another family is still opened, marked as a fallback, because
            // fontconfig's nearest choice is better than none.
            face = m_state->Open(match, family, bold, italic, !match.found);
        } catch (const CFontError& error) {
            reason = error.what();
        }
    }
    if (!face) {
        // The chosen file would not load: take the default face instead.
        SMatch fallback;
        std::string fallbackReason;
        if (!m_state->Match("sans-serif", bold, italic, fallback, fallbackReason))
            throw CFontError("No font can be loaded for \"" + family + "\": " + reason + "; " + fallbackReason);
        try {
            // Marked as a fallback whatever match says: a sans-serif face that was found is still
            // not the family requested.
            face = m_state->Open(fallback, family, bold, italic, true);
        } catch (const CFontError& error) {
            throw CFontError("No font can be loaded for \"" + family + "\": " + reason + "; " + error.what());
        }
    }
    // Fallback faces are stored under the requested name too, so a missing family is searched for
    // only once. A request that threw stores nothing and is tried afresh next time.
    m_state->faces.emplace(key, face);
    return face;
}

std::shared_ptr<CFontFace> CFontService::LoadFaceFile(const std::string& path, int faceIndex)
{
    // The default origin asks for neither bold nor italic, so no synthetic style is requested for
    // the face.
    return OpenFontFace(m_state->library, path, faceIndex, SFaceOrigin{});
}

} // namespace NFonts
