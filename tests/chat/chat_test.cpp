/*
 * Runs Chat components on one or two test devices against a shared chat service and checks their
 * channels, friends, status and connection. Tests usually create a Chat, log it in and make their
 * calls through On for that device; Run then lets the service's answers arrive. Checks made before
 * Run therefore see a request still pending, and those after it see the outcome. Channels are held
 * through Ref, which turns false once the object is destroyed, so the tests can tell a removed
 * channel from one that stays.
 */
#include "chat/chat.h"

#include <gtest/gtest.h>

#include "chat/chat_config_note.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_public_channel.h"
#include "tests/chat/chat_fixture.h"

using Parlay::Chat;
using Parlay::ChatChannel;
using Parlay::ChatPrivateChannel;
using Parlay::ChatPublicChannel;

namespace {

// Returns the factory passed to MakeChannel, so a test picks the kind of channel at the call. The
// lambda captures nothing and can outlive this function.
auto Public() {
    return
        [](const std::string& name, GameObject& object) { return ChatPublicChannel::Create(name, object); };
}
auto Private() {
    return
        [](const std::string& name, GameObject& object) { return ChatPrivateChannel::Create(name, object); };
}

}  // namespace

class ChatTest : public ChatRoomTest {};

TEST_F(ChatTest, SubscribingIsRefusedWhileOfflineOrWhenTheChannelIsListed) {
    MakeChat(0, false);
    Chat* chat = ChatOf(0);
    Ref<ChatChannel> lobby = MakeChannel(0, "lobby", Public());
    ASSERT_TRUE(lobby);

    EXPECT_FALSE(On(0, [&] { return chat->SubscribeChannel(lobby.Get(), 10); })) << "offline";
    // A refused channel must not stay in the list, or the first attempt after the login would be
    // refused as a duplicate.
    EXPECT_TRUE(chat->Channels().empty());

    Login(0, "ana");
    // The channel is listed as soon as the request is made, not when the service confirms it. That
    // is why the repeat right after this call is already refused.
    EXPECT_TRUE(On(0, [&] { return chat->SubscribeChannel(lobby.Get(), 10); }));
    EXPECT_FALSE(On(0, [&] { return chat->SubscribeChannel(lobby.Get(), 10); })) << "listed, unconfirmed";
    EXPECT_FALSE(On(0, [&] { return chat->SubscribeChannel(nullptr, 10); }));
    Run(3);
    EXPECT_FALSE(On(0, [&] { return chat->SubscribeChannel(lobby.Get(), 10); })) << "listed, confirmed";
    EXPECT_EQ(chat->Channels().size(), 1u);
    // The service agrees: the refused repeats added no second subscription.
    EXPECT_EQ(chatService->SubscriberCount("lobby"), 1u);
}

TEST_F(ChatTest, ChannelsAreNotCreatedForADuplicateNameOrTheOwnUser) {
    MakeChat(0, false);
    Login(0, "ana");
    Chat* chat = ChatOf(0);
    // Takes one public and one private name, which the table below then tries again in both kinds.
    ASSERT_TRUE(On(0, [&] { return chat->SubscribeChannel(MakeChannel(0, "lobby", Public()).Get(), 0); }));
    ASSERT_TRUE(On(0, [&] { return chat->SubscribeChannel(MakeChannel(0, "ben", Private()).Get(), 0); }));

    struct Case {
        const char* name;
        bool isPrivate;
        bool created;
    };
    // Names are unique within a kind, not across kinds: a private "ben" is refused while a public
    // "ben" is created, and the reverse holds for "lobby". A private "ana" is refused because that
    // is the logged-in user.
    for (const Case& c : {Case{"lobby", false, false}, Case{"ben", true, false}, Case{"ana", true, false},
                          Case{"ben", false, true}, Case{"lobby", true, true}, Case{"arena", false, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.isPrivate ? " private" : " public"));
        Ref<GameObject> object = On(0, [] { return GameObject::Create("view"); });
        // The return type is spelled out as the common base because the two branches create
        // different channel types.
        ChatChannel* made = On(0, [&]() -> ChatChannel* {
            if (c.isPrivate) return ChatPrivateChannel::Create(c.name, *object);
            return ChatPublicChannel::Create(c.name, *object);
        });
        EXPECT_EQ(made != nullptr, c.created);
        EXPECT_EQ(object->GetComponent<ChatChannel>() != nullptr, c.created) << "nothing added when refused";
    }
}

