// Cost of the encrypted store's two hot calls: saving a whole profile, and the repeated Initialise
// many components make as they start.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/device_context.h"
#include "platform/store/preference_store.h"

namespace {
constexpr const char* PASSWORD = "bench-password-0123456789abcdefghijk";
constexpr const char* SALT = "bench-salt-0123456789abcdefghijklm";
constexpr int PROFILE_KEYS = 150;

// A folder of its own for one benchmark, removed afterwards.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("zelmo-store-bench-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;
};

// About what a played-through profile holds: weapon, outfit and level flags, settings, texts.
void FillProfile(PreferenceStore& store) {
    for (int i = 0; i < PROFILE_KEYS; ++i) {
        switch (i % 3) {
            case 0:
                store.SetInt("Weapon" + std::to_string(i) + "Extra", i);
                break;
            case 1:
                store.SetFloat("volume" + std::to_string(i), 0.25f + static_cast<float>(i) / 1000.0f);
                break;
            default:
                store.SetString("text" + std::to_string(i), "player name or region " + std::to_string(i));
                break;
        }
    }
}

// A device with an initialised store over a full profile in a folder of its own.
struct BenchProfile {
    explicit BenchProfile(const std::string& name) : folder(name), store(folder.path / "profile.dat") {
        store.Initialise(PASSWORD, SALT);
        FillProfile(store);
        store.Save();
    }

    DeviceContext device{"bench"};
    DeviceScope scope{device};
    BenchFolder folder;
    PreferenceStore store;
};

void BM_PreferenceStoreSaveFullProfile(benchmark::State& state) {
    BenchProfile profile("save");
    int coins = 0;
    for (auto _ : state) {
        profile.store.SetInt("CoinsScore", ++coins);  // a writer's change, then its save
        profile.store.Save();
    }
    state.counters["keys"] = static_cast<double>(profile.store.KeyCount());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(profile.store.Path()));
}
BENCHMARK(BM_PreferenceStoreSaveFullProfile)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreInitialiseAgain(benchmark::State& state) {
    BenchProfile profile("initialise");
    for (auto _ : state) {
        profile.store.Initialise(PASSWORD, SALT);
    }
    benchmark::DoNotOptimize(profile.store.HasPendingChanges());
}
BENCHMARK(BM_PreferenceStoreInitialiseAgain)->Unit(benchmark::kNanosecond);

// The first Initialise of a run: key derivation plus reading and decrypting the saved profile.
void BM_PreferenceStoreFirstInitialiseLoadsProfile(benchmark::State& state) {
    const BenchProfile profile("load");
    for (auto _ : state) {
        PreferenceStore store(profile.store.Path());
        store.Initialise(PASSWORD, SALT);
        benchmark::DoNotOptimize(store.KeyCount());
    }
}
BENCHMARK(BM_PreferenceStoreFirstInitialiseLoadsProfile)->Unit(benchmark::kMicrosecond);
}  // namespace
