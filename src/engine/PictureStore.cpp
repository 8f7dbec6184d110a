#include "engine/PictureStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/Files.h"

namespace fs = std::filesystem;

namespace {

// A kept picture's file: this mark, the build's name, the picture's name, its width and height,
// its pixels as they lie in memory, and a checksum of all that. It is read back only by the same
// build on the same machine, so the byte order is the machine's own.
constexpr char MARK[8] = {'Q', 'P', 'I', 'C', 'T', 'U', '2', '\n'};
constexpr const char* SUFFIX = ".pic";
constexpr const char* WORK = ".pic.tmp-";

struct Place {
    std::string folder, build;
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

// FNV-1a over 8-byte words (the bytes left over one at a time): a kept backdrop is 2 MB, read on
// the way to the first frame.
uint64_t Checksum(const char* data, size_t size) {
    constexpr uint64_t PRIME = 1099511628211ull;
    uint64_t sum = 14695981039346656037ull;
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

fs::path FileOf(const Place& place, const std::string& key) { return fs::path(place.folder) / (key + SUFFIX); }

void RemoveWorkFiles(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(WORK) != std::string::npos) fs::remove(it->path(), ec);
}

}  // namespace

void PictureStore::Open(const std::string& folder, const std::string& build) {
    {
        std::lock_guard lock(PlaceLock());
        OpenPlace() = {folder, build};
    }
    if (!build.empty()) RemoveWorkFiles(folder);  // left by a run stopped halfway through a write
}

void PictureStore::Close() { Open("", ""); }

std::string PictureStore::ThisBuild() {
    struct stat self {};
    if (::stat("/proc/self/exe", &self) != 0) return "";
    return std::to_string(self.st_size) + "-" + std::to_string(self.st_mtim.tv_sec) + "." +
           std::to_string(self.st_mtim.tv_nsec);
}

SpritePtr PictureStore::Load(const std::string& key, int width, int height) {
    const Place place = Current();
    if (place.build.empty() || !PlainKey(key) || width <= 0 || height <= 0) return nullptr;
    std::optional<std::string> data = Files::ReadAll(FileOf(place, key));
    if (!data || data->size() < sizeof MARK + sizeof(uint64_t)) return nullptr;
    const size_t body = data->size() - sizeof(uint64_t);
    uint64_t sum = 0;
    std::memcpy(&sum, data->data() + body, sizeof sum);
    if (sum != Checksum(data->data(), body) || std::memcmp(data->data(), MARK, sizeof MARK) != 0) return nullptr;

    Reader read{*data, sizeof MARK};
    std::string build, name;
    uint32_t w = 0, h = 0;
    if (!read.Text(build) || build != place.build || !read.Text(name) || !read.Number(w) || !read.Number(h) ||
        w != static_cast<uint32_t>(width) || h != static_cast<uint32_t>(height))
        return nullptr;
    auto picture = std::make_shared<Sprite>();
    picture->name = name;
    picture->width = width;
    picture->height = height;
    picture->pixels.resize(static_cast<size_t>(width) * height);
    const size_t bytes = picture->pixels.size() * sizeof(unsigned int);
    if (body - read.at != bytes || !read.Take(picture->pixels.data(), bytes)) return nullptr;
    return picture;
}

void PictureStore::Save(const std::string& key, const Sprite& picture) {
    const Place place = Current();
    if (place.build.empty() || !PlainKey(key) || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        return;
    std::string data(MARK, sizeof MARK);
    PutText(data, place.build);
    PutText(data, picture.name);
    PutNumber(data, static_cast<uint32_t>(picture.width));
    PutNumber(data, static_cast<uint32_t>(picture.height));
    data.append(reinterpret_cast<const char*>(picture.pixels.data()), picture.pixels.size() * sizeof(unsigned int));
    const uint64_t sum = Checksum(data.data(), data.size());
    data.append(reinterpret_cast<const char*>(&sum), sizeof sum);

    // Written beside and renamed into place: another run reads the old file or the new one. It is
    // not flushed to the disk; a file torn by a power cut fails its checksum and is painted again.
    std::error_code ec;
    fs::create_directories(place.folder, ec);
    const fs::path target = FileOf(place, key);
    const fs::path work = target.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                          std::to_string(g_WorkCounter.fetch_add(1));
    bool written = false;
    {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        written = out.write(data.data(), static_cast<std::streamsize>(data.size())).good();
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
