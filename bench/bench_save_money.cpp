// What reading the wallet costs: SaveData::GetMoney() (which opens the save for each call, as the
// facade is meant to) against the least any reader of the same file must pay doing the same (open,
// one query, close, with the plain SQLite C interface), and against the same query on a
// connection kept open, what a reader that held the file would pay. All three run interleaved in
// one loop so a busy machine slows them alike; "ratio" is facade / bare open-query-close and
// "ratio_kept_open" facade / the kept-open query.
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

sqlite3* OpenSave(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    return db;
}

int QueryGold(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Money", -1, &query, nullptr);
    int gold = 0;
    while (sqlite3_step(query) == SQLITE_ROW)
        if (sqlite3_column_int(query, 0) == 1) gold = sqlite3_column_int(query, 1);
    sqlite3_finalize(query);
    return gold;
}

int BareGold(const std::string& path) {
    sqlite3* db = OpenSave(path);
    int gold = QueryGold(db);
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
    sqlite3* kept = OpenSave(folder.UserPath());
    Clock::duration facade{}, bare{}, keptOpen{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(save->GetMoney());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareGold(folder.UserPath()));
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(QueryGold(kept));
        auto t3 = Clock::now();
        facade += t1 - t0;
        bare += t2 - t1;
        keptOpen += t3 - t2;
    }
    sqlite3_close(kept);
    const double n = static_cast<double>(state.iterations());
    auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
    state.counters["facade_us"] = us(facade);
    state.counters["bare_us"] = us(bare);
    state.counters["kept_open_us"] = us(keptOpen);
    state.counters["ratio"] = static_cast<double>(facade.count()) / static_cast<double>(bare.count());
    state.counters["ratio_kept_open"] = static_cast<double>(facade.count()) / static_cast<double>(keptOpen.count());
}
BENCHMARK(BM_GetMoneyAgainstBareQuery)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
