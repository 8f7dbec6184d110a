// A fuzzer without clang: mutates the shipped designer files (and sample reward texts) with a
// seeded random source and runs every input through the target. Used by the test suite for a
// short run (under the sanitizer build too) and by scripts/fuzz-designer-data.sh where clang's
// libFuzzer is absent.
//   fuzz_designer_data --assets DIR --scratch DIR [--inputs N] [--seed S] [--kind NAME]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DesignerDataFuzz.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The values that have broken readers before: huge, negative, fractional, not numbers, separators.
const char* const kTroubleTokens[] = {"1e12", "99999999999", "-2147483649", "2147483648", "1e308", "-5", "1.5",
                                      "0", "\"lots\"", "\"60|Diamond:999\"", "\"Skin:\"", "null", "[]", "{}",
                                      "\"\"", "true", "\"\\u0000\"", "|", ":", "\"None\"", "1e30", "-0"};

std::string Mutate(std::string text, std::mt19937& random) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const int steps = 1 + static_cast<int>(pick(4));
    for (int s = 0; s < steps; ++s) {
        switch (pick(7)) {
            case 0:  // flip a byte
                if (!text.empty()) text[pick(text.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1:  // insert a byte
                text.insert(text.begin() + static_cast<long>(pick(text.size() + 1)), static_cast<char>(pick(256)));
                break;
            case 2: {  // delete a range
                if (text.empty()) break;
                const size_t at = pick(text.size());
                text.erase(at, pick(std::min<size_t>(64, text.size() - at) + 1));
                break;
            }
            case 3: {  // duplicate a range
                if (text.empty()) break;
                const size_t at = pick(text.size());
                const size_t n = pick(std::min<size_t>(200, text.size() - at) + 1);
                text.insert(at, text.substr(at, n));
                break;
            }
            case 4:  // truncate
                text.resize(pick(text.size() + 1));
                break;
            default: {  // swap a value for a troublesome one: after a ':' or a '[' or a ','
                std::vector<size_t> places;
                for (size_t i = 0; i < text.size(); ++i)
                    if (text[i] == ':' || text[i] == '[' || text[i] == ',') places.push_back(i + 1);
                if (places.empty()) break;
                const size_t at = places[pick(places.size())];
                size_t end = at;
                while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']') ++end;
                text.replace(at, end - at, kTroubleTokens[pick(std::size(kTroubleTokens))]);
                break;
            }
        }
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = "assets", scratch = "/tmp/quillo-fuzz", only;
    long inputs = 10000;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--assets")) assets = argv[i + 1];
        else if (!std::strcmp(argv[i], "--scratch")) scratch = argv[i + 1];
        else if (!std::strcmp(argv[i], "--inputs")) inputs = std::atol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atol(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--kind")) only = argv[i + 1];
    }
    DesignerDataFuzz::Prepare(assets, scratch);
    const auto& kinds = DesignerDataFuzz::Kinds();
    const std::vector<std::string> rewardSeeds{"Gold:60|Diamond:5", "Skin:Frog", "Gold:100", "Diamond:9|Skin:Duck|Gold:1"};
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (!only.empty() && kinds[k] != only) continue;
        std::vector<std::string> seeds =
            kinds[k] == "reward" ? rewardSeeds : std::vector<std::string>{ReadFile(assets + "/" + kinds[k] + ".json")};
        std::mt19937 random(seed + static_cast<unsigned>(k));
        for (long n = 0; n < inputs; ++n) {
            const std::string input = Mutate(seeds[n % seeds.size()], random);
            DesignerDataFuzz::RunOne(k, reinterpret_cast<const uint8_t*>(input.data()), input.size());
        }
        std::printf("%s: %ld inputs, no crash\n", kinds[k].c_str(), inputs);
    }
    return 0;
}
