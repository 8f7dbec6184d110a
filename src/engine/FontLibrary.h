#pragma once
// The fonts text is drawn in. The font file is found once (fontconfig, or $QUILLO_FONT) and opened
// once per weight; the face is set to whichever pixel size text is asked in, reading the file as
// it goes.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font file used for text: $QUILLO_FONT when it names a readable file (or a font pattern
    // that fontconfig knows), else DejaVu Sans (bold or book) from the game's data folder's fonts/
    // when packed there, else through fontconfig. Empty if none.
    static std::string FindFontFile(bool bold);
    // The whole pixel size text of `pixelSize` is set in.
    static int PixelSize(float pixelSize);

    // The font at that size, or null (logged once) when there is none. It stays at that size only
    // until a font of the same weight is asked for again. A size is asked for only to set a line or
    // measure text not kept yet, so a screen's text once set needs none.
    TTF_Font* Font(float pixelSize, bool bold);
    // The distance between lines of text at that size (0 without a font), learnt once per size.
    int LineSkip(float pixelSize, bool bold);
    // Sizes made ready (a face opened, or set to another size) since this library was made (for
    // tests and measurements).
    int Opened() const { return m_Opened; }

private:
    // One open face per weight (each holds its copy of the font's tables, its glyphs and its
    // shaping tables, 100-200 kB), and the pixel size it is set to.
    struct Face {
        TTF_Font* font = nullptr;
        int px = 0;
    };

    std::string m_File[2];  // regular, bold
    bool m_Searched[2] = {false, false};
    bool m_Warned = false;
    Face m_Faces[2];  // regular, bold
    std::map<int, int> m_LineSkips;
    int m_Opened = 0;
};
