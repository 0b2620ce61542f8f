#pragma once
// A device without scenes holding the game manager's object as the splash scene builds it: music, the
// advertising manager, the game-services sign-in, the network time and the game manager.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "meta/monetization_manager.h"
#include "meta/quillet_service.h"
#include "meta/reward_time_internet.h"
#include "platform/ads/ads_sdk.h"
#include "platform/device/device.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "platform/services/game_services_sdk.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "tests/shell/current_device.h"

class GameManagerObjectTest : public ::testing::Test {
protected:
    // A fresh device (and profile), current from now on; each case of a table starts with one.
    void NewDevice() { device.Reset(); }

    // Creates the object; `edit` sets editor values before it wakes. The first frame runs (Starts). The
    // advertising manager has the default settings (advertising on, the SDK's sample units).
    void Make(const std::function<void()>& edit = {}) {
        World::Current().BeginConstruction();
        auto object = GameObject::Create("GameManager");
        object->AddComponent<AudioSource>();
        ads = object->AddComponent<MonetizationManager>();
        ads->velvoSettings = World::Current().Assets().Create<VelvoSettings>("VelvoSettings");
        quillet = object->AddComponent<QuilletService>();
        time = object->AddComponent<RewardTimeInternet>();
        manager = object->AddComponent<GameManager>();
        if (edit) edit();
        World::Current().EndConstruction();
        device->Step();
    }

    static AdsSdk& Ads() { return *AdsSdk::Current(); }
    static GameServicesSdk& Services() { return *GameServicesSdk::Current(); }

    CurrentDevice device{"meta"};
    MonetizationManager* ads = nullptr;
    QuilletService* quillet = nullptr;
    RewardTimeInternet* time = nullptr;
    GameManager* manager = nullptr;
};
