#include "platform/net/shared_parse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/net/packet_writer.h"

namespace {

constexpr int OPERATIONS = 4;

// {op 2, 7, "seven"}: a message of the services' form.
std::shared_ptr<const Bytes> Message() {
    PacketWriter w;
    w.Array(3).Int(2).Int(7).String("seven");
    return std::make_shared<const Bytes>(w.Take());
}

}  // namespace

TEST(SharedParse, ReceiversOfOneMessageShareItsParseAndKeepTheirOwnReasons) {
    SharedParse parses;
    const std::shared_ptr<const Bytes> bytes = Message();
    std::string first;
    std::string second;
    auto a = parses.Operation(bytes, first, OPERATIONS);
    auto b = parses.Operation(bytes, second, OPERATIONS);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(parses.Parses(), 1u);
    EXPECT_EQ(a->first, 2);
    EXPECT_EQ(b->second.Int(0), 7);
    EXPECT_EQ(b->second.String(1), "seven");
    // The first receiver reads a field as the wrong type: its message is malformed, the second's is not.
    (void)a->second.Bool(0, "flag");
    EXPECT_EQ(first, "field 1 (flag) should be a bool");
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(b->second.Ok());
    // A third receiver after that starts with no reason either.
    std::string third;
    ASSERT_TRUE(parses.Operation(bytes, third, OPERATIONS));
    EXPECT_TRUE(third.empty());
    EXPECT_EQ(parses.Parses(), 1u);
}

TEST(SharedParse, OtherBytesAreParsedForThemselvesEvenAtTheAddressOfGoneOnes) {
    SharedParse parses;
    std::string error;
    const std::shared_ptr<const Bytes> equal = Message();
    ASSERT_TRUE(parses.Operation(Message(), error, OPERATIONS));
    ASSERT_TRUE(parses.Operation(equal, error, OPERATIONS));
    EXPECT_EQ(parses.Parses(), 2u);
    parses.Prune();
    EXPECT_EQ(parses.Held(), 1u);  // the first message's bytes are gone
    // Bytes at one address, owned first by one message and then, rewritten, by the next: as the allocator
    // may hand out the storage of bytes that are gone.
    Bytes storage = *Message();
    auto owner = std::make_shared<int>(0);
    ASSERT_TRUE(parses.Operation(std::shared_ptr<const Bytes>(owner, &storage), error, OPERATIONS));
    owner.reset();
    storage = PacketWriter().Array(2).Int(1).String("next").Take();
    const auto next = std::shared_ptr<const Bytes>(std::make_shared<int>(1), &storage);
    auto read = parses.Operation(next, error, OPERATIONS);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->first, 1);
    EXPECT_EQ(read->second.String(0), "next");
    EXPECT_EQ(parses.Parses(), 4u);
}

TEST(SharedParse, ABadMessageGivesEveryReceiverTheReason) {
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"not msgpack", Bytes{0xc1}, "undecodable"},
        {"not an array", PacketWriter().Int(3).Take(), "the message is not an array"},
        {"an unknown operation", PacketWriter().Array(1).Int(OPERATIONS).Take(),
         "no known operation at the head of the message"},
    };
    // Each bad message after a good one, so it is parsed into the room the good one's parse left.
    SharedParse parses;
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(parses.Operation(Message(), error, OPERATIONS));
        parses.Prune();
        const uint64_t before = parses.Parses();
        const auto bytes = std::make_shared<const Bytes>(c.bytes);
        for (int receiver = 0; receiver < 2; ++receiver) {
            EXPECT_FALSE(parses.Operation(bytes, error, OPERATIONS)) << c.what;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        }
        EXPECT_EQ(parses.Parses(), before + 1) << c.what;
        parses.Prune();
    }
}
