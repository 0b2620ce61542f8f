#pragma once
// Writes and reads the room messages (room_messages.h) through their `Fields`: reading checks every field's
// presence, type and enum range, then the struct's own `Check`; the first failure is the reason to drop the
// message. Also the service's relay of a request's own bytes.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/net/packet_reader.h"
#include "platform/net/packet_writer.h"
#include "platform/net/shared_parse.h"
#include "platform/room/room_messages.h"

// How the message structs are written and read.
namespace room_wire {

template <typename T>
concept OwnFields = requires(T& t, int& io) {
    T::Fields(t, io);
};
template <typename T>
concept Record = OwnFields<T> || std::is_same_v<T, RoomInfo>;
template <typename T>
concept Message = OwnFields<T> && requires {
    T::OP;
};
template <typename T>
concept Checked = requires(const T& t) {
    t.Check();
};

template <typename Self, typename Io>
void VisitFields(Self& record, Io& io) {
    if constexpr (OwnFields<std::remove_const_t<Self>>)
        std::remove_const_t<Self>::Fields(record, io);
    else
        RecordFields(record, io);
}

struct CountFields {
    size_t count = 0;
    template <typename T>
    void operator()(const char*, const T&) {
        ++count;
    }
};

template <Record R>
void WriteRecord(PacketWriter& w, const R& record, const WireCodec::RefEncoder& refs);

class WriteFields {
public:
    WriteFields(PacketWriter& writer, const WireCodec::RefEncoder& refs) : w(writer), encoder(refs) {}

    void operator()(const char*, int v) { w.Int(v); }
    void operator()(const char*, bool v) { w.Bool(v); }
    void operator()(const char*, double v) { w.Double(v); }
    void operator()(const char*, const std::string& v) { w.String(v); }
    void operator()(const char*, const std::vector<std::string>& v) { w.Strings(v); }
    void operator()(const char*, const ValueMap& v) { w.Map(v); }
    void operator()(const char*, const WireValues& v) { w.Values(v.values, encoder); }
    template <typename E>
    requires std::is_enum_v<E>
    void operator()(const char*, E v) { w.Int(static_cast<int>(v)); }
    template <Record R>
    void operator()(const char*, const R& record) {
        WriteRecord(w, record, encoder);
    }
    template <Record R>
    void operator()(const char*, const std::vector<R>& list) {
        w.Array(list.size());
        for (const R& record : list) WriteRecord(w, record, encoder);
    }

private:
    PacketWriter& w;
    const WireCodec::RefEncoder& encoder;
};

template <Record R>
void WriteRecord(PacketWriter& w, const R& record, const WireCodec::RefEncoder& refs) {
    CountFields count;
    VisitFields(record, count);
    if constexpr (Message<R>) {
        w.Array(count.count + 1).Int(static_cast<int>(R::OP));
    } else {
        w.Array(count.count);
    }
    WriteFields io(w, refs);
    VisitFields(record, io);
}

template <Record R>
void ReadRecord(const PacketReader& r, R& record);

class ReadFields {
public:
    explicit ReadFields(const PacketReader& reader) : r(reader) {}

    void operator()(const char* name, int& v) { v = r.Int(i++, name); }
    void operator()(const char* name, bool& v) { v = r.Bool(i++, name); }
    void operator()(const char* name, double& v) { v = r.Double(i++, name); }
    void operator()(const char* name, std::string& v) { v = r.String(i++, name); }
    void operator()(const char* name, std::vector<std::string>& v) { v = r.Strings(i++, name); }
    void operator()(const char* name, ValueMap& v) { v = r.Map(i++, name); }
    void operator()(const char* name, WireValues& v) { v.parsed = r.Array(i++, name); }
    template <typename E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& v) {
        const int n = r.Int(i, name);
        if (r.Ok() && (n < 0 || n >= static_cast<int>(E::COUNT)))
            r.Fail("field " + std::to_string(i + 1) + " (" + name + ") is out of range");
        v = static_cast<E>(n);
        ++i;
    }
    template <Record R>
    void operator()(const char* name, R& record) {
        ReadRecord(r.Record(i++, name), record);
    }
    template <Record R>
    void operator()(const char* name, std::vector<R>& list) {
        const PacketReader items = r.Record(i++, name);
        for (size_t k = 0; k < items.Count() && r.Ok(); ++k) {
            R record;
            ReadRecord(items.Record(k, name), record);
            list.push_back(std::move(record));
        }
    }

private:
    const PacketReader& r;
    size_t i = 0;
};

// Records of messages lead with their operation.
bool ReadOp(const PacketReader& r, RoomOp expected);

template <Record R>
void ReadRecord(const PacketReader& r, R& record) {
    if (!r.Ok()) return;
    if constexpr (Message<R>) {
        if (!ReadOp(r, R::OP)) return;
        const PacketReader rest = r.From(1);
        ReadFields io(rest);
        VisitFields(record, io);
    } else {
        ReadFields io(r);
        VisitFields(record, io);
    }
    if constexpr (Checked<R>) {
        if (!r.Ok()) return;
        std::string why = record.Check();
        if (!why.empty()) r.Fail(std::move(why));
    }
}

}  // namespace room_wire

// One message as it arrived: its operation and a reader of the fields after it.
struct RoomPacket {
    RoomOp op = RoomOp::COUNT;
    PacketReader fields;
};

class RoomProtocol {
public:
    // The message as bytes; nothing (and why) when a value in it cannot cross (a handle `refs` does not map).
    template <room_wire::Message M>
    static std::optional<Bytes> Write(const M& message, std::string& error,
                                      const WireCodec::RefEncoder& refs = nullptr) {
        PacketWriter w;
        room_wire::WriteRecord(w, message, refs);
        if (w.Failed()) {
            error = w.Error();
            return std::nullopt;
        }
        return w.Take();
    }
    // Parses a message into `zone` (cleared first); nothing (and why, in `error`) unless it is an array led
    // by a known operation. The packet reads from `bytes`, `zone` and `error`, and is valid while they are.
    static std::optional<RoomPacket> Parse(const Bytes& bytes, msgpack::zone& zone, std::string& error);
    // The same for bytes other receivers may get too: parsed once for all of them (the packet reads from
    // `bytes`, `parses` and `error`).
    static std::optional<RoomPacket> Parse(const std::shared_ptr<const Bytes>& bytes, SharedParse& parses,
                                           std::string& error);
    // The fields of the packet as a message of type M; nothing when one is missing, mistyped or out of
    // range, or the message does not hold together (the reason is the packet's error).
    template <room_wire::Message M>
    static std::optional<M> Read(const RoomPacket& packet) {
        M message;
        room_wire::ReadFields io(packet.fields);
        room_wire::VisitFields(message, io);
        if constexpr (room_wire::Checked<M>) {
            if (packet.fields.Ok()) {
                std::string why = message.Check();
                if (!why.empty()) packet.fields.Fail(std::move(why));
            }
        }
        if (!packet.fields.Ok()) return std::nullopt;
        return message;
    }
    // The bytes of `{sender, request}` as the message `op` (RPC_CALL, STREAM_DATA) from the request's own
    // bytes, which the service has read: what it relays to every receiver is not encoded again.
    static Bytes Relay(RoomOp op, int sender, const Bytes& request);
    // The start of a message written field by field (tests of malformed input).
    static PacketWriter Begin(RoomOp op, size_t fieldCount);
};