TEST_F(ChatTest, APublishOnARequestedChannelIsSentBeforeTheConfirmation) {
    MakeChat(0, false);
    MakeChat(1, false);
    Login(0, "ana");
    Login(1, "ben");
    Ref<ChatChannel> listening = MakeChannel(1, "lobby", Public());
    On(1, [&] { ChatOf(1)->SubscribeChannel(listening.Get(), 0); });
    // Ben's subscription has to be in place before ana publishes, because his view is what shows
    // that her message went through the service.
    Run(3);

    Ref<ChatChannel> lobby = MakeChannel(0, "lobby", Public());
    Ref<ChatChannel> unlisted = MakeChannel(0, "lobby2", Public());
    // No Run comes between these calls, so the lobby subscription is still pending when its
    // message is published. Being listed is enough to publish. The last channel was never
    // subscribed, and its text must turn up in neither view.
    On(0, [&] {
        ChatOf(0)->SubscribeChannel(lobby.Get(), 0);
        ChatOf(0)->PublishMessage(lobby.Get(), Value(std::string("first")));  // not confirmed yet
        ChatOf(0)->PublishMessage(unlisted.Get(), Value(std::string("never")));
    });
    Run(4);
    EXPECT_EQ(ViewOf(listening)->lines, (std::vector<std::string>{"ana: first"}));
    EXPECT_EQ(ViewOf(lobby)->lines, (std::vector<std::string>{"ana: first"}));

    On(0, [&] { ChatOf(0)->Disconnect(); });
    Run(3);
    // The disconnect has also destroyed ana's channel, so this publish has neither a connection
    // nor a live channel behind it. Only ben's view is left to check, and it must still hold the
    // one line.
    On(0, [&] { ChatOf(0)->PublishMessage(lobby.Get(), Value(std::string("offline"))); });
    Run(4);
    EXPECT_EQ(ViewOf(listening)->lines, (std::vector<std::string>{"ana: first"}));
}

TEST_F(ChatTest, ARejectedSubscriptionRemovesOnlyItsOwnChannel) {
    MakeChat(0, false);
    Login(0, "ana");
    // Built from the limit itself, so the name stays exactly one character too long if the limit
    // changes.
    const std::string tooLong(ChatLimits{}.maxChannelNameLength + 1, 'x');  // over the service's limit
    std::vector<Ref<ChatChannel>> channels;
    // The rejected name is placed between two valid ones, so that removing the wrong entry, such
    // as the first or the last, would show.
    for (const std::string& name : {std::string("alpha"), tooLong, std::string("omega")}) {
        channels.push_back(MakeChannel(0, name, Public()));
        On(0, [&] { ChatOf(0)->SubscribeChannel(channels.back().Get(), 0); });
    }
    // All three are listed at first: the name's length is not checked when subscribing, and the
    // refusal arrives with the service's answer.
    ASSERT_EQ(ChatOf(0)->Channels().size(), 3u);
    Run(4);

    EXPECT_TRUE(channels[0]) << "alpha stays";
    EXPECT_FALSE(channels[1]) << "the rejected channel's object is destroyed";
    EXPECT_TRUE(channels[2]) << "omega stays";
    ASSERT_EQ(ChatOf(0)->Channels().size(), 2u);
    EXPECT_EQ(ChatOf(0)->Channels()[0], channels[0]);
    EXPECT_EQ(ChatOf(0)->Channels()[1], channels[2]);
    EXPECT_EQ(ViewOf(channels[0])->unread, 0) << "a confirmed channel's unread count is reset";
}

