// Remembered type lookups answer exactly as a fresh scan would, and behaviours without their own per-frame
// callbacks drop out of those callbacks' lists while the others keep their order.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/engine/scene_instance.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {
class Marker : public Behaviour {};
class Idle : public Behaviour {};
// A marker by its base: lookups of Marker find it too.
class LoudMarker : public Marker {};
// An interface beside the engine base, as platform listeners are implemented.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};
class Hearer : public Idle, public Listener {
public:
    int Heard() const override { return 7; }
};

// What a type lookup answers, by a plain scan of the world with dynamic_cast: objects in creation order,
// each object's components in the order they were added, inactive objects only when asked, nothing being
// destroyed.
template <typename T>
void ScanInto(const GameObject& object, std::vector<T*>& found) {
    for (const auto& c : object.Components()) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroying())
            found.push_back(typed);
    }
}
template <typename T>
std::vector<T*> Scanned(const GameObject& object) {
    std::vector<T*> found;
    ScanInto(object, found);
    return found;
}
// The first T at or under the object, depth-first in child order, under inactive objects only when asked.
template <typename T>
T* ScannedInChildren(const GameObject& object, bool includeInactive) {
    if (!includeInactive && !object.ActiveInHierarchy()) return nullptr;
    if (const std::vector<T*> own = Scanned<T>(object); !own.empty()) return own.front();
    for (const Transform* child : object.GetTransform().Children()) {
        if (T* found = ScannedInChildren<T>(child->GetGameObject(), includeInactive)) return found;
    }
    return nullptr;
}
template <typename T>
void ScanChildrenInto(const GameObject& object, bool includeInactive, std::vector<T*>& found) {
    if (!includeInactive && !object.ActiveInHierarchy()) return;
    ScanInto(object, found);
    for (const Transform* child : object.GetTransform().Children())
        ScanChildrenInto(child->GetGameObject(), includeInactive, found);
}
template <typename T>
std::vector<T*> Scanned(const World& world, bool includeInactive) {
    std::vector<T*> found;
    for (const auto& object : world.Objects()) {
        if (!object->IsDestroying() && (includeInactive || object->ActiveInHierarchy()))
            ScanInto(*object, found);
    }
    return found;
}

// Only Update and OnGUI are its own; it counts every pass that reaches it.
class Ticker : public Behaviour {
public:
    explicit Ticker(std::vector<std::string>* sink, std::string label) : out(sink), name(std::move(label)) {}
    void Update() override { out->push_back(name + ".Update"); }
    void OnGUI() override { out->push_back(name + ".OnGUI"); }

private:
    std::vector<std::string>* out;
    std::string name;
};

class LookupsTest : public EngineTest {
protected:
    // Warms every lookup form, so a later change must reach the remembered answers.
    void Warm() {
        // Covers single and list results, with and without inactive objects, because a stale
        // answer could hide in one form while the others are right.
        world().FindObjectOfType<Marker>();
        world().FindObjectOfType<Marker>(true);
        world().FindObjectsOfType<Marker>();
        world().FindObjectsOfType<Marker>(true);
    }
};
}  // namespace

