#pragma once
// While one of these lives, the keyboard's input method that X11 opens with the window reads no
// table of compose sequences (dead keys and the Compose key, for typing accented letters). The
// game takes no typed text, and the table of a UTF-8 locale costs half a megabyte of heap for
// the whole run. A player's own table (XCOMPOSEFILE already set) is left as it is, and the
// setting is taken back when this goes, so programs the game starts later (a browser for a
// link) see the environment as it was. Make one only while no other thread reads the
// environment: around opening the window, before the game's workers start.
class ComposeTableSkip {
public:
    ComposeTableSkip();
    ~ComposeTableSkip();
    ComposeTableSkip(const ComposeTableSkip&) = delete;
    ComposeTableSkip& operator=(const ComposeTableSkip&) = delete;

    bool Skipping() const { return m_Set; }

    static constexpr const char* VARIABLE = "XCOMPOSEFILE";
    static constexpr const char* NO_TABLE = "/dev/null";  // an empty table

private:
    bool m_Set = false;
};
