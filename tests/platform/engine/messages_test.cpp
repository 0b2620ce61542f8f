/*
 * Checks who receives a message, how its arguments are checked, how handler tables are inherited
 * and how local messages stay apart from remote calls. A receiving class lists its handlers in a
 * static Handlers(), and its WithMessages layer combines that list with the base's table; the
 * handlers append a line to `got`, which the tests compare. Sends through a message constant have
 * their argument types checked at compile time, which the static_asserts pin down. Sends through a
 * run-time MessageName carry Values that are checked on receipt, and a mismatch is logged and the
 * handler skipped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/platform/engine/engine_fixture.h"

namespace {

// Declared early because BUDDY names Ref<Receiver> in its type, while the class itself needs BUDDY
// for its handler list.
class Receiver;
class Marker;

// The template arguments are what a sender must pass, and the string is the name under which
// tables are searched. Code sending by run-time name reaches the same handler by spelling that
// string.
constexpr Message<float> DAMAGE{"Damage"};
constexpr Message<> STATUS{"Status"};
constexpr Message<int, std::string> HIT{"Hit"};
constexpr Message<> EXTRA{"Extra"};
constexpr Message<Ref<Receiver>> BUDDY{"Buddy"};
constexpr Message<Value> ANYTHING{"Anything"};

class Receiver : public WithMessages<Receiver, Behaviour> {
public:
    std::vector<std::string> got;
    // The cast to int keeps the expected strings short: std::to_string(30.0f) would give
    // "30.000000".
    void Damage(float amount) { got.push_back("Damage " + std::to_string(static_cast<int>(amount))); }
    void Status() { got.push_back("Status"); }
    // HIT declares just the int and the string. The trailing MessageInfo is not sent as an
    // argument: delivery fills it in for handlers that ask for it.
    void Hit(int weapon, const std::string& who, const MessageInfo& info) {
        got.push_back("Hit " + std::to_string(weapon) + " " + who + " from " +
                      std::to_string(info.senderActor));
    }
    void Buddy(const Ref<Receiver>& buddy) {
        // The handle is tested first because an empty or destroyed one still reaches the handler,
        // and reading a name through it would have no object behind it.
        got.push_back("Buddy " + (buddy ? buddy->GetGameObject().GetName() : std::string("none")));
    }
    void Anything(const Value& value) { got.push_back("Anything " + value.ToString()); }
    // Each entry ties a message constant to a member function. A method missing from this list is
    // not reachable by message, whatever its name.
    static MessageHandlers Handlers() {
        return {Handler(DAMAGE, &Receiver::Damage), Handler(STATUS, &Receiver::Status),
                Handler(HIT, &Receiver::Hit), Handler(BUDDY, &Receiver::Buddy),
                Handler(ANYTHING, &Receiver::Anything)};
    }
};

// Adds a handler and replaces one of its base's; every other base entry stays without being listed.
class DerivedReceiver : public WithMessages<DerivedReceiver, Receiver> {
public:
    void Extra() { got.push_back("Extra"); }
    void LoudStatus() { got.push_back("Status (derived)"); }
    static MessageHandlers Handlers() {
        // EXTRA is new to the table, while STATUS is already in Receiver's and is replaced. The
        // match is by message name, so the method may be called LoudStatus.
        return {Handler(EXTRA, &DerivedReceiver::Extra), Handler(STATUS, &DerivedReceiver::LoudStatus)};
    }
};

// A level further down, with no handlers of its own.
class GrandReceiver : public WithMessages<GrandReceiver, DerivedReceiver> {
public:
    // An empty list adds nothing and removes nothing: the table equals DerivedReceiver's,
    // including its replaced Status.
    static MessageHandlers Handlers() { return {}; }
};

// A remote call spelled like the local DAMAGE, and one of its own name.
constexpr RemoteCall<float> DAMAGE_CALL{"Damage"};
constexpr RemoteCall<float> RECEIVE_HEALTH{"ReceiveHealth"};

// A local message and a remote call of the same name, and a remote call only the master may send.
class Dual : public WithMessages<Dual, Behaviour> {
public:
    std::vector<std::string> got;
    virtual void LocalDamage(float amount) {
        got.push_back("local Damage " + std::to_string(static_cast<int>(amount)));
    }
    void RemoteDamage(float amount, const MessageInfo& info) {
        got.push_back("remote Damage " + std::to_string(static_cast<int>(amount)) + " from " +
                      std::to_string(info.senderActor));
    }
    void ReceiveHealth(float health) {
        got.push_back("ReceiveHealth " + std::to_string(static_cast<int>(health)));
    }
    static MessageHandlers Handlers() {
        // From() is required on a remote entry, which does not convert to a table entry without
        // it. This entry and the next share the name "Damage" and live side by side because one is
        // remote and the other local.
        return {Handler(DAMAGE_CALL, &Dual::RemoteDamage).From(RemoteSender::MASTER),
                Handler(DAMAGE, &Dual::LocalDamage),
                Handler(RECEIVE_HEALTH, &Dual::ReceiveHealth).From(RemoteSender::ANYONE)};
    }
};

// Replaces the local "Damage" only; the remote call of that name stays its base's.
class LouderDual : public WithMessages<LouderDual, Dual> {
public:
    void LouderDamage(float amount) {
        got.push_back("louder Damage " + std::to_string(static_cast<int>(amount)));
    }
    // DAMAGE is the local constant, so just the local entry is replaced. The remote "Damage" still
    // runs Dual::RemoteDamage, which is why the expected lists below show "remote Damage" for this
    // class too.
    static MessageHandlers Handlers() { return {Handler(DAMAGE, &LouderDual::LouderDamage)}; }
};

// A layer that lists nothing of its own.
class PlainLayer : public WithMessages<PlainLayer, Receiver> {};

// Derived from a class with a table but without a layer of its own: its handler would never be reached.
class Trapped : public Receiver {
public:
    void Later() {}
    static MessageHandlers Handlers() { return {Handler(EXTRA, &Trapped::Later)}; }
};

// A behaviour of another type, to pass where a Ref<Receiver> is expected.
class Marker : public Behaviour {};

// What the compiler must refuse, pinned where a trait can express it.
static_assert(!std::is_constructible_v<Value, int*>, "a raw pointer must not become a Value");
static_assert(!std::is_constructible_v<Value, Receiver*>);
static_assert(std::is_constructible_v<Value, const char*>, "a literal is still a string value");
// is_convertible looks at implicit conversion alone, so writing MessageName(text) out, as the
// tests below do, stays allowed.
static_assert(!std::is_convertible_v<const char*, MessageName>, "a run-time name is made explicitly");
// The type of a six-letter literal such as "Damage" with its terminator. It is checked apart from
// const char* because a constructor taking an array could accept one and not the other.
static_assert(!std::is_convertible_v<const char (&)[7], MessageName>);
static_assert(!std::is_convertible_v<const char (&)[7], Message<>>, "a literal is not a message constant");
// The tuple holds the types a message declares, and the types after it are those of the arguments
// being sent.
static_assert(MESSAGE_ARGUMENTS_FIT<std::tuple<float>, float>);
static_assert(MESSAGE_ARGUMENTS_FIT<std::tuple<int, std::string>, int, const char*>);
static_assert(MESSAGE_ARGUMENTS_FIT<std::tuple<Ref<Behaviour>>, Ref<Receiver>>,
              "a handle converts to its base");
// A raw component pointer is accepted for a handle of its own type, so a sender need not build the
// Ref first.
static_assert(MESSAGE_ARGUMENTS_FIT<std::tuple<Ref<Receiver>>, Receiver*>);
static_assert(!MESSAGE_ARGUMENTS_FIT<std::tuple<float>, std::string>);
static_assert(!MESSAGE_ARGUMENTS_FIT<std::tuple<float>, int>, "an int would narrow to a float");
// C++ converts any pointer to bool implicitly, so without its own rule this send would compile and
// deliver true.
static_assert(!MESSAGE_ARGUMENTS_FIT<std::tuple<bool>, int*>, "a pointer must not become a bool");
static_assert(!MESSAGE_ARGUMENTS_FIT<std::tuple<Value>, int*>);
// The opposite direction of the handle test above: not every Behaviour is a Receiver, so the
// conversion could fail at run time.
static_assert(!MESSAGE_ARGUMENTS_FIT<std::tuple<Ref<Receiver>>, Ref<Behaviour>>, "no silent downcast");
static_assert(!MESSAGE_ARGUMENTS_FIT<std::tuple<float>>, "too few arguments");
static_assert(!MESSAGE_ARGUMENTS_FIT<std::tuple<>, float>, "too many arguments");

// A local message and a remote call are told apart by type: neither is sent the other's way, and a remote
// call's entry is no table entry until it says who may send the call.
template <typename Call>
concept SENT_LOCALLY = requires(GameObject& o, const Call& call) {
    // No arguments are passed, so just constants without parameters are suitable for this probe.
    o.SendMessage(call);
};
template <typename Call>
concept INVOKED = requires(Behaviour& b, const Call& call) {
    b.Invoke(call, 1.0f);
};
template <typename Made>
concept TAKES_SENDER_RULE = requires(Made made) {
    std::move(made).RefuseSilently();
};
using RemoteWithoutRule = decltype(Handler(RECEIVE_HEALTH, &Dual::ReceiveHealth));
using RemoteWithRule = decltype(std::declval<RemoteWithoutRule>().From(RemoteSender::ANYONE));
// The positive cases come first for a reason: they prove the probes are well formed, so a refusal
// below is due to the remote type and not to a mistake in the probe itself.
static_assert(SENT_LOCALLY<Message<>> && INVOKED<Message<>>);
static_assert(!SENT_LOCALLY<RemoteCall<>> && !INVOKED<RemoteCall<>>, "a remote call is not sent locally");
static_assert(!std::is_convertible_v<RemoteWithoutRule, MessageTable::Entry>,
              "a remote call's entry without a rule does not compile");
static_assert(std::is_convertible_v<RemoteWithRule, MessageTable::Entry>, "from anyone is a rule");
static_assert(!TAKES_SENDER_RULE<MessageTable::Entry>, "a local message's entry has no sender rule");
static_assert(TAKES_SENDER_RULE<RemoteWithRule>);

// A class below a WithMessages class is added only with a layer of its own.
template <typename T>
concept ADDABLE = requires(GameObject& o) {
    // The probe can answer false only if AddComponent refuses by a constraint. An error raised
    // inside its body would stop the build instead of making the concept false.
    o.AddComponent<T>();
};
static_assert(!OWN_MESSAGE_TABLE<Trapped> && !ADDABLE<Trapped>, "it would silently use Receiver's table");
// Three accepted shapes: a layer without a handler list, a layer with an empty one, and a class
// directly above Behaviour.
static_assert(ADDABLE<PlainLayer> && ADDABLE<GrandReceiver> && ADDABLE<Receiver>);
static_assert(ADDABLE<Marker>, "a class with no table at all needs no layer");

}  // namespace

TEST_F(EngineTest, MessageReachesEveryBehaviourWithTheMethodEnabledOrNot) {
    auto object = GameObject::Create("o");
    auto* a = object->AddComponent<Receiver>();
    auto* b = object->AddComponent<Receiver>();
    // Being disabled stops the per-frame callbacks but not messages, so b must still record the
    // damage.
    b->SetEnabled(false);
    object->SendMessage(DAMAGE, 30.0f);
    EXPECT_EQ(a->got, (std::vector<std::string>{"Damage 30"}));
    EXPECT_EQ(b->got, (std::vector<std::string>{"Damage 30"}));

    object->SetActive(false);
    // With a receiver made optional, an inactive object drops the message without a log entry. The
    // size stays 1 because `got` still holds "Damage 30" from the first send.
    object->SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, DAMAGE, 5.0f);
    EXPECT_EQ(a->got.size(), 1u) << "inactive objects receive nothing";
    EXPECT_TRUE(device.Log().Entries().empty());
}

TEST_F(EngineTest, ARunTimeNameIsCheckedOnReceiptAndErrorsAreLoggedAndSkipped) {
    auto object = GameObject::Create("o");
    auto* r = object->AddComponent<Receiver>();
    auto marker = GameObject::Create("m")->AddComponent<Marker>();
    struct Case {
        const char* method;
        Value arg;
        SendMessageOptions options;
        const char* logged;  // null: nothing logged
    };
    // An empty Value counts as no argument at all, which is why Damage with Value() reports 0
    // received and the Nobody cases do not complain about arguments. The type check runs per
    // handler, so a live object of the wrong class is reported differently from a value that is no
    // object.
    const Case cases[] = {
        {"Damage", Value("thirty"), SendMessageOptions::REQUIRE_RECEIVER,
         "argument 1 should be float, got string"},
        {"Damage", Value(), SendMessageOptions::REQUIRE_RECEIVER, "expected 1 argument(s), got 0"},
        {"Status", Value(3), SendMessageOptions::REQUIRE_RECEIVER, "expected 0 argument(s), got 1"},
        {"Buddy", Value(Ref<Marker>(marker)), SendMessageOptions::REQUIRE_RECEIVER,
         "argument 1 should be an object of the handler's type, got object"},
        {"Buddy", Value(4), SendMessageOptions::REQUIRE_RECEIVER, "argument 1 should be object, got int"},
        {"Nobody", Value(), SendMessageOptions::REQUIRE_RECEIVER, "SendMessage Nobody has no receiver!"},
        {"Nobody", Value(), SendMessageOptions::DONT_REQUIRE_RECEIVER, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Cleared for each case, so that Contains cannot be satisfied by an entry left from an
        // earlier one.
        device.Log().Clear();
        object->SendMessage(MessageName(c.method), c.arg, c.options);
        if (c.logged != nullptr) {
            EXPECT_TRUE(device.Log().Contains(c.logged))
                << (device.Log().Entries().empty() ? "" : device.Log().Entries()[0].message);
        } else {
            EXPECT_TRUE(device.Log().Entries().empty());
        }
    }
    // Not one of the mismatched sends may have run a handler, even with a converted or default
    // value.
    EXPECT_TRUE(r->got.empty());

    // A name built at run time that fits reaches the handler like the constant does.
    const std::string fromEditor = std::string("Dam") + "age";
    // The joined string has its own storage, so it can match the table only by its characters and
    // not by the address of a literal.
    object->SendMessage(MessageName(fromEditor), Value(7.0f));
    EXPECT_EQ(r->got, (std::vector<std::string>{"Damage 7"}));
}

TEST_F(EngineTest, BroadcastGoesDownAndUpwardsGoesUp) {
    auto top = GameObject::Create("top");
    auto mid = GameObject::Create("mid");
    auto leaf = GameObject::Create("leaf");
    mid->GetTransform().SetParent(&top->GetTransform());
    leaf->GetTransform().SetParent(&mid->GetTransform());
    auto* rt = top->AddComponent<Receiver>();
    auto* rm = mid->AddComponent<Receiver>();
    auto* rl = leaf->AddComponent<Receiver>();
    mid->BroadcastMessage(STATUS);
    // The broadcast starts at mid and covers mid and leaf, so two receivers in all; top, above the
    // start, hears nothing.
    EXPECT_EQ(rt->got.size() + rm->got.size() + rl->got.size(), 2u);
    EXPECT_TRUE(rt->got.empty());
    mid->SendMessageUpwards(DAMAGE, 2.0f);
    EXPECT_EQ(rt->got, (std::vector<std::string>{"Damage 2"}));
    EXPECT_EQ(rl->got, (std::vector<std::string>{"Status"}));
    // The starting object is included in both directions, so mid is the one receiver with both
    // messages. Leaf has just the Status and top just the Damage.
    EXPECT_EQ(rm->got, (std::vector<std::string>{"Status", "Damage 2"}));

    struct Case {
        const char* name;
        std::function<void()> send;
        const char* logged;
    };
    // Receiver has no Extra handler, so all of these sends search the hierarchy in vain. The log
    // entry names the method that was called, which tells the three kinds of send apart.
    const Case cases[] = {
        {"broadcast", [&] { leaf->BroadcastMessage(EXTRA); }, "BroadcastMessage Extra has no receiver!"},
        {"upwards", [&] { leaf->SendMessageUpwards(EXTRA); }, "SendMessageUpwards Extra has no receiver!"},
        {"broadcast by name", [&] { top->BroadcastMessage(MessageName("Extra")); },
         "BroadcastMessage Extra has no receiver!"},
        {"upwards by name", [&] { top->SendMessageUpwards(MessageName("Extra")); },
         "SendMessageUpwards Extra has no receiver!"},
        {"optional broadcast",
         [&] { leaf->BroadcastMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, EXTRA); }, nullptr},
        {"optional upwards",
         [&] { leaf->SendMessageUpwards(SendMessageOptions::DONT_REQUIRE_RECEIVER, EXTRA); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Log().Clear();
        c.send();
        if (c.logged != nullptr) {
            EXPECT_TRUE(device.Log().Contains(c.logged));
        } else {
            EXPECT_TRUE(device.Log().Entries().empty());
        }
    }
}

TEST_F(EngineTest, ADerivedTableKeepsItsBasesEntriesAndOverridesByName) {
    auto object = GameObject::Create("o");
    auto* d = object->AddComponent<DerivedReceiver>();
    auto* g = object->AddComponent<GrandReceiver>();
    // Both components sit on one object, so each send reaches both and their lists must come out
    // equal.
    object->SendMessage(EXTRA);
    object->SendMessage(STATUS);
    object->SendMessage(DAMAGE, 3.0f);
    const std::vector<std::string> expected{"Extra", "Status (derived)", "Damage 3"};
    EXPECT_EQ(d->got, expected);
    EXPECT_EQ(g->got, expected) << "two levels down, nothing listed again";
    // Receiver lists five entries and Extra makes six. Had the derived Status been appended
    // instead of replacing the base's, there would be seven.
    EXPECT_EQ(d->Messages().Entries().size(), 6u) << "the override replaced the base's Status";
}

TEST_F(EngineTest, AHandleArgumentArrivesTyped) {
    auto object = GameObject::Create("o");
    auto* r = object->AddComponent<Receiver>();
    auto other = GameObject::Create("buddy");
    // Kept as a handle because the same variable is sent again after its target is destroyed.
    Ref<Receiver> buddy = other->AddComponent<Receiver>();
    object->SendMessage(BUDDY, buddy);
    object->SendMessage(BUDDY, nullptr);
    world().Destroy(other.Get());
    device.Step();
    // The same handle as in the first send, but its target was removed in the step above, so the
    // handler now sees it as empty.
    object->SendMessage(BUDDY, buddy);
    // An untyped empty reference passes as well: with no object behind it there is no class that
    // could mismatch.
    object->SendMessage(MessageName("Buddy"), Value(ObjectRef()));
    EXPECT_EQ(r->got, (std::vector<std::string>{"Buddy buddy", "Buddy none", "Buddy none", "Buddy none"}))
        << "an empty or destroyed handle passes as empty";
    // None of the three empty handles counts as a type error, unlike the live Marker passed to
    // Buddy in the run-time name test.
    EXPECT_TRUE(device.Log().Entries().empty());

    object->SendMessage(ANYTHING, Value(Vector2(1, 2)));
    object->SendMessage(MessageName("Anything"), Value("text"));
    // Value::ToString puts quotes around strings, hence the escaped quotes here. The vector was
    // sent first, so it is the entry before the last.
    EXPECT_EQ(r->got.back(), "Anything \"text\"") << "a Value parameter takes any value";
    EXPECT_EQ(r->got[r->got.size() - 2], "Anything (1, 2)");
}

TEST_F(EngineTest, SeveralArgumentsAndTheSenderReachTheHandler) {
    auto object = GameObject::Create("o");
    auto* r = object->AddComponent<DerivedReceiver>();
    const Value args[] = {Value(3), Value("bob")};
    MessageInfo info;
    info.senderActor = 2;
    // DeliverMessage takes the name, the packed arguments and the sender separately, and returns
    // how many components have the handler. That is 1 here, through the Hit entry inherited from
    // Receiver.
    EXPECT_EQ(object->DeliverMessage(HIT.Name(), args, info), 1);
    object->SendMessage(HIT, 4, "amy");
    // SendMessage takes no MessageInfo, so its handler sees the default sender, actor 0.
    EXPECT_EQ(r->got, (std::vector<std::string>{"Hit 3 bob from 2", "Hit 4 amy from 0"}));
}

TEST_F(EngineTest, AHandlerAddingAComponentDuringAMessageIsSafe) {
    struct Spawner : public WithMessages<Spawner, Behaviour> {
        int calls = 0;
        void Status() {
            ++calls;
            // Adds to the very object whose behaviours are being messaged. If the delivery also
            // visited components added meanwhile, each new Spawner would add another and the send
            // would not end.
            GetGameObject().AddComponent<Spawner>();
        }
        static MessageHandlers Handlers() { return {Handler(STATUS, &Spawner::Status)}; }
    };
    auto object = GameObject::Create("o");
    auto* first = object->AddComponent<Spawner>();
    object->SendMessage(STATUS);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(object->GetComponents<Spawner>().size(), 2u) << "the new one waits for the next message";
    object->SendMessage(STATUS);
    // The second message reaches the two Spawners present when it is sent and each adds one, so
    // the count goes from 1 to 2 to 4.
    EXPECT_EQ(object->GetComponents<Spawner>().size(), 4u);
}

TEST_F(EngineTest, ALocalMessageReachesOnlyLocalEntriesAndARemoteCallOnlyRemoteOnesByItsRule) {
    auto object = GameObject::Create("o");
    auto* receiver = object->AddComponent<Receiver>();
    auto* dual = object->AddComponent<Dual>();
    auto* louder = object->AddComponent<LouderDual>();
    MessageInfo fromMaster;
    fromMaster.isRemoteCall = true;
    // The sender and the master are the same actor, which is what the MASTER rule asks for.
    fromMaster.senderActor = fromMaster.masterActor = 1;
    fromMaster.localActor = 2;
    MessageInfo fromClient = fromMaster;
    // Everything else is copied, so actor 3 against master 1 is the one difference that can cause
    // the refusal.
    fromClient.senderActor = 3;
    const Value amount[] = {Value(7.0f)};
    struct Case {
        const char* name;
        // The count tells who has the handler, not who ran it: the refused client call still
        // returns 2 although both lists stay empty.
        std::function<int()> send;  // how many components have the handler
        int receivers;
        std::vector<std::string> receiverGot, dualGot, louderGot;
        const char* logged;  // null: nothing logged
    };
    // Local "Damage" is found on all three components. The remote call of that name is found on
    // two, because Receiver has just a local entry and must not answer a call from the room.
    const Case cases[] = {
        {"the local message",
         [&] { return object->DeliverMessage(DAMAGE.Name(), amount); },
         3,
         {"Damage 7"},
         {"local Damage 7"},
         {"louder Damage 7"},
         nullptr},
        {"the remote call of its name from the master",
         [&] { return object->DeliverRemoteCall(DAMAGE_CALL.Name(), amount, fromMaster); },
         2,
         {},
         {"remote Damage 7 from 1"},
         {"remote Damage 7 from 1"},
         nullptr},
        {"the remote call from a client",
         [&] { return object->DeliverRemoteCall(DAMAGE_CALL.Name(), amount, fromClient); },
         2,
         {},
         {},
         {},
         "RPC \"Damage\" from actor 3 to 'o' was refused: only the master client may send it."},
        {"a remote-only name sent locally",
         [&] { return object->DeliverMessage(RECEIVE_HEALTH.Name(), amount); },
         0,
         {},
         {},
         {},
         nullptr},
        {"the remote-only name through the room",
         [&] { return object->DeliverRemoteCall(RECEIVE_HEALTH.Name(), amount, fromClient); },
         2,
         {},
         {"ReceiveHealth 7"},
         {"ReceiveHealth 7"},
         nullptr},
        {"a local-only name through the room",
         [&] { return object->DeliverRemoteCall(STATUS.Name(), {}, fromMaster); },
         0,
         {},
         {},
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver->got.clear();
        dual->got.clear();
        louder->got.clear();
        device.Log().Clear();
        // The send runs inside this check, so the lists and the log must be cleared before it and
        // read after it.
        EXPECT_EQ(c.send(), c.receivers);
        EXPECT_EQ(receiver->got, c.receiverGot);
        EXPECT_EQ(dual->got, c.dualGot);
        EXPECT_EQ(louder->got, c.louderGot);
        if (c.logged != nullptr) {
            EXPECT_TRUE(device.Log().Contains(c.logged));
        } else {
            EXPECT_TRUE(device.Log().Entries().empty());
        }
    }
    // PlainLayer is added after the loop because it also handles the local "Damage" and would
    // raise the first case's count from 3 to 4.
    EXPECT_EQ(object->AddComponent<PlainLayer>()->Messages().Entries().size(),
              receiver->Messages().Entries().size())
        << "a layer with no handlers of its own has its base's table";
}
