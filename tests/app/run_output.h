#pragma once
// Reading what a run printed and the profile it left, for the tests of the runs.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "shell/game_store.h"

namespace run_output {

inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The lines of the run that start with `prefix` after their time stamp, in order.
inline std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t stamp = line.find("] ");
        if (stamp != std::string::npos && line.compare(stamp + 2, prefix.size(), prefix) == 0)
            found.push_back(line.substr(stamp + 2));
    }
    return found;
}

// A device on the profile a run left, current while this lives, with the store open: SecurePrefs reads it.
class StoredProfile {
public:
    explicit StoredProfile(const std::filesystem::path& profile)
        : device(Settings(profile)), scope(std::make_unique<DeviceScope>(device)) {
        GameStore::Init();
    }
    ~StoredProfile() { scope.reset(); }
    StoredProfile(const StoredProfile&) = delete;
    StoredProfile& operator=(const StoredProfile&) = delete;

private:
    static DeviceSettings Settings(const std::filesystem::path& profile) {
        DeviceSettings settings;
        settings.name = "player";
        settings.profileDir = profile;
        return settings;
    }
    Device device;
    std::unique_ptr<DeviceScope> scope;
};

}  // namespace run_output
