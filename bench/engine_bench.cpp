// Frame cost of the engine stand-in, the cost of delivering a message and of the per-frame type lookups
// (the main camera and a renderer's visibility check among them) and of recording GUI labels,
// each beside its floor (for a message: a hash-map find plus a call through a function pointer, which any
// lookup by name must pay). Also the handles an engine callback takes to an object's behaviours before
// calling each (a trigger, a collision, a controller hit), beside its floor, the same count of shared
// pointers copied into a fixed array. And the lookup of a device's platform piece (a room client is asked
// for by every networked view's ownership check), and a device static's read (the GUI pass, the clock),
// each beside its floor, a pointer read. And a short-lived
// object (a shot, an effect) made and destroyed, and the frame after, in a world of many idle behaviours,
// beside the same in an empty world: what grows with the behaviours already there.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/camera.h"
#include "platform/engine/gui.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/renderer.h"

namespace {

constexpr Message<float> SPIN{"Spin"};

class Spinner : public WithMessages<Spinner, Behaviour> {
public:
    float angle = 0.0f;
    void Update() override { angle += Time::deltaTime(); }
    void Spin(float amount) { angle += amount; }
    static MessageHandlers Handlers() { return {Handler(SPIN, &Spinner::Spin)}; }
};

DeviceSettings BenchDevice() {
    DeviceSettings s;
    s.name = "bench";
    return s;
}

void FrameWithActiveBehaviours(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    device.Step();  // their Starts
    for (auto _ : state) device.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: find a handler by name in a hash map of a few, then call it.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
struct Angle {
    float angle = 0.0f;
};
using SpinFn = void (*)(Angle&, float);

void SendMessageFloor_HashFindAndCall(benchmark::State& state) {
    std::unordered_map<std::string, SpinFn, NameHash, std::equal_to<>> handlers;
    for (const char* other : {"Damage", "Status", "Respawn"}) handlers.emplace(other, nullptr);
    handlers.emplace("Spin", [](Angle& s, float amount) { s.angle += amount; });
    Angle spinner;
    std::string_view name = "Spin";
    float amount = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(name);
        auto found = handlers.find(name);
        SpinFn call = found->second;
        benchmark::DoNotOptimize(call);
        call(spinner, amount);
    }
    benchmark::DoNotOptimize(spinner.angle);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SendMessageFloor_HashFindAndCall);

// A typed send to an object with `range(0)` receivers.
void SendMessageTyped(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    auto target = GameObject::Create("target");
    for (int i = 0; i < state.range(0); ++i) target->AddComponent<Spinner>();
    for (auto _ : state) target->SendMessage(SPIN, 1.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SendMessageTyped)->Arg(1)->Arg(4);

// The same by a run-time name, as editor data sends it: the argument is checked on receipt.
void SendMessageByName(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    auto target = GameObject::Create("target");
    for (int i = 0; i < state.range(0); ++i) target->AddComponent<Spinner>();
    const Value amount(1.0f);
    const std::string name = "Spin";
    for (auto _ : state) target->SendMessage(MessageName(name), amount);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SendMessageByName)->Arg(1)->Arg(4);

// A behaviour with no per-frame callback of its own: it should cost a frame nothing.
class Idle : public Behaviour {};

class Marker : public Behaviour {};

void FrameWithIdleBehaviours(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("idle")->AddComponent<Idle>();
    device.Step();
    device.Step();
    for (auto _ : state) device.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithIdleBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Floor of a frame: the plain loop over as many objects doing nothing.
void FloorPlainLoop(benchmark::State& state) {
    std::vector<int> items(static_cast<size_t>(state.range(0)), 1);
    for (auto _ : state) {
        for (int& item : items) benchmark::DoNotOptimize(item);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloorPlainLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The lookup a driver makes each frame: one marker among many objects with other components (range(1): 1
// finds it, 0 looks up a type no object has).
void FindObjectOfTypePerFrame(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("idle")->AddComponent<Idle>();
    if (state.range(1) != 0) GameObject::Create("marker")->AddComponent<Marker>();
    device.Step();
    World& world = device.GetWorld();
    for (auto _ : state) benchmark::DoNotOptimize(world.FindObjectOfType<Marker>());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindObjectOfTypePerFrame)->ArgNames({"objects", "hit"})->ArgsProduct({{100, 1000}, {1, 0}});

// A player object's own lookup: a marker behind six other behaviours (range(0): 1 finds it, 0 misses).
void GetComponentPerFrame(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    auto object = GameObject::Create("player");
    for (int i = 0; i < 6; ++i) object->AddComponent<Idle>();
    if (state.range(0) != 0) object->AddComponent<Marker>();
    for (auto _ : state) benchmark::DoNotOptimize(object->GetComponent<Marker>());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetComponentPerFrame)->ArgName("hit")->Arg(1)->Arg(0);

// A match's frame changes something somewhere all the time (an object shown or hidden, a child moved): one
// other object of `objects` is switched on or off before each lookup, which must not cost the lookup a scan.
struct ChangingWorld {
    explicit ChangingWorld(int objects) : device(BenchDevice()), scope(device) {
        for (int i = 0; i < objects; ++i) GameObject::Create("idle")->AddComponent<Idle>();
        other = GameObject::Create("other");
        player = GameObject::Create("player");
        for (int i = 0; i < 6; ++i) player->AddComponent<Idle>();
        device.Step();
    }
    void Change() { other->SetActive(!other->ActiveSelf()); }
    Device device;
    DeviceScope scope;
    Ref<GameObject> other;
    Ref<GameObject> player;
};

// Floor of the lookups below: the change alone.
void FloorChangeElsewhere(benchmark::State& state) {
    ChangingWorld world(1000);
    for (auto _ : state) world.Change();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FloorChangeElsewhere);

void GetComponentAfterAChangeElsewhere(benchmark::State& state) {
    ChangingWorld world(1000);
    if (state.range(0) != 0) world.player->AddComponent<Marker>();
    for (auto _ : state) {
        world.Change();
        benchmark::DoNotOptimize(world.player->GetComponent<Marker>());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetComponentAfterAChangeElsewhere)->ArgName("hit")->Arg(1)->Arg(0);

void FindObjectOfTypeAfterAChangeElsewhere(benchmark::State& state) {
    ChangingWorld world(1000);
    if (state.range(0) != 0) world.player->AddComponent<Marker>();
    World& engine = world.device.GetWorld();
    for (auto _ : state) {
        world.Change();
        benchmark::DoNotOptimize(engine.FindObjectOfType<Marker>());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindObjectOfTypeAfterAChangeElsewhere)->ArgName("hit")->Arg(1)->Arg(0);

// A name tag's question each frame: the main camera of a world of 1000 objects, with the change elsewhere.
void CameraMainAfterAChangeElsewhere(benchmark::State& state) {
    ChangingWorld world(1000);
    world.player->SetTag(Camera::MAIN_CAMERA_TAG);
    world.player->AddComponent<Camera>();
    for (auto _ : state) {
        world.Change();
        benchmark::DoNotOptimize(Camera::Main());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CameraMainAfterAChangeElsewhere);

// The name tags' repeated question within one frame, nothing changed between: ten disabled cameras come
// before the main one. range(0): 1 asks Camera::Main (its kept answer), 0 walks the cameras each time (the
// floor it saves).
void CameraMainUnchanged(benchmark::State& state) {
    ChangingWorld world(100);
    for (int i = 0; i < 10; ++i) GameObject::Create("spare")->AddComponent<Camera>()->SetEnabled(false);
    Ref<GameObject> eye = GameObject::Create("eye");
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->AddComponent<Camera>();
    const World& engine = world.device.GetWorld();
    const bool kept = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(kept ? Camera::Main() : Camera::FindMain(engine));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CameraMainUnchanged)->ArgName("kept")->Arg(1)->Arg(0);

// A name tag's renderer check within one frame, nothing changed between: the same ten disabled cameras come
// before the one that sees it. range(0): 1 asks Renderer::IsVisible (the kept list of enabled cameras), 0
// walks the world's cameras as the check did before the list was kept (the floor it saves).
void RendererIsVisibleUnchanged(benchmark::State& state) {
    ChangingWorld world(100);
    for (int i = 0; i < 10; ++i) GameObject::Create("spare")->AddComponent<Camera>()->SetEnabled(false);
    GameObject::Create("eye")->AddComponent<Camera>();
    Ref<GameObject> body = GameObject::Create("body");
    body->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    const Renderer* renderer = body->AddComponent<Renderer>();
    const World& engine = world.device.GetWorld();
    const bool kept = state.range(0) != 0;
    for (auto _ : state) {
        if (kept) {
            benchmark::DoNotOptimize(renderer->IsVisible());
        } else {
            const Vector3 position = body->GetTransform().Position();
            benchmark::DoNotOptimize(engine.FindObjectOfTypeWhere<Camera>(false, [&](const Camera& camera) {
                return camera.IsEnabled() && camera.Sees(position, body->Layer());
            }));
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RendererIsVisibleUnchanged)->ArgName("kept")->Arg(1)->Arg(0);

// A behaviour's read of the frame's time step and time (range(0): 1 through Time, 0 reads the world's clock
// kept in hand: the floor).
void TimeReads(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    device.Step();
    const EngineClock& clock = device.GetWorld().Clock();
    const bool throughTime = state.range(0) != 0;
    for (auto _ : state) {
        if (throughTime) {
            benchmark::DoNotOptimize(Time::deltaTime());
            benchmark::DoNotOptimize(Time::time());
        } else {
            benchmark::DoNotOptimize(static_cast<float>(clock.deltaTime));
            benchmark::DoNotOptimize(static_cast<float>(clock.time));
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TimeReads)->ArgName("through_time")->Arg(1)->Arg(0);

// Floor of both lookups: reading a pointer kept from an earlier lookup.
void FloorCachedPointerRead(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    Marker* kept = GameObject::Create("marker")->AddComponent<Marker>();
    Marker* const* slot = &kept;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slot);
        benchmark::DoNotOptimize(*slot);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FloorCachedPointerRead);

// The handles to the behaviours of an object with range(0) of them (a trigger's owner has a few).
void BehaviourHandlesOfAnObject(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    const Ref<GameObject> object = GameObject::Create("owner");
    for (int i = 0; i < state.range(0); ++i) object->AddComponent<Spinner>();
    for (auto _ : state) {
        const BehaviourHandles handles(*object);
        benchmark::DoNotOptimize(handles.begin());
    }
}
BENCHMARK(BehaviourHandlesOfAnObject)->Arg(4)->Arg(12);

// The floor: as many shared pointers copied into a fixed array and released.
void BehaviourHandlesFloorSharedPointerCopies(benchmark::State& state) {
    std::vector<std::shared_ptr<int>> lives;
    for (int i = 0; i < state.range(0); ++i) lives.push_back(std::make_shared<int>(i));
    for (auto _ : state) {
        std::array<std::shared_ptr<int>, 16> copies;
        for (size_t i = 0; i < lives.size(); ++i) copies[i] = lives[i];
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(BehaviourHandlesFloorSharedPointerCopies)->Arg(4)->Arg(12);

template <int N>
struct NumberedPiece {
    int n = N;
};
template <int... N>
void AttachNumbered(DeviceContext& device, std::integer_sequence<int, N...>) {
    (device.Attach(std::make_shared<NumberedPiece<N>>()), ...);
}

// The last of twelve pieces attached to a device, looked up by type.
void DevicePieceLookup(benchmark::State& state) {
    DeviceContext device("bench-pieces");
    AttachNumbered(device, std::make_integer_sequence<int, 12>());
    for (auto _ : state) benchmark::DoNotOptimize(device.Piece<NumberedPiece<11>>());
}
BENCHMARK(DevicePieceLookup);

// The floor: the piece's pointer read from where it is kept.
void DevicePieceLookupFloorPointerRead(benchmark::State& state) {
    NumberedPiece<11> piece;
    NumberedPiece<11>* kept = &piece;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kept);
        benchmark::DoNotOptimize(kept->n);
    }
}
BENCHMARK(DevicePieceLookupFloorPointerRead);

// The labels one frame of ten name tags records (three copies of a name each, in their own tints), a new
// pass every iteration. range(0): 1 through GUI::Label, 0 the floor: the same thirty controls appended to a
// cleared vector.
void GuiLabelsOfAPass(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    EngineClock& clock = device.GetWorld().Clock();
    const GUIStyle style{14, TextAlign::Center, false, Color{}};
    const Color tint{0.0f, 0.0f, 0.0f, 0.5f};
    const std::string name = "Player 7";
    const bool gui = state.range(0) != 0;
    std::vector<GuiControl> plain;
    GuiControl control;
    control.text = name;
    control.style = style;
    control.color = tint;
    for (auto _ : state) {
        ++clock.frameCount;
        if (gui) {
            for (int i = 0; i < 30; ++i)
                GUI::Label(Rect{static_cast<float>(i), 0, 40, 16}, name, style, tint);
        } else {
            plain.clear();
            for (int i = 0; i < 30; ++i) {
                control.rect = Rect{static_cast<float>(i), 0, 40, 16};
                plain.push_back(control);
            }
            benchmark::DoNotOptimize(plain.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(GuiLabelsOfAPass)->ArgName("gui")->Arg(1)->Arg(0);

DeviceLocal<int> deviceStatic;

// A device static read on the current device, as the engine's static calls do many times a frame.
void DeviceLocalRead(benchmark::State& state) {
    DeviceContext device("bench-local");
    DeviceScope scope(device);
    for (auto _ : state) benchmark::DoNotOptimize(deviceStatic.Get());
}
BENCHMARK(DeviceLocalRead);

// range(0) behaviours already in the world (0: the floor).
void ShortLivedObjectAmongBehaviours(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("idle")->AddComponent<Idle>();
    device.Step();
    World& world = device.GetWorld();
    for (auto _ : state) {
        const Ref<GameObject> shot = GameObject::Create("shot");
        shot->AddComponent<Spinner>();
        world.DestroyImmediate(shot.Get());
        device.Step();  // the frame that closes the gaps it left
    }
}
BENCHMARK(ShortLivedObjectAmongBehaviours)->Arg(2000)->Arg(0);

}  // namespace