TEST_F(ChatTest, APrivateMessageFromANewSenderIsShownOnceItsChannelIsConfirmed) {
    MakeChat(0, false);
    MakeChat(1, false);
    Login(0, "ana");
    Login(1, "ben");
    // A private channel is named after the other person: ana's is "ben", and ben's channel for the
    // same conversation is "ana".
    Ref<ChatChannel> toBen = MakeChannel(0, "ben", Private());
    // Ben has no channel for ana when this is sent, so the message can reach him later only from
    // what the service has stored.
    On(0, [&] {
        ChatOf(0)->SubscribeChannel(toBen.Get(), 0);
        ChatOf(0)->PublishMessage(toBen.Get(), Value(std::string("hi")));
    });
    Run(4);
    EXPECT_EQ(ViewOf(toBen)->lines, (std::vector<std::string>{"ana: hi"})) << "the sender sees its own line";

    Ref<ChatChannel> fromAna = MakeChannel(1, "ana", Private());
    On(1, [&] { ChatOf(1)->SubscribeChannel(fromAna.Get(), 0); });
    EXPECT_TRUE(ViewOf(fromAna)->lines.empty()) << "not before the confirmation";
    Run(4);
    EXPECT_EQ(ViewOf(fromAna)->lines, (std::vector<std::string>{"ana: hi"})) << "the stored conversation";

    // Ben's channel is confirmed by now, so this line arrives live. Comparing the whole list also
    // shows that the stored "hi" is not delivered a second time.
    On(0, [&] { ChatOf(0)->PublishMessage(toBen.Get(), Value(std::string("again"))); });
    Run(4);
    EXPECT_EQ(ViewOf(fromAna)->lines, (std::vector<std::string>{"ana: hi", "ana: again"})) << "at once";
}

TEST_F(ChatTest, TheStatusIsPushedOnceTheClientCanChatAndRetriedWhenRefused) {
    MakeChat(0, false);
    MakeChat(1, false);
    Login(1, "ben");
    Chat* ana = ChatOf(0);
    // Setting a status while offline only records it and marks it dirty. The object handle makes
    // the client refuse the push even after the login, so the flag has to survive both the wait
    // and the refusal.
    On(0, [&] {
        ana->SetUserStatus(ChatUserStatus::PLAYING);
        ana->SetUserStatusMessage(Value(Ref<Object>(ana)));  // an object handle does not cross the service
    });
    Run(2);
    EXPECT_TRUE(ana->IsUserStatusDirty()) << "offline: kept";

    Login(0, "ana");
    EXPECT_TRUE(ana->IsUserStatusDirty()) << "refused by the client: kept";
    // Ben has to follow ana before her status can go out, since the update is read from his friend
    // list.
    On(1, [&] { EXPECT_TRUE(ChatOf(1)->AddFriend("ana")); });
    // Only the message is replaced. The PLAYING status set while offline is still waiting and goes
    // out with it, as ben's list shows.
    On(0, [&] { ana->SetUserStatusMessage(Value(std::string("in a match"))); });
    Run(4);
    EXPECT_FALSE(ana->IsUserStatusDirty());
    ASSERT_EQ(ChatOf(1)->Friends().size(), 1u);
    EXPECT_EQ(ChatOf(1)->Friends()[0].Status, ChatUserStatus::PLAYING);
    EXPECT_EQ(RecordingChannelView::Text(ChatOf(1)->Friends()[0].Message), "in a match");
}

TEST_F(ChatTest, ConnectingAndDisconnectingDestroyEveryChannelAndForgetFriends) {
    MakeChat(0, false);
    Login(0, "ana");
    Chat* chat = ChatOf(0);
    std::vector<Ref<ChatChannel>> channels{MakeChannel(0, "lobby", Public()),
                                           MakeChannel(0, "ben", Private())};
    On(0, [&] {
        for (const auto& c : channels) chat->SubscribeChannel(c.Get(), 0);
        chat->SetUserStatus(ChatUserStatus::AWAY);
        chat->AddFriend("ben");
    });
    // Lets the AWAY status go out first, so the status of 0 read after the disconnect replaces one
    // that had already been pushed.
    Run(1);
    ASSERT_FALSE(chat->IsUserStatusDirty()) << "pushed";
    On(0, [&] { chat->Disconnect(); });
    Run(3);
    EXPECT_FALSE(channels[0]);
    EXPECT_FALSE(channels[1]);
    EXPECT_TRUE(chat->Channels().empty());
    EXPECT_TRUE(chat->Friends().empty());
    EXPECT_FALSE(chat->IsUserStatusDirty());
    EXPECT_EQ(chat->UserStatus(), 0);

    // This channel is never subscribed, so it is not in the Chat's list. Connecting again clears
    // that list and does not search the scene for other channels.
    Ref<ChatChannel> kept = MakeChannel(0, "arena", Public());
    Login(0, "ana");
    Run(1);
    EXPECT_TRUE(kept) << "a channel object made before the connection is not listed and stays";
}

