#pragma once
// Stored preferences: an int, a float or a text by key, kept in one JSON file: "prefs.json" in the
// persistent-data folder (following it if the program moves that folder), unless Open chose a file.
//
// Every Set and Delete (but SetFloatSoon) writes the file through at once (atomically: temp file, fsync, rename), so a
// value set is a value kept even if the game is killed a moment later; Save() only retries a write
// that failed. A file that cannot be read or parsed is moved aside as
// "prefs.json.damaged-<timestamp>" and the preferences start empty: the player's old file is never
// overwritten. A read of a key holding another type gives the default, as for an absent key.
// Safe to call from any thread.
#include <string>

class Preferences {
public:
    // Loads the preferences from this file (missing: empty) and writes them there from now on.
    static void Open(const std::string& filePath);
    // Forgets the file Open chose: the next call uses prefs.json in the persistent-data folder.
    static void Close();
    static std::string FilePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    // For a value that changes many times a second (a slider being dragged): read back at once,
    // written to the file by a writer thread within a tenth of a second, many changes in one
    // write. A kill loses at most that last tenth; a clean exit, Flush or any other Set writes it.
    static void SetFloatSoon(const std::string& key, float value);
    // Writes at once whatever SetFloatSoon left for the writer thread.
    static void Flush();
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file if an earlier write failed; true when the file holds every value.
    static bool Save();
};
