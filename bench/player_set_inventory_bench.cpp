// What a remote model pays on every state update: reading the received outfit code and re-dressing the six
// parts, and refusing a code it cannot apply. The usual update repeats the code applied last; beside it,
// its floor, the compare of the code with the one applied (a model re-dressed since is dressed again).

#include <benchmark/benchmark.h>

#include "platform/device/device.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "shell/game_store.h"
#include "shell/player_set_inventory.h"

namespace {

// Times SetByStream on a model built in a fresh device, once with codes that alternate and once
// with a single code that is refused every time. Each benchmark constructs its own RemoteModel
// before the timed loop, so building the parts and materials stays out of the figures.
PlayerSetInventory* MakeModel() {
    World::Current().BeginConstruction();
    auto model = GameObject::Create("RemotePlayer");
    auto* outfit = model->AddComponent<PlayerSetInventory>();
    for (Ref<GameObject>* part :
         {&outfit->body, &outfit->props, &outfit->googles, &outfit->head, &outfit->helmetTop,
          &outfit->helmetLight, &outfit->helmetBottom, &outfit->hood}) {
        *part = World::Current().CreateObject("part", &model->GetTransform());
        (*part)->AddComponent<Renderer>();
    }
    PlayerSetInventory::Materials list;
    // Twenty entries end at row 19, which is what puts row 29 of the bad code out of range.
    for (int r = 0; r < 20; ++r) list.push_back(World::Current().Assets().Create<Material>("m"));
    for (PlayerSetInventory::Materials* l :
         {&outfit->bodyMaterials, &outfit->armsMaterials, &outfit->magazinesMaterials,
          &outfit->propsMaterials, &outfit->googlesMaterials, &outfit->headMaterials,
          &outfit->helmetMaterials, &outfit->hoodMaterials}) {
        *l = list;
    }
    // Every part and material list is assigned before construction ends.
    World::Current().EndConstruction();
    return outfit;
}

// A device holding one dressed remote model.
struct RemoteModel {
    static DeviceSettings Settings() {
        DeviceSettings settings;
        settings.name = "bench";
        return settings;
    }
    Device device{Settings()};
    DeviceScope scope{device};
    // Members initialise in declaration order, so the device and its scope exist before this runs.
    // The comma operator then finishes GameStore::Init before MakeModel starts, and keeps only the
    // model's pointer.
    PlayerSetInventory* outfit = (GameStore::Init(), MakeModel());
};

void ApplyReceivedOutfitCode(benchmark::State& state) {
    RemoteModel model;
    PlayerSetInventory* outfit = model.outfit;
    const std::string codes[] = {"019903120199", "050505050505"};
    size_t i = 0;
    // The low bit of i picks the code: 0, 1, 0, 1. No call therefore repeats the code of the call
    // before it.
    for (auto _ : state) benchmark::DoNotOptimize(outfit->SetByStream(codes[i++ & 1]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ApplyReceivedOutfitCode);

void ApplyTheSameReceivedOutfitCodeAgain(benchmark::State& state) {
    RemoteModel model;
    PlayerSetInventory* outfit = model.outfit;
    const std::string code = "019903120199";
    for (auto _ : state) benchmark::DoNotOptimize(outfit->SetByStream(code));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ApplyTheSameReceivedOutfitCodeAgain);

// Floor: the received code compared with the one applied last.
void FloorCompareTheCodeWithTheLastApplied(benchmark::State& state) {
    const std::string code = "019903120199";
    std::string last = code;
    for (auto _ : state) {
        benchmark::DoNotOptimize(last);
        benchmark::DoNotOptimize(code == last);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FloorCompareTheCodeWithTheLastApplied);

void RefuseARepeatedBadOutfitCode(benchmark::State& state) {
    RemoteModel model;
    PlayerSetInventory* outfit = model.outfit;
    const std::string bad = "019903120129";  // hood row 29 is past the lists' end: refused, logged once
    for (auto _ : state) benchmark::DoNotOptimize(outfit->SetByStream(bad));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RefuseARepeatedBadOutfitCode);

}  // namespace