TEST_F(LookupsTest, RememberedLookupsSeeEveryChange) {
    struct Case {
        const char* change;
        std::function<void(GameObject& holder, GameObject& parent)> apply;
        // foundActive is the expected result of a plain lookup, foundAny that of a lookup passed
        // true, which counts inactive objects as well.
        bool foundActive;
        bool foundAny;
        bool onHolder;  // GetComponent on the holder finds the marker
    };
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&, GameObject&) {}, true, true, true},
        {"deactivated", [](GameObject& h, GameObject&) { h.SetActive(false); }, false, true, true},
        {"parented under an inactive object",
         [](GameObject& h, GameObject& p) {
             p.SetActive(false);
             h.GetTransform().SetParent(&p.GetTransform());
         },
         false, true, true},
        {"component destroyed",
         [this](GameObject& h, GameObject&) { world().Destroy(h.GetComponent<Marker>()); }, false, false,
         false},
        {"object destroyed", [this](GameObject& h, GameObject&) { world().Destroy(&h); }, false, false,
         false},
        {"component removed at the frame's end",
         [this](GameObject& h, GameObject&) {
             // The two destroy cases above look before the frame ends, while the object still
             // exists; here the step has really removed the component before the lookups run.
             world().Destroy(h.GetComponent<Marker>());
             device.Step();
         },
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Ref<GameObject> parent = GameObject::Create("parent");
        Ref<GameObject> holder = GameObject::Create("holder");
        holder->AddComponent<Idle>();
        // Nothing matches yet, so what gets remembered is an empty answer, and AddComponent below
        // has to replace it.
        Warm();
        EXPECT_EQ(world().FindObjectOfType<Marker>(), nullptr);
        EXPECT_EQ(holder->GetComponent<Marker>(), nullptr);
        auto* marker = holder->AddComponent<Marker>();
        EXPECT_EQ(world().FindObjectOfType<Marker>(), marker) << "an added component is found";
        EXPECT_EQ(holder->GetComponent<Marker>(), marker);
        // Now the remembered answers contain the marker, so the change that follows has to reach
        // filled answers too.
        Warm();
        c.apply(*holder, *parent);
        EXPECT_EQ(world().FindObjectOfType<Marker>() != nullptr, c.foundActive);
        EXPECT_EQ(world().FindObjectOfType<Marker>(true) != nullptr, c.foundAny);
        EXPECT_EQ(world().FindObjectsOfType<Marker>().size(), c.foundActive ? 1u : 0u);
        EXPECT_EQ(world().FindObjectsOfType<Marker>(true).size(), c.foundAny ? 1u : 0u);
        // After a plain Destroy the handle is still true until the step, and GetComponent must
        // already return null for the doomed marker.
        if (holder) {
            EXPECT_EQ(holder->GetComponent<Marker>() != nullptr, c.onHolder);
        }
        // An object left over would be counted by the next case's lookups, so both are destroyed
        // and the step completes it.
        if (holder) world().Destroy(holder.Get());
        if (parent) world().Destroy(parent.Get());
        device.Step();
    }
}

TEST_F(LookupsTest, RememberedListsKeepCreationOrder) {
    auto* first = GameObject::Create("1")->AddComponent<Marker>();
    auto* second = GameObject::Create("2")->AddComponent<Marker>();
    Warm();
    // The list was remembered with two entries, so the third has to join it at the end without a
    // fresh search being asked for.
    auto* third = GameObject::Create("3")->AddComponent<Marker>();
    EXPECT_EQ(world().FindObjectsOfType<Marker>(), (std::vector<Marker*>{first, second, third}));
    EXPECT_EQ(world().FindObjectsOfType<Marker>(), (std::vector<Marker*>{first, second, third}))
        << "the remembered answer is the same";
    // A lookup by base type counts the derived markers as well, hence three.
    EXPECT_EQ(world().FindObjectsOfType<Behaviour>().size(), 3u) << "each type has its own answer";
}

