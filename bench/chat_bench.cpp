// Public chat messages through the in-process chat service to 10 subscribers: how many messages a second
// the service and the clients carry (the publisher's encoding, the service's checked decoding, limits and
// history, one encoding shared by every subscriber, each subscriber's checked decoding and the listener
// callback). Beside it, the floor: plain msgpack packing of the message a subscriber gets and unpacking it
// once per subscriber, so each run gives a ratio. The aim: a message to the ten within 3x the floor.
#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/chat/chat_client.h"
#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {
constexpr int SUBSCRIBERS = 10;
constexpr const char* APP = "bench-app";
const std::string TEXT = "gg, meet at the north bridge";

// Counts what a client hears.
class Counting : public Behaviour, public ChatClientListener {
public:
    long long messages = 0;
    void DebugReturn(DebugLevel, const std::string&) override {}
    void OnDisconnected() override {}
    void OnConnected() override {}
    void OnChatStateChange(ChatState) override {}
    void OnGetMessages(const std::string&, const std::vector<std::string>&, const ValueArray& m) override {
        messages += static_cast<long long>(m.size());
    }
    void OnPrivateMessage(const std::string&, const Value&, const std::string&) override {}
    void OnSubscribed(const std::vector<std::string>&, const std::vector<bool>&) override {}
    void OnUnsubscribed(const std::vector<std::string>&) override {}
    void OnStatusUpdate(const std::string&, int, bool, const Value&) override {}
    void OnUserSubscribed(const std::string&, const std::string&) override {}
    void OnUserUnsubscribed(const std::string&, const std::string&) override {}
};

// Ten subscribers of channel "arena", each on its own device; the first also publishes.
struct Chat {
    std::shared_ptr<ChatService> service;
    std::vector<std::unique_ptr<DeviceContext>> devices;
    std::vector<std::unique_ptr<World>> worlds;
    std::vector<Ref<Counting>> heard;
    std::vector<ChatClient*> clients;  // 0 publishes

    explicit Chat(int publishesPerWindow) {
        ChatServiceSettings settings;
        settings.applicationIds = {APP};
        settings.limits.publishesPerWindow = publishesPerWindow;
        service = std::make_shared<ChatService>(settings);
        for (int i = 0; i < SUBSCRIBERS; ++i) {
            devices.push_back(std::make_unique<DeviceContext>("bench" + std::to_string(i)));
            worlds.push_back(std::make_unique<World>(*devices.back()));
            devices.back()->SetEngineWorld(worlds.back().get());
            ChatClient& client = ChatClient::AttachTo(*devices.back(), service);
            clients.push_back(&client);
            DeviceScope scope(*devices.back());
            heard.emplace_back(GameObject::Create("listener")->AddComponent<Counting>());
            client.Connect(APP, "1.0", {"user" + std::to_string(i)});
        }
        Frames(3);
        for (int i = 0; i < SUBSCRIBERS; ++i) {
            DeviceScope scope(*devices[static_cast<size_t>(i)]);
            clients[static_cast<size_t>(i)]->Subscribe({"arena"});
        }
        Frames(3);
    }
    ~Chat() {
        // The clients go before the worlds they listen to.
        for (const auto& device : devices) device->DetachAll();
    }
    Chat(const Chat&) = delete;
    Chat& operator=(const Chat&) = delete;
    void Frames(int n) {
        for (int f = 0; f < n; ++f) {
            for (size_t i = 0; i < clients.size(); ++i) {
                DeviceScope scope(*devices[i]);
                clients[i]->Service();
            }
            service->Tick();
        }
    }
    long long Delivered() const {
        long long total = 0;
        for (const auto& h : heard) total += h->messages;
        return total;
    }
};

// The publisher sends `messages` messages each frame; one iteration is one frame of all ten clients.
void BM_ChatPublishTo10Subscribers(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    Chat chat(1 << 30);
    const Value message(TEXT);
    long long sent = 0;
    for (auto _ : state) {
        {
            DeviceScope scope(*chat.devices[0]);
            for (int k = 0; k < messages; ++k) chat.clients[0]->PublishMessage("arena", message);
        }
        sent += messages;
        chat.Frames(1);
    }
    chat.Frames(2);
    const long long delivered = chat.Delivered();
    if (delivered != sent * SUBSCRIBERS) state.SkipWithError("not every message reached every subscriber");
    state.counters["messages_per_s"] =
        benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kIsRate);
    state.counters["deliveries_per_s"] =
        benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(sent);
}
BENCHMARK(BM_ChatPublishTo10Subscribers)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The floor: msgpack-cxx packs the message as a subscriber gets it (operation, channel, the sender in an
// array and the text in an array) and unpacks it once per subscriber into its object tree; one item is one
// message to all ten.
void BM_ChatFloorMsgpackEncodeDecode(benchmark::State& state) {
    for (auto _ : state) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(&buffer);
        packer.pack_array(4);
        packer.pack_int(static_cast<int>(ChatOp::MESSAGES));
        packer.pack(std::string_view("arena"));
        packer.pack_array(1);
        packer.pack(std::string_view("user0"));
        packer.pack_array(1);
        packer.pack(std::string_view(TEXT));
        for (int i = 0; i < SUBSCRIBERS; ++i) {
            msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
            benchmark::DoNotOptimize(handle.get().via.array.ptr);
        }
    }
    state.counters["messages_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatFloorMsgpackEncodeDecode);

}  // namespace