TEST_F(ChatTest, ADestroyedChannelLeavesTheListAndUnsubscribes) {
    MakeChat(0, false);
    Login(0, "ana");
    Ref<ChatChannel> lobby = MakeChannel(0, "lobby", Public());
    On(0, [&] { ChatOf(0)->SubscribeChannel(lobby.Get(), 0); });
    Run(3);
    ASSERT_EQ(chatService->SubscriberCount("lobby"), 1u);
    EXPECT_EQ(lobby->GetGameObject().GetName(), "lobby") << "the object is named after the channel";

    // Nothing unsubscribes by hand here. Destroying the object has to take the channel off the
    // list and end the subscription at the service, and the Run gives that request time to arrive.
    On(0, [&] { World::Current().Destroy(&lobby->GetGameObject()); });
    Run(4);
    EXPECT_TRUE(ChatOf(0)->Channels().empty());
    EXPECT_EQ(chatService->SubscriberCount("lobby"), 0u);
}

TEST_F(ChatTest, AnEndedSubscriptionDropsItsChannel) {
    MakeChat(0, false);
    Login(0, "ana");
    Ref<ChatChannel> lobby = MakeChannel(0, "lobby", Public());
    Ref<ChatChannel> arena = MakeChannel(0, "arena", Public());
    On(0, [&] {
        ChatOf(0)->SubscribeChannel(lobby.Get(), 0);
        ChatOf(0)->SubscribeChannel(arena.Get(), 0);
    });
    Run(3);
    RecordingChannelView* view = ViewOf(lobby);
    ASSERT_NE(view, nullptr);
    // This goes the other way round from destroying the object: the request is sent first, and the
    // service's confirmation then removes the channel from the list and destroys its object.
    On(0, [&] { ChatOf(0)->UnsubscribeChannel(lobby.Get()); });
    EXPECT_TRUE(lobby) << "kept until the service confirms";
    Run(3);
    EXPECT_FALSE(lobby) << "its object is destroyed";
    ASSERT_EQ(ChatOf(0)->Channels().size(), 1u);
    EXPECT_EQ(ChatOf(0)->Channels()[0], arena) << "the other channel stays";
}

TEST_F(ChatTest, AFriendsStatusMessageIsTakenOnlyWhenTheUpdateCarriesOne) {
    MakeChat(0, false);
    Login(0, "ana");
    Chat* chat = ChatOf(0);
    ASSERT_TRUE(On(0, [&] { return chat->AddFriend("ben"); }));
    // The callback is called directly, without the service. The first update sets both status and
    // message. The second has its message flag off, so the status becomes AWAY while "in a match"
    // stays. The third names someone who is not a friend and must not add an entry.
    On(0, [&] {
        chat->OnStatusUpdate("ben", ChatUserStatus::PLAYING, true, Value(std::string("in a match")));
        chat->OnStatusUpdate("ben", ChatUserStatus::AWAY, false, Value(std::string("not this")));
        chat->OnStatusUpdate("cleo", ChatUserStatus::DND, true, Value(std::string("not a friend")));
    });
    ASSERT_EQ(chat->Friends().size(), 1u);
    EXPECT_EQ(chat->Friends()[0].Status, ChatUserStatus::AWAY);
    EXPECT_EQ(RecordingChannelView::Text(chat->Friends()[0].Message), "in a match");
}