TEST_F(LookupsTest, IdleBehavioursLeaveThePerFrameListsAndTheOthersKeepTheirOrder) {
    std::vector<std::string> heard;
    auto* idle = GameObject::Create("idle")->AddComponent<Idle>();
    GameObject::Create("a")->AddComponent<Ticker>(&heard, "a");
    auto* recorder = GameObject::Create("r")->AddComponent<Recorder>(&heard, "r");
    GameObject::Create("b")->AddComponent<Ticker>(&heard, "b");
    device.Step();
    EXPECT_TRUE(idle->IsIdle(FrameCallback::Update));
    EXPECT_TRUE(idle->IsIdle(FrameCallback::OnGUI));
    EXPECT_FALSE(recorder->IsIdle(FrameCallback::Update));
    // The two tickers and the recorder remain.
    EXPECT_EQ(world().CallbackListSize(FrameCallback::Update), 3u) << "the idle one left Update's list";
    EXPECT_EQ(world().CallbackListSize(FrameCallback::LateUpdate), 1u) << "only the recorder has LateUpdate";
    heard.clear();
    device.Step();
    std::erase(heard, "r.FixedUpdate");  // a frame holds zero or one fixed steps
    // The recorder was created between the tickers and stays between them in Update and OnGUI, so
    // dropping the idle behaviour has not reordered the rest.
    EXPECT_EQ(heard, (std::vector<std::string>{"a.Update", "r.Update", "b.Update", "r.LateUpdate", "a.OnGUI",
                                               "r.OnGUI", "b.OnGUI"}));
    EXPECT_TRUE(idle->HasStarted()) << "an idle behaviour still starts";
}

namespace {
DeviceInstance<Marker> markerInstance;
}

// An instance found in the scene is kept while it lives, even deactivated; once it is being destroyed the
// next one in the scene answers.
TEST_F(LookupsTest, AnInstanceFoundInTheSceneLastsAsLongAsItsObject) {
    EXPECT_EQ(markerInstance.OrFound(), nullptr) << "none in the scene";
    auto first = GameObject::Create("first");
    Marker* firstMarker = first->AddComponent<Marker>();
    EXPECT_EQ(markerInstance.OrFound(), firstMarker);
    first->SetActive(false);
    EXPECT_EQ(markerInstance.OrFound(), firstMarker) << "a deactivated instance is still the one";
    first->SetActive(true);
    Marker* secondMarker = GameObject::Create("second")->AddComponent<Marker>();
    EXPECT_EQ(markerInstance.OrFound(), firstMarker) << "a newer one does not take over";
    world().Destroy(first.Get());
    EXPECT_EQ(markerInstance.OrFound(), secondMarker) << "one being destroyed is forgotten at once";
}

// The search passes over inactive objects unless asked to see them; a holder claimed or taken answers
// before any search, by the rule its class claims with.
TEST_F(LookupsTest, TheSceneSearchSeesInactiveObjectsOnlyWhenAskedAndAHolderComesFirst) {
    auto hidden = GameObject::Create("hidden");
    Marker* hiddenMarker = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(markerInstance.OrFound(), nullptr) << "an inactive object is not searched by default";
    EXPECT_EQ(markerInstance.OrFound(SceneSearch::IncludingInactive), hiddenMarker);
    EXPECT_EQ(markerInstance.OrFound(), hiddenMarker) << "once found, it holds the slot";

    Marker* newer = GameObject::Create("newer")->AddComponent<Marker>();
    EXPECT_FALSE(markerInstance.Claim(newer)) << "the first live one keeps a claimed slot";
    markerInstance.Take(newer);
    EXPECT_EQ(markerInstance.OrFound(SceneSearch::IncludingInactive), newer) << "the newest took it";
    EXPECT_TRUE(markerInstance.Release(newer));
    EXPECT_EQ(markerInstance.OrFound(SceneSearch::IncludingInactive), hiddenMarker)
        << "a released slot is found again, first in the scene";
}

