#include "engine/PictureStore.h"

#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<link.h>) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#define QUILLO_HAS_BUILD_ID 1
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A kept picture's file: a head (this mark, the build's name, the picture's name, its width and
// height), its pixels as they lie in memory, and a checksum of both. It is read back only by the
// same build on the same machine, so the byte order is the machine's own.
constexpr char MARK[8] = {'Q', 'P', 'I', 'C', 'T', 'U', '3', '\n'};
constexpr size_t LONGEST_HEAD = 4096;
constexpr const char* SUFFIX = ".pic";
constexpr const char* WORK = ".pic.tmp-";

struct Place {
    std::string folder, build, shipped;
};

std::mutex& PlaceLock() {
    static std::mutex& lock = *new std::mutex;  // used by painters up to the very end
    return lock;
}

Place& OpenPlace() {
    static Place& place = *new Place;
    return place;
}

Place Current() {
    std::lock_guard lock(PlaceLock());
    return OpenPlace();
}

std::atomic<unsigned> g_WorkCounter{0};

bool PlainKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// FNV-1a over 8-byte words (the bytes left over one at a time), going on from `sum`: a kept
// backdrop is 2 MB, read on the way to the first frame.
constexpr uint64_t FIRST_SUM = 14695981039346656037ull;
uint64_t Checksum(const void* bytes, size_t size, uint64_t sum = FIRST_SUM) {
    constexpr uint64_t PRIME = 1099511628211ull;
    const auto* data = static_cast<const char*>(bytes);
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        sum = (sum ^ word) * PRIME;
    }
    for (; i < size; ++i) sum = (sum ^ static_cast<unsigned char>(data[i])) * PRIME;
    return sum;
}

void PutNumber(std::string& out, uint32_t value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }

void PutText(std::string& out, const std::string& text) {
    PutNumber(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Reads the file's fields in order; any field past the end, or not as expected, fails it.
struct Reader {
    const std::string& data;
    size_t at = 0;
    bool Take(void* out, size_t size) {
        if (size > data.size() - at) return false;
        std::memcpy(out, data.data() + at, size);
        at += size;
        return true;
    }
    bool Number(uint32_t& value) { return Take(&value, sizeof value); }
    bool Text(std::string& text) {
        uint32_t size = 0;
        if (!Number(size) || size > data.size() - at) return false;
        text.assign(data, at, size);
        at += size;
        return true;
    }
};

fs::path FileOf(const std::string& folder, const std::string& key) { return fs::path(folder) / (key + SUFFIX); }

void RemoveWorkFiles(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(WORK) != std::string::npos) fs::remove(it->path(), ec);
}

}  // namespace

void PictureStore::Open(const std::string& folder, const std::string& build, const std::string& shipped) {
    {
        std::lock_guard lock(PlaceLock());
        OpenPlace() = {folder, build, shipped};
    }
    if (!build.empty()) RemoveWorkFiles(folder);  // left by a run stopped halfway through a write
}

void PictureStore::Close() { Open("", ""); }

namespace {

#ifdef QUILLO_HAS_BUILD_ID
// The linker's id of the running program (a hash of what it linked), read from its own notes in
// memory; empty where it has none. It stays the same when the program is installed or stripped.
std::string BuildId() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            auto& found = *static_cast<std::string*>(out);
            for (int i = 0; i < info->dlpi_phnum && found.empty(); ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE) continue;
                const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
                const auto* end = at + segment.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const unsigned char* name = at + sizeof note;
                    const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
                    if (desc + note.n_descsz > end) break;
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        static const char digits[] = "0123456789abcdef";
                        for (unsigned k = 0; k < note.n_descsz; ++k) {
                            found += digits[desc[k] >> 4];
                            found += digits[desc[k] & 15];
                        }
                        break;
                    }
                    at = desc + ((note.n_descsz + 3) & ~3u);
                }
            }
            return 1;  // the first object listed is the program itself
        },
        &id);
    return id;
}
#else
std::string BuildId() { return {}; }
#endif

}  // namespace

