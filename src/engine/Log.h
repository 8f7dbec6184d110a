#pragma once
// Info, warning and error lines of the game. Until the program picks a log file every line goes to
// the console; the game itself keeps its lines in a small rolling file and shows only warnings and
// errors. Tests can capture the lines written.
#include <cstddef>
#include <string>
#include <vector>

class Log {
public:
    struct Line {
        bool isError;
        std::string text;
    };
    static constexpr std::size_t FILE_BYTES = 1024 * 1024;  // a log file rolls over past this size
    static constexpr std::size_t OLD_FILES = 3;             // rolled-over files kept beside it

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    // Every line into `path`, rolled over when it grows past `fileBytes` (quillo.log becomes
    // quillo.1.log, keeping `oldFiles` of them); only warnings and errors on the console unless `verbose`. When the file cannot be opened,
    // the console shows every line, after one warning saying why; returns false then.
    static bool WriteToFile(const std::string& path, bool verbose, std::size_t fileBytes = FILE_BYTES,
                            std::size_t oldFiles = OLD_FILES);
    // Back to every line on the console, closing the file (tests).
    static void WriteToConsole();
    // Keeps every line written from now on (for tests and the soak run); Stop forgets them.
    static void StartCapture();
    static void StopCapture();
    static std::vector<Line> Captured();
    static bool HasError();
    static void SetQuiet(bool quiet);  // no console output (benchmarks)
};