// Every lookup form of a type agrees with a plain scan, for the type, its base, and an interface beside the
// engine base, through a run of changes made after the answers were first asked for.
TEST_F(LookupsTest, TypeLookupsAnswerAsAPlainScanThroughAddsRemovalsAndDestruction) {
    std::vector<Ref<GameObject>> objects;
    for (const char* name : {"a", "b", "c", "d"}) objects.push_back(GameObject::Create(name));
    GameObject& a = *objects[0];
    GameObject& b = *objects[1];
    GameObject& c = *objects[2];
    GameObject& d = *objects[3];
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const bool inactive : {false, true}) {
            const std::vector<Marker*> markers = Scanned<Marker>(world(), inactive);
            EXPECT_EQ(world().FindObjectsOfType<Marker>(inactive), markers);
            EXPECT_EQ(world().FindObjectOfType<Marker>(inactive),
                      markers.empty() ? nullptr : markers.front());
            EXPECT_EQ(world().FindObjectsOfType<LoudMarker>(inactive),
                      Scanned<LoudMarker>(world(), inactive));
            EXPECT_EQ(world().FindObjectsOfType<Listener>(inactive), Scanned<Listener>(world(), inactive));
            EXPECT_EQ(world().FindObjectsOfType<Behaviour>(inactive), Scanned<Behaviour>(world(), inactive));
            EXPECT_EQ(world().FindObjectsOfType<Transform>(inactive), Scanned<Transform>(world(), inactive));
        }
        for (const auto& object : objects) {
            if (!object) continue;
            const std::vector<Marker*> own = Scanned<Marker>(*object);
            EXPECT_EQ(object->GetComponents<Marker>(), own) << object->GetName();
            EXPECT_EQ(object->GetComponent<Marker>(), own.empty() ? nullptr : own.front())
                << object->GetName();
            const std::vector<Listener*> heard = Scanned<Listener>(*object);
            EXPECT_EQ(object->GetComponents<Listener>(), heard) << object->GetName();
            EXPECT_EQ(object->GetComponent<Listener>(), heard.empty() ? nullptr : heard.front());
            for (const bool inactive : {false, true}) {
                EXPECT_EQ(object->GetComponentInChildren<Marker>(inactive),
                          ScannedInChildren<Marker>(*object, inactive))
                    << object->GetName() << (inactive ? " with inactive ones" : "");
                EXPECT_EQ(object->GetComponentInChildren<Listener>(inactive),
                          ScannedInChildren<Listener>(*object, inactive))
                    << object->GetName();
                std::vector<Marker*> under;
                ScanChildrenInto(*object, inactive, under);
                EXPECT_EQ(object->GetComponentsInChildren<Marker>(inactive), under) << object->GetName();
            }
        }
    };
    check("nothing added");
    b.AddComponent<Marker>();
    d.AddComponent<LoudMarker>();
    check("a marker and a derived one");
    Marker* late = a.AddComponent<Marker>();
    check("a marker added to an older object goes before the newer objects'");
    Hearer* hearer = c.AddComponent<Hearer>();
    EXPECT_EQ(c.GetComponent<Listener>(), static_cast<Listener*>(hearer));
    EXPECT_EQ(c.GetComponent<Listener>()->Heard(), 7) << "the interface's own address, not the component's";
    b.AddComponent<LoudMarker>();
    check("a second marker on one object follows its first");
    world().Destroy(late);
    check("a component marked for destruction is passed over at once");
    device.Step();
    check("and stays out once removed");
    a.AddComponent<Marker>();
    check("a marker added again to the object that lost one");
    d.GetTransform().SetParent(&a.GetTransform());
    check("a child with a derived marker under an object with its own");
    c.SetActive(false);
    b.GetTransform().SetParent(&c.GetTransform());
    check("deactivated, and parented under the inactive object");
    world().Destroy(&c);
    check("an object being destroyed, and its child, are passed over");
    device.Step();
    check("and stay out once deleted");
    Ref<GameObject> e = GameObject::Create("e");
    objects.push_back(e);
    e->AddComponent<Hearer>();
    e->AddComponent<LoudMarker>();
    world().DestroyImmediate(&d);
    check("a new object, and one destroyed at once");
    Ref<GameObject> f = GameObject::Create("f");
    objects.push_back(f);
    f->AddComponent<Idle>();
    e->GetTransform().SetParent(&f->GetTransform());
    check("an object without a marker above one with a derived marker and a listener");
}

