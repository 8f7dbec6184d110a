#pragma once
// The designer data files this build has found sound against their schemas, remembered across
// runs in one small file, so a start does not check the same unchanged board files again. A file
// is known by its text and its schema's text (a checksum and the length of each), so any edit to
// either, or another build of the game, checks it afresh; a file with problems is never
// remembered, so its problems are found and reported every time. Nothing is remembered until
// Open is called (tests and tools check every time). A game can also ship the stamp written when
// it was built, read (never written) the same way, so a first start checks nothing it shipped.
#include <string>

class CheckedDataStamp {
public:
    // Remembers in `file` (written when something new is found sound) for the build named by
    // `build`; an empty build name remembers nothing. `shipped`, when given, is read too.
    static void Open(const std::string& file, const std::string& build, const std::string& shipped = "");
    static void Close();

    // True when this text was found sound under this schema's text by this build before.
    static bool FoundSound(const std::string& text, const std::string& schemaText);
    // Remembers it; a failed write only means it is checked again next time.
    static void RememberSound(const std::string& text, const std::string& schemaText);
};
