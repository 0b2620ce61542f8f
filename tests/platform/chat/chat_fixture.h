/*
 * Builds a set of simulated devices around one shared chat service and turns each client's
 * callbacks into text that tests can compare. Control passes through frames: a request waits for
 * the service's tick, and the answer waits for the client's next Service(). Without latency, a
 * request made between frames is therefore answered in the second frame, which the helpers' three
 * frames cover. Listeners are found through their world, so code that creates objects or calls a
 * client runs with its device current.
 */
#pragma once
// Several devices, each with its chat client, on one in-process chat service, and a recording listener
// behaviour in each device's world. A frame services every client inside its own device, then ticks the
// service, as the simulation does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

// Records every callback as one line, so a test can assert what a client heard and in which order.
class RecordingChatListener : public Behaviour, public ChatClientListener {
public:
    std::vector<std::string> lines;
    std::vector<ChatState> states;

    // Anything but a string or none becomes "value", so tests that compare contents should send
    // strings.
    static std::string Text(const Value& v) {
        if (const std::string* s = v.TryGet<std::string>()) return *s;
        if (v.IsNone()) return "none";
        return "value";
    }
    // Pairs the two lists by index, so messages must be at least as long as senders. Two messages
    // from ben give "ben:one ben:two".
    static std::string Join(const std::vector<std::string>& senders, const ValueArray& messages) {
        std::string out;
        for (size_t i = 0; i < senders.size(); ++i)
            out += (i ? " " : "") + senders[i] + ":" + Text(messages[i]);
        return out;
    }
    // Matches the whole line; a part of it is not enough.
    bool Heard(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    // Counts lines that start with the prefix. As one line is one callback, a call with several
    // messages counts once.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    void DebugReturn(DebugLevel level, const std::string& message) override {
        lines.push_back(std::string("DebugReturn ") + DebugLevelName(level) + " " + message);
    }
    void OnDisconnected() override { lines.push_back("OnDisconnected"); }
    void OnConnected() override { lines.push_back("OnConnected"); }
    void OnChatStateChange(ChatState state) override {
        // Kept apart from the lines as well, so the walk through the states can be compared
        // without other callbacks in between.
        states.push_back(state);
        lines.push_back(std::string("OnChatStateChange ") + ChatStateName(state));
    }
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const ValueArray& messages) override {
        lines.push_back("OnGetMessages " + channel + " " + Join(senders, messages));
    }
    void OnPrivateMessage(const std::string& sender, const Value& message,
                          const std::string& channel) override {
        lines.push_back("OnPrivateMessage " + sender + " " + Text(message) + " " + channel);
    }
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override {
        std::string line = "OnSubscribed";
        for (size_t i = 0; i < channels.size(); ++i)
            line += " " + channels[i] + (results[i] ? "=yes" : "=no");
        lines.push_back(line);
    }
    void OnUnsubscribed(const std::vector<std::string>& channels) override {
        std::string line = "OnUnsubscribed";
        for (const std::string& c : channels) line += " " + c;
        lines.push_back(line);
    }
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const Value& message) override {
        // The "-" keeps an update without a message distinct from one whose message is none.
        lines.push_back("OnStatusUpdate " + user + " " + std::to_string(status) + " " +
                        (gotMessage ? Text(message) : "-"));
    }
    void OnUserSubscribed(const std::string& channel, const std::string& user) override {
        lines.push_back("OnUserSubscribed " + channel + " " + user);
    }
    void OnUserUnsubscribed(const std::string& channel, const std::string& user) override {
        lines.push_back("OnUserUnsubscribed " + channel + " " + user);
    }
};

// The one application id the fixture's service accepts; a login with another is refused.
inline constexpr const char* APP_ID = "0f8fad5b-d9cb-469f-a165-70867728950e";

class ChatTest : public ::testing::Test {
protected:
    explicit ChatTest(int deviceCount = 3, ChatLimits limits = {}) {
        ChatServiceSettings settings;
        settings.limits = limits;
        settings.applicationIds = {APP_ID};
        service = std::make_shared<ChatService>(settings);
        for (int i = 0; i < deviceCount; ++i) {
            auto device = std::make_unique<DeviceContext>("device-" + std::to_string(i));
            auto world = std::make_unique<World>(*device);
            // The world has to be in place before objects are created for this device.
            device->SetEngineWorld(world.get());
            ChatClient::AttachTo(*device, service);
            // Makes the device current, so that the listener is created in this device's world and
            // not in another's.
            DeviceScope scope(*device);
            listeners.emplace_back(GameObject::Create("listener")->AddComponent<RecordingChatListener>());
            // Moving the pointers does not move the objects, so the world's reference to its
            // device stays valid.
            worlds.push_back(std::move(world));
            devices.push_back(std::move(device));
        }
    }
    ~ChatTest() override {
        // The clients go before the worlds they listen to.
        for (const auto& device : devices) device->DetachAll();
    }

    // Looked up each time: a test may detach a device's client.
    ChatClient& Client(int i) { return *devices.at(i)->Piece<ChatClient>(); }
    RecordingChatListener& Heard(int i) { return *listeners.at(i).Get(); }
    DeviceContext& At(int i) { return *devices.at(i); }

    void Frame() {
        for (const auto& device : devices) {
            DeviceScope scope(*device);
            // Skips a device whose client a test has detached.
            if (ChatClient* client = device->Piece<ChatClient>()) client->Service();
        }
        service->Tick();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Runs code with device i current (its log lines go to its own log).
    template <typename Fn>
    auto On(int i, Fn&& fn) {
        // Stays alive until the call has returned, so the whole of it runs on device i.
        DeviceScope scope(*devices.at(i));
        return fn();
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then carries on with a
    // client that is not logged in.
    void Login(int i, const std::string& user) {
        ASSERT_TRUE(On(i, [&] { return Client(i).Connect(APP_ID, "1.0", {user}); }));
        Run(3);
        ASSERT_TRUE(Client(i).CanChat()) << user;
    }
    // Asserts only that the client took the request. A refusal by the service appears in the
    // listener's OnSubscribed line.
    void Subscribe(int i, const std::string& channel, int history = 0) {
        ASSERT_TRUE(On(i, [&] { return Client(i).Subscribe({channel}, history); }));
        Run(3);
    }

    std::shared_ptr<ChatService> service;
    // Members are destroyed in reverse order, so the worlds go before the devices they were built
    // on.
    std::vector<std::unique_ptr<DeviceContext>> devices;
    std::vector<std::unique_ptr<World>> worlds;
    std::vector<Ref<RecordingChatListener>> listeners;
};