// Each object remembers its own answers: a change on one object is seen there, and leaves another object's
// remembered answers as they were.
TEST_F(LookupsTest, AChangeOnOneObjectIsSeenThereAndLeavesTheOthersAnswers) {
    Ref<GameObject> first = GameObject::Create("first");
    Ref<GameObject> second = GameObject::Create("second");
    Marker* firstMarker = first->AddComponent<Marker>();
    EXPECT_EQ(first->GetComponent<Marker>(), firstMarker);
    EXPECT_EQ(second->GetComponent<Marker>(), nullptr) << "a miss is remembered too";
    EXPECT_EQ(second->GetComponent<Behaviour>(), nullptr);

    Marker* secondMarker = second->AddComponent<LoudMarker>();
    EXPECT_EQ(second->GetComponent<Marker>(), secondMarker) << "an added component ends a remembered miss";
    EXPECT_EQ(second->GetComponent<Behaviour>(), secondMarker) << "and the miss of its base";
    EXPECT_EQ(first->GetComponent<Marker>(), firstMarker);

    Marker* another = first->AddComponent<Marker>();
    world().Destroy(firstMarker);
    EXPECT_EQ(first->GetComponent<Marker>(), another) << "one marked for destruction is passed over at once";
    EXPECT_EQ(second->GetComponent<Marker>(), secondMarker);
    world().Destroy(second.Get());
    EXPECT_EQ(second->GetComponent<Marker>(), nullptr) << "an object being destroyed has none";
    EXPECT_EQ(first->GetComponent<Marker>(), another);
    device.Step();
    EXPECT_EQ(first->GetComponent<Marker>(), another) << "the removal at the frame's end";
}

namespace {
struct Palette : ScriptableObject {};
struct Tune : ScriptableObject {};
}  // namespace

// A load by name answers the first asset of the asked type with that name, past assets of other types that
// share the name.
TEST_F(LookupsTest, ALoadByNameFindsTheFirstAssetOfItsTypeWithTheName) {
    world().Assets().Create<Tune>("blue");
    Palette* blue = world().Assets().Create<Palette>("blue");
    world().Assets().Create<Palette>("blue");
    Palette* red = world().Assets().Create<Palette>("red");
    EXPECT_EQ(Resources::Load<Palette>("blue"), blue);
    EXPECT_EQ(Resources::Load<Palette>("red"), red);
    EXPECT_EQ(Resources::Load<Tune>("red"), nullptr);
    EXPECT_EQ(Resources::Load<Palette>("green"), nullptr);
    EXPECT_EQ(Resources::FindObjectsOfTypeAll<Palette>().size(), 3u);
}

// The handles taken before messaging an object's behaviours list what GetComponents lists, in attach order,
// whether few or more than are kept in place, and a handle whose behaviour is destroyed afterwards reads
// empty while the others still hold.
TEST_F(LookupsTest, BehaviourHandlesListTheLiveBehavioursInAttachOrderAtAnyCount) {
    for (const int count : {0, 1, 8, 9, 20}) {
        SCOPED_TRACE(count);
        const Ref<GameObject> object = GameObject::Create("many");
        std::vector<Behaviour*> added;
        for (int i = 0; i < count; ++i) {
            added.push_back(i % 3 == 0 ? static_cast<Behaviour*>(object->AddComponent<Marker>())
                                       : object->AddComponent<Idle>());
        }
        if (count > 1) world().Destroy(added[1]);
        const std::vector<Behaviour*> live = object->GetComponents<Behaviour>();
        EXPECT_EQ(live.size(), count > 1 ? added.size() - 1 : added.size());
        const BehaviourHandles handles(*object);
        std::vector<Behaviour*> listed;
        for (const Ref<Behaviour>& b : handles) listed.push_back(b.Get());
        EXPECT_EQ(listed, live);
        if (count == 0) continue;
        world().Destroy(added.back());
        device.Step();
        EXPECT_FALSE(*(handles.end() - 1)) << "the destroyed behaviour's handle reads empty";
        if (live.size() > 1) {
            EXPECT_EQ(handles.begin()->Get(), live.front());
        }
        world().DestroyImmediate(object.Get());
    }
}
