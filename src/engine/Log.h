#pragma once
// Info and error lines of the game. Tests can capture the lines written.
#include <string>
#include <vector>

class Log {
public:
    struct Line {
        bool isError;
        std::string text;
    };
    static void Info(const std::string& text);
    static void Error(const std::string& text);
    // Keeps every line written from now on (for tests and the soak run); Stop forgets them.
    static void StartCapture();
    static void StopCapture();
    static std::vector<Line> Captured();
    static bool HasError();
    static void SetQuiet(bool quiet);  // no console output (benchmarks)
};
