#pragma once
// The fonts text is drawn in. The font file is found once (fontconfig, or $QUILLO_FONT); each pixel
// size opens it and reads from it as it goes, and the few most recent sizes are kept open.
#include <list>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

class FontLibrary {
public:
    // Sizes kept open. A size is asked for only to set a line or measure text not kept yet, so a
    // screen's text once set needs none of them; each open size holds its own copy of the face,
    // its glyphs and its shaping tables (100-200 kB).
    static constexpr size_t LIMIT = 4;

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

    // The font at that size, or null (logged once) when there is none.
    TTF_Font* Font(float pixelSize, bool bold);
    // The distance between lines of text at that size (0 without a font), learnt once per size.
    int LineSkip(float pixelSize, bool bold);
    // Fonts opened since this library was made (for tests and measurements).
    int Opened() const { return m_Opened; }

private:
    struct Slot {
        int key;
        TTF_Font* font;
    };

    std::string m_File[2];  // regular, bold
    bool m_Searched[2] = {false, false};
    bool m_Warned = false;
    std::list<Slot> m_Fonts;  // most recent first, bounded
    std::map<int, int> m_LineSkips;
    int m_Opened = 0;
};
