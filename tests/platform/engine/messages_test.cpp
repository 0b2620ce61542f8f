#include <gtest/gtest.h>

#include "tests/platform/engine/engine_fixture.h"

namespace {

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    void Damage(float amount) { got.push_back("Damage " + std::to_string(static_cast<int>(amount))); }
    void Status() { got.push_back("Status"); }
    void Hit(int weapon, const std::string& who, const MessageInfo& info) {
        got.push_back("Hit " + std::to_string(weapon) + " " + who + " from " +
                      std::to_string(info.senderActor));
    }
    const MessageTable& Messages() const override {
        static const MessageTable table(
            nullptr, {Handler("Damage", &Receiver::Damage), Handler("Status", &Receiver::Status),
                      Handler("Hit", &Receiver::Hit)});
        return table;
    }
};

class DerivedReceiver : public Receiver {
public:
    void Extra() { got.push_back("Extra"); }
    const MessageTable& Messages() const override {
        static const MessageTable table(&Receiver::Messages(), {Handler("Extra", &DerivedReceiver::Extra)});
        return table;
    }
};

}  // namespace

TEST_F(EngineTest, MessageReachesEveryBehaviourWithTheMethodEnabledOrNot) {
    auto object = GameObject::Create("o");
    auto* a = object->AddComponent<Receiver>();
    auto* b = object->AddComponent<Receiver>();
    b->SetEnabled(false);
    object->SendMessage("Damage", 30.0f);
    EXPECT_EQ(a->got, (std::vector<std::string>{"Damage 30"}));
    EXPECT_EQ(b->got, (std::vector<std::string>{"Damage 30"}));

    object->SetActive(false);
    object->SendMessage("Damage", 5.0f, SendMessageOptions::DONT_REQUIRE_RECEIVER);
    EXPECT_EQ(a->got.size(), 1u) << "inactive objects receive nothing";
}

TEST_F(EngineTest, MessageErrorsAreLoggedAndSkipped) {
    auto object = GameObject::Create("o");
    auto* r = object->AddComponent<Receiver>();
    struct Case {
        const char* method;
        Value arg;
        SendMessageOptions options;
        const char* logged;  // null: nothing logged
    };
    const Case cases[] = {
        {"Damage", Value("thirty"), SendMessageOptions::REQUIRE_RECEIVER,
         "argument 1 should be float, got string"},
        {"Damage", Value(), SendMessageOptions::REQUIRE_RECEIVER, "expected 1 argument(s), got 0"},
        {"Nobody", Value(), SendMessageOptions::REQUIRE_RECEIVER, "SendMessage Nobody has no receiver!"},
        {"Nobody", Value(), SendMessageOptions::DONT_REQUIRE_RECEIVER, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        device.Log().Clear();
        object->SendMessage(c.method, c.arg, c.options);
        if (c.logged != nullptr) {
            EXPECT_TRUE(device.Log().Contains(c.logged))
                << (device.Log().Entries().empty() ? "" : device.Log().Entries()[0].message);
        } else {
            EXPECT_TRUE(device.Log().Entries().empty());
        }
    }
    EXPECT_TRUE(r->got.empty());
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
    mid->BroadcastMessage("Status");
    EXPECT_EQ(rt->got.size() + rm->got.size() + rl->got.size(), 2u);
    EXPECT_TRUE(rt->got.empty());
    mid->SendMessageUpwards("Status");
    EXPECT_EQ(rt->got.size(), 1u);
    EXPECT_EQ(rl->got.size(), 1u);
    EXPECT_EQ(rm->got.size(), 2u);
}

TEST_F(EngineTest, SeveralArgumentsAndTheSenderReachTheHandler) {
    auto object = GameObject::Create("o");
    auto* r = object->AddComponent<DerivedReceiver>();
    const Value args[] = {Value(3), Value("bob")};
    MessageInfo info;
    info.senderActor = 2;
    EXPECT_EQ(object->DeliverToBehaviours("Hit", args, info), 1);
    object->SendMessage("Extra");
    object->SendMessage("Status");
    EXPECT_EQ(r->got, (std::vector<std::string>{"Hit 3 bob from 2", "Extra", "Status"}));
}
