// A group's answers (may the controls under an object be used, may they be touched) match a plain walk of the
// groups above the object, however the groups, their switches and the hierarchy change between questions.

#include "platform/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// The answer by a plain walk: from the object up, each object's groups in the order they were added; a group
// that is enabled and not being destroyed denies when its switch is off, and one that ignores its parents'
// groups ends the walk.
bool Walked(const GameObject& object, bool CanvasGroup::*flag) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group == nullptr || c->IsDestroying() || !group->IsEnabled()) continue;
            if (!(group->*flag)) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

class CanvasGroupTest : public EngineTest {
protected:
    // Asks both questions of every object, twice (the second time from what the first kept).
    void ExpectAnswersAsWalked(const std::vector<Ref<GameObject>>& objects, const std::string& after) {
        SCOPED_TRACE(after);
        for (int round = 0; round < 2; ++round) {
            for (const Ref<GameObject>& o : objects) {
                if (!o) continue;
                EXPECT_EQ(CanvasGroup::AllowsInteraction(*o), Walked(*o, &CanvasGroup::interactable))
                    << o->GetName() << " round " << round;
                EXPECT_EQ(CanvasGroup::AllowsTouches(*o), Walked(*o, &CanvasGroup::blocksRaycasts))
                    << o->GetName() << " round " << round;
            }
        }
    }
};

}  // namespace

TEST_F(CanvasGroupTest, TheAnswersFollowEachGroupSwitchAndTheHierarchyAsTheyChange) {
    // canvas > panel > row > button, with a group on the canvas and two on the panel.
    std::vector<Ref<GameObject>> objects;
    for (const char* name : {"canvas", "panel", "row", "button"}) {
        objects.push_back(GameObject::Create(name));
        if (objects.size() > 1)
            objects.back()->GetTransform().SetParent(&objects[objects.size() - 2]->GetTransform());
    }
    GameObject& canvas = *objects[0];
    GameObject& panel = *objects[1];
    GameObject& row = *objects[2];
    GameObject& button = *objects[3];
    CanvasGroup* top = canvas.AddComponent<CanvasGroup>();
    CanvasGroup* first = panel.AddComponent<CanvasGroup>();
    CanvasGroup* second = panel.AddComponent<CanvasGroup>();
    ExpectAnswersAsWalked(objects, "every group open");

    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"the canvas's group not interactable", [&] { top->interactable = false; }},
        {"the panel's first group ignores its parents", [&] { first->ignoreParentGroups = true; }},
        {"the panel's second group lets touches through", [&] { second->blocksRaycasts = false; }},
        {"the first group disabled: the second decides, and the canvas's counts again",
         [&] { first->SetEnabled(false); }},
        {"the first enabled again, and the second turned off",
         [&] {
             first->SetEnabled(true);
             second->interactable = false;
         }},
        {"a group added on the row that ignores its parents",
         [&] {
             CanvasGroup* own = row.AddComponent<CanvasGroup>();
             own->ignoreParentGroups = true;
         }},
        {"the row's group turned off", [&] { row.GetComponent<CanvasGroup>()->interactable = false; }},
        {"the row's group marked for destruction", [&] { world().Destroy(row.GetComponent<CanvasGroup>()); }},
        {"and removed at the frame's end", [&] { device.Step(); }},
        {"the button moved up under the canvas",
         [&] { button.GetTransform().SetParent(&canvas.GetTransform()); }},
        {"the canvas's group interactable again", [&] { top->interactable = true; }},
        {"the button back under the row", [&] { button.GetTransform().SetParent(&row.GetTransform()); }},
        {"the panel destroyed with the row and the button",
         [&] {
             world().Destroy(&panel);
             device.Step();
         }},
    };
    for (const Step& step : steps) {
        step.apply();
        ExpectAnswersAsWalked(objects, step.what);
    }
}

// Random groups, switches, activity and parents, changed one at a time, with every object asked after each
// change: far more orders of change and question than a table would list.
TEST_F(CanvasGroupTest, RandomChangesNeverLeaveAnAnswerBehind) {
    std::mt19937 random(7);
    const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(GameObject::Create("o" + std::to_string(i)));
        if (i > 0)
            objects.back()->GetTransform().SetParent(&objects[pick(objects.size() - 1)]->GetTransform());
    }
    for (int step = 0; step < 600; ++step) {
        GameObject& o = *objects[pick(objects.size())];
        std::vector<CanvasGroup*> groups = o.GetComponents<CanvasGroup>();
        CanvasGroup* group = groups.empty() ? nullptr : groups[pick(groups.size())];
        std::string what;
        switch (pick(8)) {
            case 0:
                // Up to six groups on one object, so some chains are longer than any kept one.
                if (groups.size() < 6) o.AddComponent<CanvasGroup>();
                what = "a group added";
                break;
            case 1:
                if (group != nullptr) group->interactable = !group->interactable;
                what = "interactable flipped";
                break;
            case 2:
                if (group != nullptr) group->blocksRaycasts = !group->blocksRaycasts;
                what = "touch blocking flipped";
                break;
            case 3:
                if (group != nullptr) group->ignoreParentGroups = !group->ignoreParentGroups;
                what = "ignoring the parents flipped";
                break;
            case 4:
                if (group != nullptr) group->SetEnabled(!group->IsEnabled());
                what = "a group enabled or disabled";
                break;
            case 5:
                if (group != nullptr) world().Destroy(group);
                what = "a group marked for destruction";
                break;
            case 6: {
                // A new parent that is not the object or under it (the first object stays the root).
                GameObject& parent = *objects[pick(objects.size())];
                bool under = false;
                for (const Transform* t = &parent.GetTransform(); t != nullptr; t = t->Parent())
                    under = under || t == &o.GetTransform();
                if (!under && &o != objects[0].Get()) o.GetTransform().SetParent(&parent.GetTransform());
                what = "a new parent";
                break;
            }
            default:
                device.Step();
                what = "a frame";
                break;
        }
        ExpectAnswersAsWalked(objects, "step " + std::to_string(step) + ": " + what);
        if (HasFailure()) return;
    }
}

// Each device keeps its own answers: two devices asked in turn each see their own groups.
TEST_F(CanvasGroupTest, EachDeviceAnswersForItsOwnObjects) {
    Device other(MakeSettings());
    Ref<GameObject> here = GameObject::Create("here");
    here->AddComponent<CanvasGroup>()->interactable = false;
    Ref<GameObject> there;
    {
        DeviceScope onOther(other);
        there = GameObject::Create("there");
        there->AddComponent<CanvasGroup>();
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(CanvasGroup::AllowsInteraction(*here));
        DeviceScope onOther(other);
        EXPECT_TRUE(CanvasGroup::AllowsInteraction(*there));
        there->GetComponent<CanvasGroup>()->interactable = round % 2 == 1;
        EXPECT_EQ(CanvasGroup::AllowsInteraction(*there), round % 2 == 1);
        there->GetComponent<CanvasGroup>()->interactable = true;
    }
}
