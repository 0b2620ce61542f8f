#include "app/offline_run.h"

#include <algorithm>

#include "app/game_devices.h"
#include "app/main_job.h"
#include "app/menu_values_view.h"
#include "app/offline_driver.h"
#include "app/offline_view.h"
#include "app/player_view.h"
#include "app/screen_lines.h"
#include "combat/back_to_menu_button.h"
#include "combat/breakable_crate_with_reward.h"
#include "combat/moving_obj.h"
#include "combat/play_again_button.h"
#include "combat/shoot_range_level_buttons.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/widgets.h"
#include "scenes/offline_level.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/map_chooser.h"
#include "shell/scene_names.h"
#include "shell/score_manager.h"

namespace {

// The number a HUD label starts with ("2300 XP" is 2300); -1 when it shows none.
int Leading(const std::string& label) {
    size_t end = 0;
    while (end < label.size() && label[end] >= '0' && label[end] <= '9') ++end;
    return end == 0 ? -1 : std::stoi(label.substr(0, end));
}

class OfflineRun {
public:
    OfflineRun(const OfflineRunOptions& options, std::ostream& out);
    int Play();

private:
    void Print(const std::string& line) { out << screen_lines::Stamp(Now()) << line << '\n'; }
    double Now() { return device.GetWorld().Clock().realtimeSinceStartup; }
    void AfterFrame();
    void ChooseMap();
    void ChooseRange();
    void LeaveFinishScreen();
    // The range has no finish: once every sliding target went down and no crate stands, it leaves.
    void LeaveRangeWhenDone();
    void Press(BackToMenuButton& back, const std::string& why);
    int Verdict();

