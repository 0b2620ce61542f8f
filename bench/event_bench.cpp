// Cost of raising an event, beside the floor: the same handlers called from a plain list of functions.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event.h"

namespace {

// Three benchmarks add 1 to a running sum through 4 or 64 handlers: called directly, through an
// Event holding lambdas, and through an Event bound to a method of separate objects. Registration
// happens before the timed loop, so only the calls are measured. Items count handler calls, not
// rounds, so rates compare per handler across both sizes.
struct Listener : Object {
    long long heard = 0;
    void Hear(int value) { heard += value; }
};

// The floor: what an invoke costs with no handles, owners or re-entrancy to look after.
void InvokeFloorPlainFunctionList(benchmark::State& state) {
    long long heard = 0;
    std::vector<std::function<void(int)>> handlers;
    for (int i = 0; i < state.range(0); ++i) handlers.emplace_back([&heard](int value) { heard += value; });
    for (auto _ : state) {
        for (const auto& handler : handlers) handler(1);
    }
    // Using the sum after the loop keeps the compiler from dropping the additions as dead work.
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(InvokeFloorPlainFunctionList)->Arg(4)->Arg(64);

void InvokeEventWithoutOwners(benchmark::State& state) {
    long long heard = 0;
    Event<int> event;
    // Declared after the event and the sum, so the subscriptions are destroyed before either.
    std::vector<Subscription> held;
    for (int i = 0; i < state.range(0); ++i)
        held.push_back(event.Add([&heard](int value) { heard += value; }));
    for (auto _ : state) event.Invoke(1);
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(InvokeEventWithoutOwners)->Arg(4)->Arg(64);

void InvokeEventOfOwnedMethods(benchmark::State& state) {
    Event<int> event;
    // Held by pointer so that growth of the vector never moves a Listener whose address the event
    // was given.
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<Subscription> held;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Listener>());
        held.push_back(event.Add(listeners.back().get(), &Listener::Hear));
    }
    for (auto _ : state) event.Invoke(1);
    // front() needs at least one listener; the smallest argument registered is 4.
    benchmark::DoNotOptimize(listeners.front()->heard);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(InvokeEventOfOwnedMethods)->Arg(4)->Arg(64);

}  // namespace
