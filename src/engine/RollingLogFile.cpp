/*
 * Appends lines to a log file and counts its bytes in m_Size, so that Write can tell before each
 * line whether RollOver must first move the files up. A null m_File means the last Open failed,
 * and Write then drops the line.
 */
#include "engine/RollingLogFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

RollingLogFile::RollingLogFile(std::string path, std::size_t maxBytes, std::size_t oldFiles)
    : m_Path(std::move(path)), m_MaxBytes(maxBytes), m_OldFiles(oldFiles) {
    // The folder is made if it is missing, as the game's first start finds no data folder yet.
    std::error_code error;
    const fs::path folder = fs::path(m_Path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, error);
    Open();
}

RollingLogFile::~RollingLogFile() {
    if (m_File) std::fclose(m_File);
}

std::string RollingLogFile::OldName(const std::string& path, std::size_t n) {
    if (n == 0) return path;
    // The number goes before the extension: "logs/game.log" with n = 2 gives "logs/game.2.log".
    const fs::path file(path);
    fs::path name = file.parent_path() / file.stem();
    name += "." + std::to_string(n) + file.extension().string();
    return name.string();
}

bool RollingLogFile::Open() {
    m_File = std::fopen(m_Path.c_str(), "ab");
    if (!m_File) {
        m_Failure = "cannot open " + m_Path + " for writing: " + std::strerror(errno);
        return false;
    }
    // Append mode keeps what an earlier run wrote, so the count starts from the size on disk.
    std::error_code error;
    const auto size = fs::file_size(m_Path, error);
    m_Size = error ? 0 : static_cast<std::size_t>(size);
    return true;
}

void RollingLogFile::RollOver() {
    std::fclose(m_File);
    m_File = nullptr;
    std::error_code error;
    if (m_OldFiles == 0) {
        fs::remove(m_Path, error);
    } else {
        fs::remove(OldName(m_Path, m_OldFiles), error);
        // Goes from the oldest down so that each name is free before a file moves to it: with two
        // old files, .1 becomes .2 and then the log becomes .1.
        for (std::size_t n = m_OldFiles; n > 0; --n) {
            const std::string from = OldName(m_Path, n - 1);
            if (fs::exists(from, error)) fs::rename(from, OldName(m_Path, n), error);
        }
    }
    // Where the file could not be moved aside it is kept and grows on: no line is thrown away.
    Open();
}

void RollingLogFile::Write(const std::string& line) {
    if (!m_File) return;
    // An empty file takes a line of any length, as rolling over would gain it no room. With a
    // limit of 100 and 90 bytes written, 10 more still fit and 11 roll over.
    if (m_Size > 0 && m_Size + line.size() > m_MaxBytes) {
        RollOver();
        if (!m_File) return;
    }
    std::fwrite(line.data(), 1, line.size(), m_File);
    std::fflush(m_File);
    m_Size += line.size();
}
