#pragma once
// Kill tests run a piece of the game in a forked child that reports where it is over a socket and,
// after each report, waits for the parent's word to go on. The parent kills it at the reports it
// chooses, so every kill lands at a known moment, however fast or busy the machine is.
#include <functional>
#include <string>
#include <vector>

namespace ReportedKill {

// --- The child's side ---

// Sends one report and waits until the parent lets the child go on. Killed there if the parent
// chooses this report.
void Report(const std::string& report);

// From now on every SQLite write, sync, truncate and delete on a file in `folder`, and every step
// of an atomic file write there, is first reported as "file <what> <file name>", so a kill can
// land between any two of them.
void ReportFileSteps(const std::string& folder);
bool IsFileStep(const std::string& report);

// --- The parent's side ---

struct Outcome {
    std::vector<std::string> reports;  // in order; when killed, the last is where
    bool killed = false;
    bool timedOut = false;  // the child went a minute without reporting (it hangs)
    int waitStatus = 0;
};

// Runs `child` in a forked child (which exits when it returns) and answers each of its reports:
// kills it there when `killHere(report, index)` says so, else lets it go on.
Outcome Run(const std::function<void()>& child,
            const std::function<bool(const std::string& report, size_t index)>& killHere);

}  // namespace ReportedKill
