#pragma once
// A log file that rolls over: lines are appended to it (each on disk before the call returns, so
// a game that dies leaves its last words), and once the next line would take it past its size it
// becomes name.1.ext, the older ones moving up to name.N.ext and the oldest dropped.
#include <cstddef>
#include <cstdio>
#include <string>

class RollingLogFile {
public:
    RollingLogFile(std::string path, std::size_t maxBytes, std::size_t oldFiles);
    ~RollingLogFile();
    RollingLogFile(const RollingLogFile&) = delete;
    RollingLogFile& operator=(const RollingLogFile&) = delete;

    bool IsOpen() const { return m_File != nullptr; }
    const std::string& Failure() const { return m_Failure; }  // why it could not be opened
    void Write(const std::string& line);

    // The name the file has after `n` roll-overs: quillo.log, quillo.1.log, quillo.2.log...
    static std::string OldName(const std::string& path, std::size_t n);

private:
    bool Open();
    void RollOver();

    std::string m_Path;
    std::size_t m_MaxBytes;
    std::size_t m_OldFiles;
    std::FILE* m_File = nullptr;
    std::size_t m_Size = 0;
    std::string m_Failure;
};
