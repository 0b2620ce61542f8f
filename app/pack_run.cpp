/*
 * Loads the practice scene on a new device, then alternates one device step with one driver call
 * until the device's clock reaches the requested seconds, and returns the driver's exit code after
 * printing logged errors.
 */
#include "app/pack_run.h"

#include "app/game_devices.h"
#include "app/main_job.h"
#include "app/pack_driver.h"
#include "platform/device/device.h"
#include "scenes/pack_level.h"

int RunPack(const PackRunOptions& options, std::ostream& out) {
    Device device(GameDeviceSettings("player", options.seed));
    {
        DeviceScope scope(device);
        device.GetWorld().Scenes().LoadScene(pack_level::SCENE);
    }
    PackDriver driver(device, out, options.seed);
    while (device.GetWorld().Clock().realtimeSinceStartup < options.seconds - 1e-9) {
        device.Step();
        driver.AfterFrame();
    }
    const int code = driver.AtEnd();
    PrintLoggedErrors(device, out);
    return code;
}