    const OfflineRunOptions& options;
    std::ostream& out;
    Device device;
    PlayerView view;
    MenuValuesView values;
    OfflineView level;
    OfflineDriver driver;
    std::string scene;     // the last scene loaded
    double sceneAt = 0.0;  // run time it was loaded
    Subscription sceneHandler;
    const bool range;  // the level is one of the shooting range's
    bool mapChosen = false;
    bool rangeChosen = false;
    double enteredAt = -1.0;   // run time the level was loaded
    double finishedAt = -1.0;  // run time the finish screen came up
    bool leftFinish = false;   // the way back to the menu was taken
    double backAt = -1.0;      // run time the menu came back after the finish
};

DeviceSettings Settings(const OfflineRunOptions& options) {
    DeviceSettings settings = GameDeviceSettings("player", options.seed);
    settings.profileDir = options.profileDir;
    return settings;
}

bool IsRange(const std::string& level) {
    for (const char* name : SceneNames::SHOOTING_RANGES) {
        if (level == name) return true;
    }
    return false;
}

PlayerScript FirstPresses() {
    PlayerScript script;
    script.presses = {"SinglePlayer"};  // the map's row follows once the chooser shows its name
    return script;
}

OfflineRun::OfflineRun(const OfflineRunOptions& runOptions, std::ostream& output)
    : options(runOptions),
      out(output),
      device(Settings(runOptions)),
      view(device, output, FirstPresses()),
      values(device, output),
      level([this](const std::string& line) { Print(line); }),
      driver(runOptions.seed),
      range(IsRange(runOptions.level)) {
    DeviceScope scope(device);
    // The terms were accepted on an earlier start: the sign-in scene signs in and goes on at once.
    GameStore::Init();
    SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
    SecurePrefs::Save();
    sceneHandler = World::Current().Scenes().sceneLoaded.Add([this](const Scene& loaded, LoadSceneMode) {
        scene = loaded.name;
        sceneAt = Now();
    });
}

void OfflineRun::ChooseMap() {
    if (range) {
        // The chooser's way on to the range chooser.
        mapChosen = true;
        const Ref<GameObject> way = GameObject::Find(offline_level::SHOOTING_RANGE_BUTTON);
        if (way) view.Queue(screen_lines::TextOf(*way));
        return;
    }
    // The map's row, once the chooser has made it.
    for (const MapButton* row : World::Current().FindObjectsOfType<MapButton>()) {
        if (row->map.mapOrderName != options.level) continue;
        view.Queue(row->map.mapName);
        mapChosen = true;
        return;
    }
}

void OfflineRun::ChooseRange() {
    rangeChosen = true;
    for (const ShootRangeLevelButtons* button :
         World::Current().FindObjectsOfType<ShootRangeLevelButtons>()) {
        if (button->levelKey != options.level) continue;
        const std::string label = screen_lines::TextOf(button->GetGameObject());
        if (!button->Unlocked()) Print("range " + label + " is locked: its button opens nothing");
        view.Queue(label);
        return;
    }
}

void OfflineRun::Press(BackToMenuButton& back, const std::string& why) {
    TouchButton* touch = back.GetComponent<TouchButton>();
    if (touch == nullptr) return;
    Print("press: " + back.GetGameObject().GetName() + " (" + why + ")");
    touch->Tap();
}

void OfflineRun::LeaveRangeWhenDone() {
    const OfflineView::Totals& seen = level.Seen();
    const std::vector<MovingObj*> targets = World::Current().FindObjectsOfType<MovingObj>(true);
    const bool allDown = !targets.empty() && seen.targetsHit.size() >= targets.size();
    const bool cratesGone = World::Current().FindObjectsOfType<BreakableCrateWithReward>().empty();
    const bool tooLong = Now() - enteredAt > OfflineRunOptions::RANGE_PRACTICE_SECONDS;
    if (!(allDown && cratesGone) && !tooLong) return;
    const Ref<GameObject> way = GameObject::Find(offline_level::RANGE_BACK_BUTTON);
    BackToMenuButton* back = way ? way->GetComponent<BackToMenuButton>() : nullptr;
    if (back == nullptr) return;
    leftFinish = true;
    finishedAt = Now();
    Press(*back, allDown && cratesGone
                     ? "every target went down and the crates are broken: back to the chooser"
                     : "practice time is up: back to the chooser");
}

void OfflineRun::LeaveFinishScreen() {
    const ScoreManager* scores = ScoreManager::InstanceSM.Get();
    if (scores == nullptr || !scores->gameFinishedScreen) return;
    GameObject& screen = *scores->gameFinishedScreen;
    leftFinish = true;
    // The menu's way: a touch button of the rig, or else a button of the screen that is not play again.
    if (auto* back = screen.GetComponentInChildren<BackToMenuButton>();
        back != nullptr && back->GetComponent<TouchButton>() != nullptr) {
        Press(*back, "the finish screen's way back to the menu");
        return;
    }
    for (const Button* button : screen.GetComponentsInChildren<Button>()) {
        if (button->GetComponent<PlayAgainButton>() != nullptr) continue;
        view.Queue(screen_lines::TextOf(button->GetGameObject()));
        return;
    }
    Print("offline run: the finish screen has no way back to the menu");
}

void OfflineRun::AfterFrame() {
    view.AfterFrame();
    values.AfterFrame();
    DeviceScope scope(device);
    const bool inLevel = scene == options.level;
    level.AfterFrame(inLevel);
    if (!mapChosen && scene == SceneNames::SINGLE_MODE_MENU) ChooseMap();
    // The chooser's buttons read their keys as they start, after the frame the scene came in.
    if (range && !rangeChosen && scene == SceneNames::CHOOSE_SHOOTING_RANGE && Now() - sceneAt > 0.1)
        ChooseRange();
    if (inLevel && enteredAt < 0.0) enteredAt = Now();
    if (inLevel && finishedAt < 0.0) {
        driver.Drive();
        if (level.Seen().finished) finishedAt = Now();
        if (range) LeaveRangeWhenDone();
    }
    if (finishedAt >= 0.0 && !leftFinish && Now() - finishedAt >= OfflineRunOptions::FINISH_READ_SECONDS)
        LeaveFinishScreen();
    const char* home = range ? SceneNames::CHOOSE_SHOOTING_RANGE : SceneNames::MENU;
    if (leftFinish && backAt < 0.0 && scene == home) backAt = Now();
}

int OfflineRun::Play() {
    device.Boot();
    // Once back at the menu, a few seconds more show its values (coins, XP, rank) as they now are.
    while (Now() < options.seconds - 1e-9 &&
           (backAt < 0.0 || Now() - backAt < OfflineRunOptions::MENU_SECONDS)) {
        device.Step();
        AfterFrame();
        if (device.Ended()) break;
    }
    return Verdict();
}

int OfflineRun::Verdict() {
    view.AtEnd();
    const OfflineView::Totals& seen = level.Seen();
    out << "offline run: kills " << seen.kills << ", deaths " << seen.deaths << ", coin pickups "
        << seen.coinPickups << ", crates broken " << seen.cratesBroken << ", helicopter flights "
        << seen.flights << ", trigger pulls " << driver.TriggerPulls() << '\n';
    int code = 0;
    if (enteredAt < 0.0) {
        out << "offline run: the level was never reached\n";
        code = 1;
    } else if (range && backAt < 0.0) {
        out << "offline run: the range did not come back to its chooser within " << options.seconds << " s\n";
        code = 1;
    } else if (range) {
        out << "offline run: range done: targets down " << seen.targetsDown << " (" << seen.targetsHit.size()
            << " of the range's targets); back at the chooser\n";
    } else if (!seen.finished) {
        out << "offline run: the level did not finish within " << options.seconds << " s\n";
        code = 1;
    } else if (backAt < 0.0) {
        out << "offline run: the menu did not come back after the finish screen\n";
        code = 1;
    } else {
        out << "offline run: finished: " << seen.finishText << "; back at the menu\n";
    }
    DeviceScope scope(device);
    GameStore::Init();
    const int storedXp = SecurePrefs::GetInt(ScoreManager::HIGH_SCORE_KEY);
    const int storedCoins = SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE);
    out << "stored: XP " << storedXp << ", coins " << storedCoins << '\n';
    const bool kept = Leading(seen.xp) == storedXp && Leading(seen.coins) == storedCoins;
    if (!seen.xp.empty() && !kept) {
        // A level left its way (finished, then the way back) has stored its progress; one cut short by the
        // run's end has not, as the game would lose it too.
        out << "offline run: the level last showed " << seen.xp << " and " << seen.coins
            << ", which is not what "
            << (code == 0 ? "was stored\n" : "was stored: the level was cut short\n");
        if (code == 0) code = 1;
    }
    PrintLoggedErrors(device, out);
    return code;
}

}  // namespace

std::vector<std::string> OfflineLevels() {
    std::vector<std::string> levels(std::begin(SceneNames::OFFLINE_MAPS), std::end(SceneNames::OFFLINE_MAPS));
    levels.insert(levels.end(), std::begin(SceneNames::SHOOTING_RANGES),
                  std::end(SceneNames::SHOOTING_RANGES));
    return levels;
}

std::string OfflineLevelNames() {
    std::string names;
    for (const std::string& name : OfflineLevels()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

int RunOffline(const OfflineRunOptions& options, std::ostream& out) {
    const std::vector<std::string> levels = OfflineLevels();
    if (std::find(levels.begin(), levels.end(), options.level) == levels.end()) {
        out << "offline run: there is no offline level \"" << options.level << "\"; the levels are "
            << OfflineLevelNames() << '\n';
        return 1;
    }
    if (!(options.seconds > 0.0)) {
        out << "offline run: --seconds must be positive\n";
        return 1;
    }
    OfflineRun run(options, out);
    return run.Play();
}
