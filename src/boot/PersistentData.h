#pragma once
// Small whole-file helpers over the persistent-data folder. The game itself only asks whether a
// file exists and deletes one; the designer tool uses the rest.
#include <optional>
#include <string>
#include <vector>

class PersistentData {
public:
    // The persistent-data folder joined with path.
    static std::string FullPath(const std::string& path);
    static bool Exists(const std::string& path);
    // Deletes the file when there is one; nothing otherwise.
    static void Delete(const std::string& path);
    // Creates the folder that holds path, with every missing parent.
    static void CreateDirectory(const std::string& path);
    // Write the whole file (replacing it) after making its folder. A failure logs
    // "Exception: <what>" and is raised again to the caller.
    static void WriteBinary(const std::string& path, const std::vector<unsigned char>& data);
    static void WriteString(const std::string& path, const std::string& data);
    static std::optional<std::vector<unsigned char>> ReadBinary(const std::string& path);
    static std::optional<std::string> ReadString(const std::string& path);
    static std::optional<std::vector<std::string>> ReadAllStringLine(const std::string& path);
    // The text before the last backslash; the path must hold one (std::invalid_argument otherwise).
    static std::string GetPathFromFile(const std::string& p_FilePath);
};

// The editor-only debug log of the original tools: silent in the game.
struct LogInEditor {
    template <typename C> static void DebugLog(const C*, const std::string&) {}
};
