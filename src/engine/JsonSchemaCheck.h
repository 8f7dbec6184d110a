#pragma once
// Checks a JSON document against a JSON Schema (draft 7) before anything reads it, so bad data is
// refused with a plain line instead of wrapping or being half-read. Each problem is one line:
// "<label>: <JSON pointer>: <rule>", e.g. "levels.json: /12/time: must be between 1 and 3600".
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JsonSchemaCheck {

// The problems of `doc` under `schema`; empty when it conforms.
std::vector<std::string> Problems(const nlohmann::json& doc, const nlohmann::json& schema, const std::string& label);

// Reads the schema file and checks `doc` against it. A schema that cannot be read is a problem
// too (the check must never pass for want of a schema).
std::vector<std::string> ProblemsWithSchemaFile(const nlohmann::json& doc, const std::string& schemaPath,
                                                const std::string& label);

// Where the schema of a data file lives: "schemas/<kind>.schema.json" in the file's folder, or in
// the folder above it (for files grouped in a subfolder, like one file per board model).
std::string SchemaFor(const std::string& dataFile, const std::string& kind);

// Reads `dataFile` as JSON and checks it against its schema. The document when it conforms; else
// nullopt with every problem in `problems` (an unreadable or non-JSON file is one problem).
std::optional<nlohmann::json> ReadChecked(const std::string& dataFile, const std::string& kind,
                                          std::vector<std::string>& problems);
// The same, sharing the document with every other reader of the same file as it is (null where
// ReadChecked gives nothing): a file read several times is then not copied each time.
std::shared_ptr<const nlohmann::json> ReadCheckedShared(const std::string& dataFile, const std::string& kind,
                                                        std::vector<std::string>& problems);

}  // namespace JsonSchemaCheck
