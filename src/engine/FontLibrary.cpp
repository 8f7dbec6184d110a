#include "engine/FontLibrary.h"

#include <SDL_ttf.h>
#include <sys/stat.h>
#if __has_include(<fontconfig/fontconfig.h>) && defined(QUILLO_FONTCONFIG_LIBRARY)
#include <fontconfig/fontconfig.h>
#define QUILLO_HAS_FONTCONFIG 1
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/SharedLibrary.h"

namespace {

bool IsReadableFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

#ifdef QUILLO_HAS_FONTCONFIG
// fontconfig is opened only for a search (a font the player named, or no font packed with the
// game), so a start that finds its packed font never maps it nor the XML reader it brings.
struct FontconfigCalls {
    decltype(&::FcInit) FcInit = nullptr;
    decltype(&::FcFini) FcFini = nullptr;
    decltype(&::FcNameParse) FcNameParse = nullptr;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute = nullptr;
    decltype(&::FcFontMatch) FcFontMatch = nullptr;
    decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
    decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
};

// The calls, or null when the library or one of them is missing (said once in the log).
const FontconfigCalls* Fontconfig() {
    static const std::unique_ptr<const FontconfigCalls> calls = []() -> std::unique_ptr<const FontconfigCalls> {
        SharedLibrary library(QUILLO_FONTCONFIG_LIBRARY);
        auto table = std::make_unique<FontconfigCalls>();
        LIBRARY_CALL(library, *table, FcInit)
        LIBRARY_CALL(library, *table, FcFini)
        LIBRARY_CALL(library, *table, FcNameParse)
        LIBRARY_CALL(library, *table, FcConfigSubstitute)
        LIBRARY_CALL(library, *table, FcDefaultSubstitute)
        LIBRARY_CALL(library, *table, FcFontMatch)
        LIBRARY_CALL(library, *table, FcPatternGetString)
        LIBRARY_CALL(library, *table, FcPatternDestroy)
        if (!library.IsOpen()) {
            Log::Warning("Fonts cannot be searched for: " + library.Failure());
            return nullptr;
        }
        return table;
    }();
    return calls.get();
}

std::string FontconfigMatch(const std::string& pattern) {
    std::string found;
    const FontconfigCalls* fc = Fontconfig();
    if (!fc || !fc->FcInit()) return found;
    // fontconfig keeps its caches until told to let go; the font search runs rarely, so they go
    // at exit rather than after each search.
    static const bool releaseAtExit = (std::atexit([] { Fontconfig()->FcFini(); }), true);
    (void)releaseAtExit;
    FcPattern* pat = fc->FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return found;
    fc->FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    fc->FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        if (fc->FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found = reinterpret_cast<const char*>(file);
        fc->FcPatternDestroy(match);
    }
    fc->FcPatternDestroy(pat);
    return IsReadableFile(found) ? found : std::string();
}
#else
// Where there is no fontconfig (the browser), only the fonts packed with the game are known.
std::string FontconfigMatch(const std::string&) { return {}; }
#endif

// DejaVu Sans packed with the game's data (the browser build packs it), if it is there.
std::string PackedFont(bool bold) {
    std::string path = AppPaths::Combine(AppPaths::Combine(AppPaths::InstallDataPath(), "fonts"),
                                         bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    return IsReadableFile(path) ? path : std::string();
}

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) Log::Error(std::string("Text is unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (Face& face : m_Faces)
        if (face.font) TTF_CloseFont(face.font);
    if (TTF_WasInit()) TTF_Quit();
}

std::string FontLibrary::FindFontFile(bool bold) {
    if (const char* env = std::getenv("QUILLO_FONT"); env && *env) {
        std::string wanted = env;
        if (IsReadableFile(wanted)) return wanted;
        // A name without a folder is a font pattern ("Noto Sans:bold"); a missing file is not,
        // or fontconfig would hand back whatever font it likes best.
        if (wanted.find('/') == std::string::npos) {
            std::string matched = FontconfigMatch(wanted);
            if (!matched.empty()) return matched;
        }
    }
    if (std::string packed = PackedFont(bold); !packed.empty()) return packed;
    return FontconfigMatch(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book");
}

int FontLibrary::PixelSize(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 512); }

TTF_Font* FontLibrary::Font(float pixelSize, bool bold) {
    const int px = PixelSize(pixelSize);
    const int style = bold ? 1 : 0;
    auto warn = [this](const std::string& line) {
        if (!m_Warned) Log::Error(line);
        m_Warned = true;
        return nullptr;
    };
    Face& face = m_Faces[style];
    if (face.font) {
        if (face.px == px) return face.font;
        // Glyphs drawn at the last size are let go of; lines already set are pictures of their own.
        if (TTF_SetFontSize(face.font, px) != 0) return warn("The font " + m_File[style] + " cannot be set at " + std::to_string(px) + " px: " + TTF_GetError());
        face.px = px;
        ++m_Opened;
        return face.font;
    }
    if (!m_Searched[style]) {
        m_Searched[style] = true;
        m_File[style] = FindFontFile(bold);
    }
    if (m_File[style].empty() || !TTF_WasInit())
        return warn("No font was found for text; set QUILLO_FONT to a TrueType file");
    // The face reads the file as it needs it (FreeType keeps its own copy of the tables it uses
    // and reads each glyph's outline when it is first drawn), so the font file itself, nearly all
    // outlines, is never held in memory.
    SDL_RWops* rw = SDL_RWFromFile(m_File[style].c_str(), "rb");
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) return warn("The font " + m_File[style] + " couldn't be opened: " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    ++m_Opened;
    face = {font, px};
    return font;
}

int FontLibrary::LineSkip(float pixelSize, bool bold) {
    const int key = PixelSize(pixelSize) * 2 + (bold ? 1 : 0);
    if (auto kept = m_LineSkips.find(key); kept != m_LineSkips.end()) return kept->second;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return 0;
    return m_LineSkips[key] = TTF_FontLineSkip(font);
}