std::string PictureStore::ThisBuild() {
    if (std::string id = BuildId(); !id.empty()) return "id-" + id;
    struct stat self {};
    if (::stat("/proc/self/exe", &self) != 0) return "";
    return std::to_string(self.st_size) + "-" + std::to_string(self.st_mtim.tv_sec) + "." +
           std::to_string(self.st_mtim.tv_nsec);
}

namespace {

// The picture in `file` when it is whole and what was asked for, else null.
SpritePtr LoadFile(const fs::path& file, const std::string& build, int width, int height) {
    std::error_code ec;
    const auto size = static_cast<size_t>(fs::file_size(file, ec));
    const size_t bytes = static_cast<size_t>(width) * height * sizeof(unsigned int);
    // The pixels go straight into the picture: the head is all the file holds besides them.
    if (ec || size < bytes + sizeof(uint64_t) || size - bytes - sizeof(uint64_t) > LONGEST_HEAD) return nullptr;
    std::string head(size - bytes - sizeof(uint64_t), '\0');
    auto picture = std::make_shared<Sprite>();
    picture->pixels.resize(static_cast<size_t>(width) * height);
    uint64_t sum = 0;
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    in.read(reinterpret_cast<char*>(picture->pixels.data()), static_cast<std::streamsize>(bytes));
    in.read(reinterpret_cast<char*>(&sum), sizeof sum);
    if (!in || sum != Checksum(picture->pixels.data(), bytes, Checksum(head.data(), head.size()))) return nullptr;

    Reader read{head, 0};
    char mark[sizeof MARK] = {};
    std::string stored;
    uint32_t w = 0, h = 0;
    if (!read.Take(mark, sizeof mark) || std::memcmp(mark, MARK, sizeof MARK) != 0 || !read.Text(stored) ||
        stored != build || !read.Text(picture->name) || !read.Number(w) || !read.Number(h) ||
        w != static_cast<uint32_t>(width) || h != static_cast<uint32_t>(height) || read.at != head.size())
        return nullptr;
    picture->width = width;
    picture->height = height;
    return picture;
}

}  // namespace

SpritePtr PictureStore::Load(const std::string& key, int width, int height) {
    const Place place = Current();
    if (place.build.empty() || !PlainKey(key) || width <= 0 || height <= 0) return nullptr;
    if (SpritePtr kept = LoadFile(FileOf(place.folder, key), place.build, width, height)) return kept;
    if (place.shipped.empty()) return nullptr;
    return LoadFile(FileOf(place.shipped, key), place.build, width, height);
}

void PictureStore::Save(const std::string& key, const Sprite& picture) {
    const Place place = Current();
    if (place.build.empty() || !PlainKey(key) || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        return;
    std::string head(MARK, sizeof MARK);
    PutText(head, place.build);
    PutText(head, picture.name);
    PutNumber(head, static_cast<uint32_t>(picture.width));
    PutNumber(head, static_cast<uint32_t>(picture.height));
    if (head.size() > LONGEST_HEAD) return;
    const size_t bytes = picture.pixels.size() * sizeof(unsigned int);
    const uint64_t sum = Checksum(picture.pixels.data(), bytes, Checksum(head.data(), head.size()));

    // Written beside and renamed into place: another run reads the old file or the new one. It is
    // not flushed to the disk; a file torn by a power cut fails its checksum and is painted again.
    std::error_code ec;
    fs::create_directories(place.folder, ec);
    const fs::path target = FileOf(place.folder, key);
    const fs::path work = target.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                          std::to_string(g_WorkCounter.fetch_add(1));
    bool written = false;
    {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(reinterpret_cast<const char*>(picture.pixels.data()), static_cast<std::streamsize>(bytes));
        written = out.write(reinterpret_cast<const char*>(&sum), sizeof sum).good();
        out.close();
        written = written && !out.fail();
    }
    if (written) fs::rename(work, target, ec);
    if (!written || ec) fs::remove(work, ec);
}

SpritePtr PictureStore::Kept(const std::string& key, int width, int height, const std::function<SpritePtr()>& paint,
                             const std::function<bool()>& whole) {
    if (SpritePtr kept = Load(key, width, height)) return kept;
    SpritePtr painted = paint();
    if (painted && (!whole || whole())) Save(key, *painted);
    return painted;
}
