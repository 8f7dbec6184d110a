/*
 * Runs a function in a forked child and lets the parent stop it at a chosen report. Report sends a
 * length-prefixed string over a Unix stream socket and blocks until one byte comes back; Run reads
 * each string, asks killHere, then sends either that byte or SIGKILL. ReportFileSteps adds reports
 * from two hooks, a wrapper around SQLite's default file system and an observer on Files. It must
 * be called before the database is opened, because an open connection keeps the file system it
 * started with.
 */
#include "ReportedKill.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/Files.h"

namespace {

int g_Socket = -1;            // the child's end
std::string g_WatchedFolder;  // the folder whose file steps are reported

// One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into a
// false return, where SIGPIPE would end the process.
bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Compares text only, so the folder must be spelled as paths reach SQLite and Files. A null name,
// which SQLite passes for temporary files, is not watched.
bool Watched(const char* path) {
    return path && !g_WatchedFolder.empty() && std::strncmp(path, g_WatchedFolder.c_str(), g_WatchedFolder.size()) == 0;
}

void ReportStep(const char* what, const char* path) {
    ReportedKill::Report(std::string("file ") + what + " " + std::filesystem::path(path).filename().string());
}

// A SQLite file system that reports each change to a watched file before passing it on.
sqlite3_vfs g_Real;
sqlite3_vfs g_Reporting;

// SQLite sees only the leading sqlite3_file, so base must stay first for the casts in Real, Step
// and Open to hold.
struct ReportingFile {
    sqlite3_file base;
    sqlite3_file* real;
    char path[512];
    bool watched;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ReportingFile*>(f)->real; }
void Step(sqlite3_file* f, const char* what) {
    auto* file = reinterpret_cast<ReportingFile*>(f);
    if (file->watched) ReportStep(what, file->path);
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, at);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 at) {
    Step(f, "write");
    return Real(f)->pMethods->xWrite(Real(f), data, amount, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    Step(f, "truncate");
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    Step(f, "sync");
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Without the shared-memory and memory-map methods SQLite keeps to plain reads and writes, which
// is what a rollback-journal save does anyway.
const sqlite3_io_methods g_Methods = {1,    Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
                                      CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Both file objects share one block that SQLite allocates, this struct first and the real file
// right behind it; szOsFile is enlarged to make room for both. Whether the file is watched is
// settled here, once, from its name.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<ReportingFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->watched = Watched(name);
    std::strncpy(file->path, name ? name : "", sizeof file->path - 1);
    file->path[sizeof file->path - 1] = 0;
    const int rc = g_Real.xOpen(&g_Real, name, file->real, flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so it is set only when the
    // real file has methods to forward to.
    file->base.pMethods = file->real->pMethods ? &g_Methods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (!Watched(name)) return g_Real.xDelete(&g_Real, name, syncDir);
    ReportStep("delete", name);
    const int rc = g_Real.xDelete(&g_Real, name, syncDir);
    // Deleting the journal is what commits a change: a kill just after it must be possible too.
    ReportStep("deleted", name);
    return rc;
}

void InstallReportingFileSystem() {
    static bool installed = false;
    // A second pass would find the wrapper as the default and copy it into g_Real, and Open would
    // then call itself without end.
    if (installed) return;
    installed = true;
    g_Real = *sqlite3_vfs_find(nullptr);
    g_Reporting = g_Real;
    g_Reporting.pNext = nullptr;
    g_Reporting.zName = "quillo-reporting";
    g_Reporting.szOsFile = static_cast<int>(sizeof(ReportingFile)) + g_Real.szOsFile;
    g_Reporting.xOpen = Open;
    g_Reporting.xDelete = Delete;
    sqlite3_vfs_register(&g_Reporting, 1);
}

void OnFileStep(const char* step, const std::filesystem::path& target) {
    if (Watched(target.c_str())) ReportStep(step, target.c_str());
}

}  // namespace

namespace ReportedKill {

void Report(const std::string& report) {
    const auto size = static_cast<std::uint32_t>(report.size());
    // The length is four bytes in host order, as both ends run on one machine: "file sync a" has
    // 11 characters and makes a 15-byte frame.
    std::string frame(reinterpret_cast<const char*>(&size), sizeof size);
    frame += report;
    char go = 0;
    // If the parent is gone the child leaves at once; _exit runs no destructors or exit handlers
    // that could still touch files.
    if (!SendAll(g_Socket, frame.data(), frame.size()) || ::recv(g_Socket, &go, 1, 0) != 1) ::_exit(7);
}

void ReportFileSteps(const std::string& folder) {
    g_WatchedFolder = folder;
    InstallReportingFileSystem();
    Files::ObserveSteps(OnFileStep);
}

bool IsFileStep(const std::string& report) { return report.rfind("file ", 0) == 0; }

Outcome Run(const std::function<void()>& child, const std::function<bool(const std::string&, size_t)>& killHere) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(ends[0]);
        g_Socket = ends[1];
        child();
        ::_exit(0);
    }
    ::close(ends[1]);
    const int fd = ends[0];
    Outcome outcome;
    std::string pending;
    // A stream keeps no message borders, so bytes collect in pending until a whole frame is there.
    // With 10 bytes of a 15-byte frame the size reads 11, 4 + 11 exceeds 10, and it waits; bytes
    // past the frame stay for the next call.
    auto readReport = [&](std::string& report) {
        while (true) {
            std::uint32_t size = 0;
            if (pending.size() >= sizeof size) {
                std::memcpy(&size, pending.data(), sizeof size);
                if (pending.size() >= sizeof size + size) {
                    report = pending.substr(sizeof size, size);
                    pending.erase(0, sizeof size + size);
                    return true;
                }
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) {
                outcome.timedOut = true;
                return false;
            }
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;  // the child has ended
            pending.append(chunk, static_cast<size_t>(n));
        }
    };
    std::string report;
    while (readReport(report)) {
        outcome.reports.push_back(report);
        // The child is blocked in Report while killHere decides, so it writes nothing meanwhile.
        // The first report has index 0.
        if (killHere(report, outcome.reports.size() - 1)) {
            outcome.killed = true;
            break;
        }
        const char go = 1;
        if (!SendAll(fd, &go, 1)) break;
    }
    // A child blocked in Report does not end by itself while fd is open, so it must be killed
    // before waitpid. One that has already ended is only reaped.
    if (outcome.killed || outcome.timedOut) ::kill(pid, SIGKILL);
    ::waitpid(pid, &outcome.waitStatus, 0);
    ::close(fd);
    return outcome;
}

}  // namespace ReportedKill
