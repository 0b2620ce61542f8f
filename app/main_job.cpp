/*
 * Sets up one device with scripted services, then steps it until the simulated time is used up or
 * the game ends. Service answers, the time server, the room service and stored preferences are all
 * put in place before Boot, so the game finds them from its first frame. In each turn the device
 * steps first, the room service ticks next, and the two views follow.
 */
#include "app/main_job.h"

#include <memory>

#include "app/game_devices.h"
#include "app/loopback_time_server.h"
#include "app/menu_values_view.h"

#include "platform/ads/ads_sdk.h"
#include "platform/device/device.h"
#include "platform/net/sntp_client.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/services/game_services_sdk.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

namespace {
// What the run's services answer, as its options say.
void ScriptServices(Device& device, const MainJobOptions& options) {
    // Only failures are scripted; for a success the service keeps its own default answer. With an
    // empty time host no settings are attached.
    GameServicesSdk* services = device.RequiredPiece<GameServicesSdk>();
    if (!options.signInSucceeds && services != nullptr) {
        services->Script().SetFallback(ServiceRequest::SignIn, ServiceOutcome::Fails());
    }
    AdsSdk* ads = device.RequiredPiece<AdsSdk>();
    if (!options.adsLoad && ads != nullptr) {
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo}) {
            ads->Script().SetFallbackLoad(kind, AdLoadOutcome::Failed("No fill"));
        }
    }
    if (!options.timeHost.empty()) {
        device.Attach(
            std::make_shared<SntpSettings>(SntpSettings{.host = options.timeHost, .port = options.timePort}));
    }
}

// Unix time 1,714,564,800 plus the 2,208,988,800 seconds from 1900 to 1970.
constexpr uint32_t OWN_SERVER_TIME = 3'923'553'600;  // 2024-05-01T12:00:00Z, in NTP seconds
}  // namespace

int RunMainJob(const MainJobOptions& options, std::ostream& out) {
    DeviceSettings settings = GameDeviceSettings("player", options.seed);
    settings.profileDir = options.profileDir;
    Device device(settings);
    // A copy, since the run's own server replaces the host and port with values known only once it
    // is open.
    MainJobOptions asked = options;
    std::unique_ptr<LoopbackTimeServer> timeServer;
    if (options.ownTimeServer) {
        timeServer = std::make_unique<LoopbackTimeServer>(OWN_SERVER_TIME);
        if (timeServer->IsOpen()) {
            asked.timeHost = "127.0.0.1";
            asked.timePort = timeServer->Port();
        } else {
            out << "time server: no loopback port could be bound; the run has no network time\n";
        }
    }
    ScriptServices(device, asked);
    device.GetWorld().Keys().Gyro().SetPresent(options.gyroscope);
    // A room service of the run's own, so the online menu has a lobby to connect to (and no other player).
    const auto rooms = std::make_shared<RoomService>();
    RoomClient::AttachTo(device, rooms);
    if (options.acceptTerms || options.coins >= 0) {
        // The store calls name no device, so they are made inside this device's scope, and saved
        // before it boots.
        DeviceScope scope(device);
        GameStore::Init();
        if (options.acceptTerms) SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        if (options.coins >= 0) SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, options.coins);
        SecurePrefs::Save();
    }
    PlayerView view(device, out, options.player);
    MenuValuesView values(device, out);
    device.Boot();
    const double end = options.seconds;
    // The tolerance absorbs rounding in the summed frame times: a clock at 7.9999999999 counts as
    // 8, where a plain comparison would run one frame more.
    while (device.GetWorld().Clock().realtimeSinceStartup < end - 1e-9) {
        device.Step();
        rooms->Tick();
        view.AfterFrame();
        values.AfterFrame();
        // Tested after the views, so the frame that ended the game is still shown.
        if (device.Ended()) {
            out << "game ended: " << (device.GetWorld().App().processKilled ? "process killed" : "quit")
                << '\n';
            break;
        }
    }
    view.AtEnd();
    PrintLoggedErrors(device, out);
    return 0;
}

void PrintLoggedErrors(DeviceContext& device, std::ostream& out) {
    if (device.Log().ErrorCount() == 0) return;
    out << "errors logged:\n";
    for (const LogEntry& entry : device.Log().Entries()) {
        if (entry.type == LogType::Error) out << "  " << entry.message << '\n';
    }
}
