// The idle menu run: the main job booted to the menu and left there for 300 simulated seconds, the player's
// views reading the screen after every frame (what `zelmo --seconds 300` does, less the process start). Its
// floor: the same device, its terms accepted so that it signs in and reaches the menu by itself, booted and
// stepped as long with nobody reading the screen (the consent question stays unanswered over the menu): the
// game's own frames, so the ratio is what the reading adds.

#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <streambuf>

#include "app/game_devices.h"
#include "app/main_job.h"
#include "platform/device/device.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

namespace {

constexpr double IDLE_SECONDS = 300.0;

// Takes every line and keeps none.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void BM_IdleMenuRun(benchmark::State& state) {
    Discard discard;
    std::ostream out(&discard);
    MainJobOptions options;
    options.seconds = IDLE_SECONDS;
    for (auto _ : state) benchmark::DoNotOptimize(RunMainJob(options, out));
}
BENCHMARK(BM_IdleMenuRun)->Unit(benchmark::kMillisecond);

void BM_IdleMenuGameFramesAlone(benchmark::State& state) {
    for (auto _ : state) {
        Device device(GameDeviceSettings("player", 1));
        const auto rooms = std::make_shared<RoomService>();
        RoomClient::AttachTo(device, rooms);
        {
            DeviceScope scope(device);
            GameStore::Init();
            SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
            SecurePrefs::Save();
        }
        device.Boot();
        while (device.GetWorld().Clock().realtimeSinceStartup < IDLE_SECONDS - 1e-9) {
            device.Step();
            rooms->Tick();
        }
    }
}
BENCHMARK(BM_IdleMenuGameFramesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
