// libFuzzer's entry (clang -fsanitize=fuzzer): QUILLO_FUZZ_KIND fixes the kind, else the first
// byte picks it. QUILLO_ASSETS names the assets folder with its schemas.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "DesignerDataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const long fixed = [] {
        const char* assets = std::getenv("QUILLO_ASSETS");
        DesignerDataFuzz::Prepare(assets ? assets : "assets",
                                  (std::filesystem::temp_directory_path() / ("quillo-fuzz-" + std::to_string(::getpid()))).string());
        const char* kind = std::getenv("QUILLO_FUZZ_KIND");
        if (!kind) return -1L;
        const auto& kinds = DesignerDataFuzz::Kinds();
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == kind) return static_cast<long>(i);
        return -1L;
    }();
    if (fixed >= 0) {
        DesignerDataFuzz::RunOne(static_cast<size_t>(fixed), data, size);
    } else if (size > 0) {
        DesignerDataFuzz::RunOne(data[0], data + 1, size - 1);
    }
    return 0;
}