TEST_F(ChatTest, FriendsAreAddedAndRemovedOnceEach) {
    MakeChat(0, false);
    Chat* chat = ChatOf(0);
    // The refused attempt leaves nothing behind, since the same name is accepted after the login.
    EXPECT_FALSE(On(0, [&] { return chat->AddFriend("ben"); })) << "offline: the client refuses";
    Login(0, "ana");
    EXPECT_TRUE(On(0, [&] { return chat->AddFriend("ben"); }));
    EXPECT_FALSE(On(0, [&] { return chat->AddFriend("ben"); }));
    EXPECT_TRUE(chat->IsFriend("ben"));
    EXPECT_FALSE(On(0, [&] { return chat->RemoveFriend("cleo"); }));
    EXPECT_TRUE(On(0, [&] { return chat->RemoveFriend("ben"); }));
    EXPECT_FALSE(chat->IsFriend("ben"));
}

TEST_F(ChatTest, ConnectNeedsAnApplicationIdAndAStartedClient) {
    MakeChat(0, false);
    Chat* chat = ChatOf(0);
    // The App Id is checked before the client is touched, so the refused Connect leaves the state
    // at UNINITIALIZED.
    chat->AppId.clear();
    EXPECT_FALSE(On(0, [&] { return chat->Connect({"ana"}); }));
    EXPECT_TRUE(At(0).Log().Contains(
        "Missing App Id! Please insert your App Id in Chat component to configure it properly."));
    EXPECT_EQ(chat->State(), ChatState::UNINITIALIZED);

    // No Run follows the creation, so this Chat has not started and has no client to use yet.
    // Connect and both state queries have to answer false in that condition.
    Ref<Chat> unstarted = On(0, [] { return GameObject::Create("Later")->AddComponent<Chat>(); });
    EXPECT_FALSE(On(0, [&] { return unstarted->Connect({"ana"}); }));
    EXPECT_FALSE(unstarted->CanChat());
    EXPECT_FALSE(unstarted->IsConnecting());
}

TEST_F(ChatTest, IsConnectingCoversTheStatesBeforeTheFrontEnd) {
    MakeChat(0, false);
    Chat* chat = ChatOf(0);
    // IsConnecting is read straight after Connect, without a Run, so it has to be true from the
    // call itself. RunUntil then waits for CanChat, because the number of steps in between is not
    // part of the test.
    On(0, [&] { chat->Connect({"ana"}); });
    EXPECT_TRUE(chat->IsConnecting());
    RunUntil([&] { return chat->CanChat(); });
    EXPECT_FALSE(chat->IsConnecting());
}

TEST_F(ChatTest, TheUserSubscriptionCallbacksAreLoggedNotThrown) {
    MakeChat(0);
    Chat* chat = ChatOf(0);
    On(0, [&] {
        chat->OnUserSubscribed("lobby", "ben");
        chat->OnUserUnsubscribed("lobby", "ben");
    });
    EXPECT_EQ(At(0).Log().Count("is not implemented"), 2) << "and nothing is forwarded to the window";
}

TEST_F(ChatTest, InstanceFindsTheScenesChatOnceTheClaimedOneIsGone) {
    EXPECT_EQ(ChatOf(0), nullptr);
    // A new Chat claims its device's instance. The second one takes it over, and once that is
    // destroyed the lookup has to find the first again, although the first does nothing to reclaim
    // it.
    ChatObject first = MakeChat(0, false);
    EXPECT_EQ(ChatOf(0), first.chat.Get());
    Ref<Chat> second = On(0, [] { return GameObject::Create("Other")->AddComponent<Chat>(); });
    EXPECT_EQ(ChatOf(0), second.Get()) << "the newest takes the instance";
    On(0, [&] { World::Current().Destroy(&second->GetGameObject()); });
    // The destroyed Chat has to be gone before the next lookup, or it could still be returned.
    Run(1);
    EXPECT_EQ(ChatOf(0), first.chat.Get());
    EXPECT_EQ(ChatOf(1), nullptr) << "per device";
}

