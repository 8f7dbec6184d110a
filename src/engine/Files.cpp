/*
 * Reads whole files into strings and puts new content in place through a sibling work file.
 * WriteWork fills that file under a name from TempBeside, then PlaceWork renames it over the
 * target and syncs the folder. WriteAll runs both in one go, while WriteBeside and PlaceWritten
 * split them so the caller can work on the file in between. Copy is ReadAll followed by WriteAll.
 * The state shared between calls is two atomics: the counter behind the work names and the step
 * observer.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/LocalClock.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
// Together with the process id this keeps work names apart between threads and between running
// processes: "a.txt.tmp-4711-0" is followed by "a.txt.tmp-4711-1".
std::atomic<unsigned> g_TempCounter{0};
std::atomic<Files::StepObserver> g_StepObserver{nullptr};

void Step(const char* step, const fs::path& target) {
    // Loaded once into a local, so an observer cleared by another thread between the test and the
    // call cannot turn into a call through null.
    if (Files::StepObserver observer = g_StepObserver.load()) observer(step, target);
}

fs::path TempBeside(const fs::path& target) {
    return fs::path(target.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                    std::to_string(g_TempCounter.fetch_add(1)));
}

// write() may take fewer bytes than asked: of 10 bytes it may take 6, and the loop goes on with
// the other 4. A signal before anything was written is simply tried again. Empty data succeeds
// without a write.
bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// After a rename the directory entry itself must reach the disk too.
void SyncFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    // A bare file name has no parent path, and its folder is the current one.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened by now, so a folder that cannot be synced is not reported as
    // a failed write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // remove() sets no error for a file that was never there, so that counts as success.
    return !ec && !fs::exists(path, ec);
}

std::optional<std::string> Files::ReadAll(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // In one read of the size the file has (fonts and kept pictures are read on the way to the
    // first frame); whatever it grew by meanwhile comes after.
    const auto size = fs::file_size(path, ec);
    // If the size cannot be learnt the first read is of 0 bytes, and the whole content comes
    // through `rest` below.
    std::string data(ec ? 0 : static_cast<size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // A file that shrank since its size was taken sets only the fail and end bits, which is no
    // error here; the resize cuts the string to what arrived.
    if (in.bad()) return std::nullopt;
    data.resize(static_cast<size_t>(in.gcount()));
    if (in.peek() == std::ifstream::traits_type::eof()) return data;
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return data + rest.str();
}

void Files::ObserveSteps(StepObserver observer) { g_StepObserver.store(observer); }

namespace {
// `data` in a fresh work file beside `target`, on the disk before this returns when `sync` says
// so; the work file's name, or nothing (logged, nothing left behind).
std::optional<fs::path> WriteWork(const fs::path& target, const std::string& data, bool sync) {
    // Beside the target means on the same file system, where rename() can work.
    fs::path temp = TempBeside(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + target.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // The flush must come before the rename, or a crash could leave the target's name on data that
    // never reached the disk.
    bool ok = WriteFully(fd, data.data(), data.size()) && (!sync || ::fsync(fd) == 0);
    int err = errno;
    // close() stands first so that the descriptor is closed even when the write has failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write " + target.string() + ": " + std::strerror(err));
        return std::nullopt;
    }
    return temp;
}

// Renames the finished work file over `target` and makes the rename stick; on failure the work
// file goes.
bool PlaceWork(const fs::path& temp, const fs::path& target) {
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // Saved first, since unlink() can set errno itself.
        const int err = errno;
        ::unlink(temp.c_str());
        Log::Error("Cannot write " + target.string() + ": " + std::strerror(err));
        return false;
    }
    SyncFolder(target);
    Step("replaced", target);
    return true;
}
}  // namespace

bool Files::WriteAll(const fs::path& path, const std::string& data) {
    Step("writing", path);
    const auto temp = WriteWork(path, data, true);
    if (!temp) return false;
    Step("written", path);
    return PlaceWork(*temp, path);
}

std::optional<fs::path> Files::WriteBeside(const fs::path& path, const std::string& data) {
    Step("writing", path);
    return WriteWork(path, data, false);
}

bool Files::PlaceWritten(const fs::path& work, const fs::path& path) {
    // WriteBeside closed its descriptor, so the file is opened again; fsync() flushes the file's
    // data whichever descriptor wrote it.
    const int fd = ::open(work.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int err = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        ::unlink(work.c_str());
        Log::Error("Cannot write " + path.string() + ": " + std::strerror(err));
        return false;
    }
    Step("written", path);
    return PlaceWork(work, path);
}

// `from` is not flushed here, so its data should be on the disk already. Unlike PlaceWork, a
// failed rename leaves `from` where it was.
bool Files::Replace(const fs::path& from, const fs::path& to) {
    Step("replacing", to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("Cannot move " + from.string() + " to " + to.string() + ": " + std::strerror(errno));
        return false;
    }
    SyncFolder(to);
    Step("replaced", to);
    return true;
}

bool Files::Copy(const fs::path& from, const fs::path& to) {
    auto data = ReadAll(from);
    if (!data) {
        Log::Error("Cannot copy " + from.string() + ": it cannot be read");
        return false;
    }
    return WriteAll(to, *data);
}

std::string Files::MoveAside(const fs::path& path, const std::string& tag) {
    if (!Exists(path)) return {};
    std::string stem = path.string() + "." + tag + "-" + LocalClock::FormatDate(LocalClock::Now(), "yyyyMMdd-HHmmss");
    std::string candidate = stem;
    // A taken name gets "-1", then "-2" and so on, until one is free.
    for (int n = 1; Exists(candidate); ++n) candidate = stem + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, candidate, ec);
    if (ec) {
        Log::Error("Cannot move " + path.string() + " aside: " + ec.message());
        return {};
    }
    SyncFolder(candidate);
    return candidate;
}
