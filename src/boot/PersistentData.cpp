/*
 * Joins paths to the persistent-data folder and reads or writes files whole. Both write calls go
 * through one helper that makes the folder first and turns a false result into an exception, while
 * the reads pass an absent result on to the caller. FullPath alone adds the folder; the other
 * calls use the path as given, so a caller joins first.
 */
#include "boot/PersistentData.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

std::string PersistentData::FullPath(const std::string& path) {
    return (fs::path(AppPaths::PersistentDataPath()) / path).string();
}

bool PersistentData::Exists(const std::string& path) { return Files::Exists(path); }

void PersistentData::Delete(const std::string& path) {
    std::error_code ec;
    // A failed lookup counts as no file, but a failed removal throws.
    if (fs::exists(path, ec)) fs::remove(path);
}

void PersistentData::CreateDirectory(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent, so there is no folder to make.
    if (!folder.empty()) fs::create_directories(folder);
}

namespace {
void WriteWhole(const std::string& path, const std::string& bytes) {
    try {
        PersistentData::CreateDirectory(path);
        // Thrown inside the try so that a false result is logged and raised again just like a
        // folder failure.
        if (!Files::WriteAll(path, bytes)) throw std::runtime_error("cannot write " + path);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception: ") + ex.what());
        throw;
    }
}
}  // namespace

void PersistentData::WriteBinary(const std::string& path, const std::vector<unsigned char>& data) {
    WriteWhole(path, std::string(data.begin(), data.end()));
}

void PersistentData::WriteString(const std::string& path, const std::string& data) { WriteWhole(path, data); }

std::optional<std::vector<unsigned char>> PersistentData::ReadBinary(const std::string& path) {
    auto text = Files::ReadAll(path);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

std::optional<std::string> PersistentData::ReadString(const std::string& path) { return Files::ReadAll(path); }

std::optional<std::vector<std::string>> PersistentData::ReadAllStringLine(const std::string& path) {
    auto text = Files::ReadAll(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // Text "a\r\nb\n" gives "a" and "b": one carriage return is dropped per line, and the
        // final newline adds no empty line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string PersistentData::GetPathFromFile(const std::string& p_FilePath) {
    const auto cut = p_FilePath.find_last_of('\\');
    if (cut == std::string::npos) throw std::invalid_argument("no backslash in " + p_FilePath);
    return p_FilePath.substr(0, cut);
}
