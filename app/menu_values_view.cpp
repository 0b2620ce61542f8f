/*
 * Reads the controls on the current screen into text lines and writes them out once they have held
 * still. Shown builds the list afresh, one kind of control after another, with the shop's lines
 * last. AfterFrame compares it with the list of the frame before and the one last printed, so a
 * change in one line prints the full list again.
 */
#include "app/menu_values_view.h"

#include "app/screen_lines.h"
#include "app/shop_values_view.h"
#include "shell/level_sounds.h"
#include "shell/map_chooser.h"
#include "shell/rank_ladder.h"
#include "shell/rank_widgets.h"
#include "shell/save_player_name.h"
#include "shell/settings_switches.h"

namespace {

using screen_lines::Each;
using screen_lines::Number;
using screen_lines::TextOf;

// Which of an on/off pair is lit, as the player sees it.
std::string Lit(const Image* on, const Image* off) {
    // Goes by the colour the image has now. A missing image is passed over, and when both have the
    // active colour the answer is "on".
    if (on != nullptr && on->color == SwitchColors::ACTIVE) return "on";
    if (off != nullptr && off->color == SwitchColors::ACTIVE) return "off";
    return "not set";
}

std::string Switch(const char* what, const SwitchAndVolumeSettings& s) {
    const float shown = s.VolumeSlider() != nullptr ? s.VolumeSlider()->Value() : s.volume;
    return std::string(what) + ": " + Lit(s.OnImage(), s.OffImage()) + ", volume " + Number(shown);
}

}  // namespace

MenuValuesView::MenuValuesView(Device& watched, std::ostream& output) : device(watched), out(output) {}

void MenuValuesView::Shown(std::vector<std::string>& lines) {
    lines.clear();
    Each<SoundSettings>(lines, [](const SoundSettings& s) { return Switch("sound", s); });
    Each<MusicSettings>(lines, [](const MusicSettings& s) { return Switch("music", s); });
    Each<GyroButtonSettings>(lines, [](const GyroButtonSettings& g) {
        return "gyroscope: " + (g.GyroscopeOffText ? g.GyroscopeOffText->text : std::string());
    });
    Each<TouchSensitivitySettings>(lines, [](const TouchSensitivitySettings& t) {
        const Slider* slider = t.SensitivitySlider();
        return std::string("look sensitivity") + (t.isZoomedTouchScroll ? " zoomed: " : ": ") +
               (slider != nullptr ? Number(slider->Value()) : std::string("-"));
    });
    Each<SavePlayerName>(lines, [](const SavePlayerName& n) { return "nickname: " + n.storedName; });
    Each<LevelMenuRank>(lines, [](const LevelMenuRank& r) {
        const std::string name = r.level < static_cast<int>(r.levels.size()) ? r.levels[r.level] : "";
        return "rank: " + name;
    });
    Each<MenuCashPoint>(lines,
                        [](const MenuCashPoint& c) { return "coins: " + TextOf(c.GetGameObject()) + " C"; });
    Each<MenuXPPoint>(lines, [](const MenuXPPoint& x) { return "XP: " + TextOf(x.GetGameObject()) + " XP"; });
    Each<AchievementButton>(lines, [](const AchievementButton& row) {
        const AchieveItem& item = row.achievementItem;
        const bool locked = row.lockImage && row.lockImage->GetGameObject().ActiveSelf();
        // A row without a slider counts as 0%. Adding 0.5 before the cast rounds to the nearest
        // percent: 0.456 gives 46.1, printed as 46.
        const float progress = row.achievementSlider ? row.achievementSlider->Value() : 0.0f;
        return "  rank " + item.achieveName + ": " +
               std::to_string(static_cast<int>(progress * 100.0f + 0.5f)) + "%" + (locked ? ", locked" : "") +
               (item.bonusQuantity.empty() ? "" : ", bonus " + item.bonusQuantity);
    });
    Each<MapButton>(lines, [](const MapButton& row) {
        const bool locked = row.lockImage && row.lockImage->GetGameObject().ActiveSelf();
        return "  map " + row.map.mapName + " -> " + row.map.mapOrderName +
               (locked ? ", locked" : ", playable");
    });
    Each<Musiclevel>(lines, [](const Musiclevel& m) {
        const AudioSource* source = m.menuMusicAudioSource.Get();
        if (source == nullptr) return std::string("level music: none");
        return "level music: " + source->GetGameObject().GetName() + (source->mute ? ", muted" : ", playing");
    });
    Each<RankingBarScript>(lines, [](const RankingBarScript& r) {
        return "rank bar: " + std::to_string(static_cast<int>(r.rankValue * 100.0f + 0.5f)) + "%";
    });
    shop_values_view::Append(lines);
}

void MenuValuesView::AfterFrame() {
    // Shown takes no device, so the world it reads is that of the device made current here.
    DeviceScope scope(device);
    // A screen's values settle in the frame after it appears, as its controls start.
    Shown(reading);
    // A list must read the same two frames running before it is printed. After A, a first B is
    // just kept in pending; a second B is printed, while a return to A prints nothing.
    if (reading != pending) {
        pending.swap(reading);
        return;
    }
    if (pending == last) return;
    // Set before the test for an empty list, so a screen going away is remembered without output,
    // and the same values are printed again when it comes back.
    last = pending;
    if (pending.empty()) return;
    const std::string stamp = screen_lines::Stamp(device.GetWorld().Clock().realtimeSinceStartup);
    out << stamp << "        shows:\n";
    for (const std::string& line : pending) out << stamp << "          " << line << '\n';
}
