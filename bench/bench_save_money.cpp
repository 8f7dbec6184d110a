// What reading the wallet costs: SaveData::GetMoney() against the least any reader of the same
// file must pay (open, one query, close, with the plain SQLite C interface). Both run interleaved in
// one loop so a busy machine slows them alike; the "ratio" counter is facade time / bare time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/SaveData.h"

namespace fs = std::filesystem;

namespace {

struct SaveFolder {
    fs::path root = fs::temp_directory_path() / ("quillo-bench-money-" + std::to_string(::getpid()));
    SaveFolder() {
        fs::remove_all(root);
        fs::create_directories(root / "install");
        fs::create_directories(root / "user");
        AppPaths::SetInstallDataPath((root / "install").string());
        AppPaths::SetPersistentDataPath((root / "user").string());
    }
    ~SaveFolder() {
        AppPaths::Reset();
        fs::remove_all(root);
    }
    std::string UserPath() const { return (root / "user" / "GameData_User").string(); }
};

int BareGold(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Money", -1, &query, nullptr);
    int gold = 0;
    while (sqlite3_step(query) == SQLITE_ROW)
        if (sqlite3_column_int(query, 0) == 1) gold = sqlite3_column_int(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    return gold;
}

void BM_GetMoneyAgainstBareQuery(benchmark::State& state) {
    Log::SetQuiet(true);
    SaveFolder folder;
    World world;
    SqlController::Instance()->CreateDB();
    fs::copy_file(folder.root / "install" / "GameData", folder.UserPath());
    SaveData* save = SaveData::Instance();
    save->SetMoney(1234, MoneyType::Gold);

    using Clock = std::chrono::steady_clock;
    Clock::duration facade{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(save->GetMoney());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareGold(folder.UserPath()));
        auto t2 = Clock::now();
        facade += t1 - t0;
        bare += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["facade_us"] = std::chrono::duration<double, std::micro>(facade).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
    state.counters["ratio"] = static_cast<double>(facade.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_GetMoneyAgainstBareQuery)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
