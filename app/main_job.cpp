#include "app/main_job.h"

#include "platform/device/device.h"
#include "platform/store/secure_prefs.h"
#include "scenes/game_scenes.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

int RunMainJob(const MainJobOptions& options, std::ostream& out) {
    DeviceSettings settings;
    settings.name = "player";
    settings.profileDir = options.profileDir;
    settings.seed = options.seed;
    settings.scenes = MakeGameScenes();
    Device device(settings);
    if (options.acceptTerms) {
        DeviceScope scope(device);
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        SecurePrefs::Save();
    }
    PlayerView view(device, out, options.player);
    device.Boot();
    const double end = options.seconds;
    while (device.GetWorld().Clock().realtimeSinceStartup < end - 1e-9) {
        device.Step();
        view.AfterFrame();
        if (device.Ended()) {
            out << "game ended: " << (device.GetWorld().App().processKilled ? "process killed" : "quit") << '\n';
            break;
        }
    }
    if (device.Log().ErrorCount() > 0) {
        out << "errors logged:\n";
        for (const LogEntry& entry : device.Log().Entries()) {
            if (entry.type == LogType::Error) out << "  " << entry.message << '\n';
        }
    }
    return 0;
}
