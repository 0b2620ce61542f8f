#pragma once
// The room tests' devices, each also with a game manager (for the menu music and scene changes), with the
// menu scenes the lobby code loads; and the connection object as the lobby scene would hold it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "match/hx_mp_connection.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets.h"
#include "shell/game_manager.h"
#include "tests/platform/room/room_fixture.h"

class MatchTest : public RoomTest {
protected:
    explicit MatchTest(int deviceCount = 3) : RoomTest(deviceCount) {
        for (const char* scene : {"MenuScene", "LoadingScene", "MultiplayerModeMenu", "MPMap1"}) {
            registry->Add(scene, [] {});
        }
        for (int i = 0; i < deviceCount; ++i) {
            DeviceScope scope(At(i));
            auto manager = GameObject::Create("GameManager");
            manager->AddComponent<AudioSource>();
            manager->AddComponent<GameManager>();
        }
    }

    // Steps frame by frame until `done` holds and returns how many seconds of device i's game time that
    // took; fails the test, returning a negative time, when it does not hold within `limit` frames.
    template <typename Fn>
    float SecondsUntil(int i, Fn&& done, int limit = 600) {
        const float start = On(i, [] { return Time::time(); });
        for (int n = 0; n <= limit; ++n) {
            if (done()) return On(i, [] { return Time::time(); }) - start;
            Run(1);
        }
        ADD_FAILURE() << "it did not happen within " << limit << " frames";
        return -1.0f;
    }

    // The connection object of the lobby scene on device i; it connects as it wakes.
    struct Connection {
        Ref<hx_MPConnection> connection;
        Ref<GameObject> loadingView;
        Ref<Text> notice;
        Ref<GameObject> noticeWindow;
    };
    Connection MakeConnection(int i, const std::string& sceneOnDisconnect = "MenuScene") {
        return On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            Connection made;
            auto object = GameObject::Create("MPConnection");
            object->AddComponent<RoomView>()->viewId = 1;
            auto* connection = object->AddComponent<hx_MPConnection>();
            connection->SceneToLoadOnDisconnect = sceneOnDisconnect;
            auto view = world.CreateObject("BlackLoading", &object->GetTransform());
            connection->blackLoadingCamera = view;
            connection->blackLoadingText = view->AddComponent<Text>();
            auto window = world.CreateObject("KillerWindow", &object->GetTransform());
            window->SetActive(false);
            connection->killerWindow = window;
            connection->killerTextInfo = window->AddComponent<Text>();
            world.CreateObject("Canvas", &object->GetTransform())->AddComponent<CanvasGroup>();
            world.EndConstruction();
            made.connection = connection;
            made.loadingView = view;
            made.notice = connection->killerTextInfo;
            made.noticeWindow = window;
            return made;
        });
    }
};
