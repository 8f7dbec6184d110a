#include "engine/JsonSchemaCheck.h"

#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "engine/CheckedDataStamp.h"
#include "engine/Files.h"

using nlohmann::json;

namespace JsonSchemaCheck {
namespace {

// valijson names a place as "<root>", "[12]", "[time]"; a JSON pointer says "/12/time".
std::vector<std::string> Steps(const std::vector<std::string>& context) {
    std::vector<std::string> steps;
    for (const std::string& part : context) {
        if (part == "<root>") continue;
        std::string step = part;
        if (step.size() >= 2 && step.front() == '[' && step.back() == ']') step = step.substr(1, step.size() - 2);
        if (step.size() >= 2 && step.front() == '"' && step.back() == '"') step = step.substr(1, step.size() - 2);
        steps.push_back(step);
    }
    return steps;
}

std::string Pointer(const std::vector<std::string>& steps) {
    std::string out;
    for (const std::string& step : steps) out += "/" + step;
    return out.empty() ? "/" : out;
}

bool IsIndex(const std::string& step) {
    return !step.empty() && std::all_of(step.begin(), step.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The schema node that describes the value at `steps`, for the plain shapes designer schemas use
// (properties, items as one schema or as a tuple); null when it cannot be told.
const json* NodeAt(const json& schema, const std::vector<std::string>& steps) {
    const json* node = &schema;
    for (const std::string& step : steps) {
        if (!node->is_object()) return nullptr;
        if (IsIndex(step) && node->contains("items")) {
            const json& items = (*node)["items"];
            if (items.is_array()) {
                const size_t i = std::stoul(step);
                if (i >= items.size()) return nullptr;
                node = &items[i];
            } else {
                node = &items;
            }
        } else if (node->contains("properties") && (*node)["properties"].contains(step)) {
            node = &(*node)["properties"][step];
        } else {
            return nullptr;
        }
    }
    return node;
}

std::string Number(const json& value) { return value.dump(); }

// The rule of a node in a designer's words, when its description names no better one.
std::string RuleOf(const json* node, const std::string& fallback) {
    if (!node || !node->is_object()) return fallback;
    if (node->contains("description")) return (*node)["description"].get<std::string>();
    if (node->contains("minimum") && node->contains("maximum"))
        return "must be between " + Number((*node)["minimum"]) + " and " + Number((*node)["maximum"]);
    if (node->contains("enum")) {
        std::string names;
        for (const json& v : (*node)["enum"]) names += (names.empty() ? "" : ", ") + (v.is_string() ? v.get<std::string>() : v.dump());
        return "must be one of " + names;
    }
    return fallback;
}

// " (found 1e+30)": the value as the file has it, so the designer sees what to change.
std::string Found(const json& doc, const std::vector<std::string>& steps) {
    try {
        const json::json_pointer at(steps.empty() ? "" : Pointer(steps));
        if (!doc.contains(at)) return {};
        std::string found = doc[at].dump();
        if (found.size() > 40) found = found.substr(0, 37) + "...";
        return " (found " + found + ")";
    } catch (const std::exception&) {
        return {};  // a key a pointer cannot spell
    }
}

// valijson also reports every enclosing value of a failed one ("Failed to validate item #1");
// only the innermost lines say what is wrong.
bool IsWrapper(const std::string& description) { return description.rfind("Failed to validate", 0) == 0; }


// A compiled schema is kept per schema text: checks repeat (every scene build, every fuzz input)
// and compiling is most of their cost.
std::shared_ptr<const valijson::Schema> Compiled(const json& schema) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const valijson::Schema>> kept;
    const std::string key = schema.dump();
    std::lock_guard guard(lock);
    auto found = kept.find(key);
    if (found != kept.end()) return found->second;
    auto compiled = std::make_shared<valijson::Schema>();
    valijson::SchemaParser parser;
    valijson::adapters::NlohmannJsonAdapter schemaAdapter(schema);
    parser.populateSchema(schemaAdapter, *compiled);
    kept.emplace(key, compiled);
    return compiled;
}

}  // namespace

std::vector<std::string> Problems(const json& doc, const json& schema, const std::string& label) {
    std::shared_ptr<const valijson::Schema> compiled;
    try {
        compiled = Compiled(schema);
    } catch (const std::exception& ex) {
        return {label + ": the schema cannot be used: " + ex.what()};
    }
    valijson::Validator validator(valijson::Validator::kStrongTypes);
    valijson::ValidationResults results;
    valijson::adapters::NlohmannJsonAdapter target(doc);
    if (validator.validate(*compiled, target, &results)) return {};

    std::vector<std::string> lines;
    valijson::ValidationResults::Error error;
    while (results.popError(error)) {
        if (IsWrapper(error.description)) continue;
        const std::vector<std::string> steps = Steps(error.context);
        const bool typeWrong = error.description.find("'type' constraint") != std::string::npos;
        const bool extra = error.description.find("could not be validated using 'properties'") != std::string::npos;
        const bool missing = error.description.find("Missing required property") != std::string::npos;
        std::string rule = error.description;
        const json* node = NodeAt(schema, steps);
        if (typeWrong && node && node->contains("type"))
            rule = (*node)["type"] == "integer" ? "must be a whole number" : "must be of type " + (*node)["type"].dump();
        else if (!extra && !missing)
            rule = RuleOf(node, error.description);
        std::string line = label + ": " + Pointer(steps) + ": " + rule;
        // The value as found, so the designer sees what to change.
        if (!extra && !missing) line += Found(doc, steps);
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    if (lines.empty()) lines.push_back(label + ": /: does not match its schema");
    return lines;
}

namespace {
// `text` is the schema file's content, nothing when it could not be read.
std::vector<std::string> ProblemsWithSchemaText(const json& doc, const std::string& schemaPath,
                                                const std::optional<std::string>& text, const std::string& label) {
    if (!text) return {label + ": its schema " + schemaPath + " is missing"};
    json schema = json::parse(*text, nullptr, false);
    if (schema.is_discarded()) return {label + ": its schema " + schemaPath + " is not valid JSON"};
    return Problems(doc, schema, label);
}
}  // namespace

std::vector<std::string> ProblemsWithSchemaFile(const json& doc, const std::string& schemaPath, const std::string& label) {
    return ProblemsWithSchemaText(doc, schemaPath, Files::ReadAll(schemaPath), label);
}

std::string SchemaFor(const std::string& dataFile, const std::string& kind) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dataFile).parent_path();
    const std::string name = kind + ".schema.json";
    for (const fs::path& candidate : {folder / "schemas" / name, folder.parent_path() / "schemas" / name})
        if (Files::Exists(candidate.string())) return candidate.string();
    return (folder / "schemas" / name).string();
}

namespace {

// Files found sound, with the exact text of the file and of its schema: the home screen's pages
// read the same board files several times on the way to its first frame, and a file whose text
// and schema are as they were is as sound as it was. Only the last few are kept.
struct SoundFile {
    std::string text, schemaPath, schemaText;
    std::shared_ptr<const json> doc;
};
constexpr size_t SOUND_FILES_KEPT = 32;
std::mutex g_SoundLock;
std::vector<SoundFile> g_Sound;  // the most recent last

std::shared_ptr<const json> FoundSound(const std::string& text, const std::string& schemaPath,
                                       const std::string& schemaText) {
    std::lock_guard lock(g_SoundLock);
    for (const SoundFile& file : g_Sound)
        if (file.text == text && file.schemaPath == schemaPath && file.schemaText == schemaText) return file.doc;
    return nullptr;
}

void KeepSound(SoundFile file) {
    std::lock_guard lock(g_SoundLock);
    if (g_Sound.size() >= SOUND_FILES_KEPT) g_Sound.erase(g_Sound.begin());
    g_Sound.push_back(std::move(file));
}

}  // namespace

std::shared_ptr<const json> ReadCheckedShared(const std::string& dataFile, const std::string& kind,
                                              std::vector<std::string>& problems) {
    const std::string label = std::filesystem::path(dataFile).filename().string();
    auto text = Files::ReadAll(dataFile);
    if (!text) {
        problems.push_back(label + ": missing (" + dataFile + ")");
        return nullptr;
    }
    const std::string schemaPath = SchemaFor(dataFile, kind);
    const std::optional<std::string> schemaText = Files::ReadAll(schemaPath);
    if (schemaText)
        if (auto doc = FoundSound(*text, schemaPath, *schemaText)) return doc;
    auto doc = std::make_shared<const json>(json::parse(*text, nullptr, false));
    if (doc->is_discarded()) {
        problems.push_back(label + ": /: is not valid JSON");
        return nullptr;
    }
    // Checked sound on an earlier start, text and schema exactly as they are now.
    const bool stamped = schemaText && CheckedDataStamp::FoundSound(*text, *schemaText);
    if (!stamped) {
        problems = ProblemsWithSchemaText(*doc, schemaPath, schemaText, label);
        if (!problems.empty()) return nullptr;
        CheckedDataStamp::RememberSound(*text, *schemaText);
    }
    KeepSound({std::move(*text), schemaPath, *schemaText, doc});
    return doc;
}

std::optional<json> ReadChecked(const std::string& dataFile, const std::string& kind, std::vector<std::string>& problems) {
    if (auto doc = ReadCheckedShared(dataFile, kind, problems)) return *doc;
    return std::nullopt;
}

}  // namespace JsonSchemaCheck
