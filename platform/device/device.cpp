#include "platform/device/device.h"

#include <unistd.h>

#include <atomic>

#include "platform/ads/ads_sdk.h"
#include "platform/nav/nav_mesh.h"
#include "platform/services/game_services_sdk.h"

namespace {
std::filesystem::path FreshProfileDir(const std::string& name) {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zelmo-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

Device::Device(DeviceSettings deviceSettings)
    : DeviceContext(deviceSettings.name), settings(std::move(deviceSettings)), world(*this) {
    SetEngineWorld(&world);
    if (settings.profileDir.empty()) {
        settings.profileDir = FreshProfileDir(settings.name);
        ownsProfileDir = true;
    } else {
        std::error_code error;
        std::filesystem::create_directories(settings.profileDir, error);
    }
    DeviceScope scope(*this);  // the stores log their load problems on this device
    Attach(std::make_shared<PreferenceStore>(settings.profileDir / "profile.dat"));  // the encrypted profile
    Attach(std::make_shared<PlainPreferenceFile>(settings.profileDir / "plain_prefs.json"));
    world.Rng().Seed(settings.seed);
    world.Scenes().SetRegistry(settings.scenes ? settings.scenes : std::make_shared<SceneRegistry>());
    world.SetTemplates(settings.templates ? settings.templates : std::make_shared<TemplateRegistry>());
    world.SetComponentTypes(settings.componentTypes ? settings.componentTypes
                                                    : std::make_shared<ComponentTypeRegistry>());
    // Every device has its advertising and game-services SDKs; their events arrive as a frame begins.
    // A test may attach other SDKs in their place, so the frame hook looks them up each time.
    Attach(std::make_shared<AdsSdk>());
    Attach(std::make_shared<GameServicesSdk>());
    // Its navigation mesh, built as levels load; attached before any behaviour, so its agents step
    // ahead of the animators on the animation step.
    NavMesh::AttachTo(*this);
    sdkTicks = world.onFrameBegin.Add([this] {
        if (AdsSdk* ads = Piece<AdsSdk>()) ads->Tick();
        if (GameServicesSdk* services = Piece<GameServicesSdk>()) services->Tick();
    });
}

Device::~Device() {
    {
        DeviceScope scope(*this);
        world.QuitAll();
        DetachAll();  // the pieces hook into the world, so they go first
    }
    if (ownsProfileDir) {
        std::error_code error;
        std::filesystem::remove_all(settings.profileDir, error);
    }
}

void Device::Boot() {
    DeviceScope scope(*this);
    world.Scenes().LoadScene(0);
}

void Device::Step() {
    DeviceScope scope(*this);
    world.Step();
}

void Device::RunFrames(int frames) {
    for (int i = 0; i < frames && !Ended(); ++i) Step();
}

void Device::RunFor(double seconds) {
    const double end = world.Clock().unscaledTime + seconds - 1e-9;
    while (world.Clock().unscaledTime < end && !Ended()) Step();
}

bool Device::Ended() const {
    const ApplicationState& app = world.App();
    return app.quitRequested || app.processKilled;
}
