#pragma once
// The designer-data fuzz target: one input is one designer file (or one reward text), fed to the
// same readers and checks the designer tool and the game run. The first byte picks the kind
// unless QUILLO_FUZZ_KIND names one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace DesignerDataFuzz {

// items, skins, levels, daily, wheel, offers, then the reward text.
const std::vector<std::string>& Kinds();
// Where the target finds the schemas and writes its scratch file; set once before the first input.
void Prepare(const std::string& assetsDir, const std::string& scratchDir);
// Runs one input of the given kind (an index into Kinds()).
void RunOne(size_t kind, const uint8_t* data, size_t size);

}  // namespace DesignerDataFuzz