TEST_F(ChatTest, TheNewestChatOwnsTheClientAndAnOlderOneGoingLeavesItConnected) {
    ChatObject first = MakeChat(0, false);
    Login(0, "ana");
    // There is no second login: this Chat takes over the client that ana is already logged in on.
    // The connection then belongs to it alone, so destroying the older Chat must not log ana out,
    // while destroying this one must.
    ChatObject second = MakeChat(0, false);
    EXPECT_TRUE(second.chat->CanChat()) << "the device's one client";
    EXPECT_FALSE(first.chat->CanChat()) << "the older Chat no longer speaks for it";
    On(0, [&] { World::Current().Destroy(&first.chat->GetGameObject()); });
    Run(3);
    EXPECT_TRUE(second.chat->CanChat());
    EXPECT_FALSE(chatService->Log().Contains("logged out"));
    On(0, [&] { World::Current().Destroy(&second.chat->GetGameObject()); });
    Run(3);
    EXPECT_TRUE(chatService->Log().Contains("('ana') logged out")) << "the last Chat takes the login with it";
}

TEST(ChatIsGuid, AcceptsTheStandardFormsOnly) {
    struct Case {
        const char* text;
        bool guid;
    };
    // Accepted are 32 bare hex digits, groups of 8-4-4-4-12 with dashes, that form in braces or
    // parentheses, and the nested 0x form, with letter case and outer spaces ignored. The rejected
    // rows come close: a last group of 11 or 13 digits, a dash moved to the end so the length is
    // still 36, mismatched brackets, a "g" among the digits, seven inner bytes instead of eight,
    // and a missing outer brace.
    for (const Case& c : {
             Case{"0f8fad5b-d9cb-469f-a165-70867728950e", true},
             Case{"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
             Case{"0f8fad5bd9cb469fa16570867728950e", true},
             Case{"{0f8fad5b-d9cb-469f-a165-70867728950e}", true},
             Case{"(0f8fad5b-d9cb-469f-a165-70867728950e)", true},
             Case{"{0x0f8fad5b,0xd9cb,0x469f,{0xa1,0x65,0x70,0x86,0x77,0x28,0x95,0x0e}}", true},
             Case{"  0f8fad5b-d9cb-469f-a165-70867728950e ", true},
             Case{"xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", false},
             Case{"", false},
             Case{"   ", false},
             Case{"0f8fad5b-d9cb-469f-a165-70867728950", false},
             Case{"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
             Case{"0f8fad5bd9cb-469f-a165-70867728950e-", false},
             Case{"{0f8fad5b-d9cb-469f-a165-70867728950e)", false},
             Case{"0f8fad5bd9cb469fa16570867728950g", false},
             Case{"{0x0f8fad5b,0xd9cb,0x469f,{0xa1,0x65,0x70,0x86,0x77,0x28,0x95}}", false},
             Case{"{0x0f8fad5b,0xd9cb,0x469f,{0xa1,0x65,0x70,0x86,0x77,0x28,0x95,0x0e}", false},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Chat::IsGuid(c.text), c.guid);
    }
}

TEST_F(ChatTest, TheConfigNoteHidesItselfOnceTheApplicationIdIsAGuid) {
    ChatObject made = MakeChat(0, false);
    // The text has the length and dashes of a GUID but no hex digits, so a check of the shape
    // alone would hide the note too early.
    made.chat->AppId = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    // The object is kept rather than the component, because the note deactivates its object
    // without destroying it and ActiveSelf is read afterwards.
    Ref<GameObject> note = On(0, [] {
        auto object = GameObject::Create("ChatConfigNote");
        object->AddComponent<ChatConfigNote>();
        return object;
    });
    Run(3);
    EXPECT_TRUE(note->ActiveSelf()) << "a placeholder is not an id";
    // The id changes while the note is already running, so the note has to keep checking it and
    // not just look once at the start.
    made.chat->AppId = CHAT_APP_ID;
    Run(2);
    EXPECT_FALSE(note->ActiveSelf());
    // The count must be exactly 1: the message comes when the note switches itself off and is not
    // repeated on the following steps.
    EXPECT_EQ(At(0).Log().Count("Your Chat App Id is correctly configured. Going to disable the UI hint for "
                                "configuration in hierarchy. Remove: 'ChatConfigNote' from the hierarchy. "
                                "(Click to highlight)"),
              1);
}
