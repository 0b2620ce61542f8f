#pragma once
// The room service every device of the process connects to. Clients hand it encoded messages and collect
// the ones addressed to them; nothing else passes between devices, so no device reaches another's memory.
//
// Timing, in ticks (one tick after every simulation frame): a message sent during frame F is handled by the
// service at the tick of frame F + L, and what it sends then reaches its receiver's inbox at the tick L
// frames later, to be delivered at the start of the receiver's next frame (L: the one-way latency of the
// sending or receiving connection; 0 delivers on the next frame). Per receiver, messages keep their order.
// Streamed view contents still waiting for delivery are replaced by newer contents of the same view.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/event.h"
#include "platform/core/subscription.h"
#include "platform/room/room_protocol.h"
#include "platform/room/service_room.h"

struct RoomServiceSettings {
    int latencyFrames = 0;
    JoinSecretLimits secretLimits;
    std::vector<std::string> regions{ROOM_REGIONS.begin(), ROOM_REGIONS.end()};
};

class RoomService {
public:
    // The bytes of a message are shared by all its receivers: they are only read, each into its own values.
    using Shared = std::shared_ptr<const Bytes>;
    struct Arrival {
        Shared bytes;
        int64_t streamKey =
            0;  // non-zero: streamed contents of one view from one sender, replaceable by newer ones
    };

    explicit RoomService(RoomServiceSettings settings = {});
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    // Ticks each time `afterFrame` fires: the simulation's after-frame event, so once after every frame.
    void AttachTo(Event<long long>& afterFrame);
    void Tick();
    long long TickCount() const { return tick; }

    void SetLatencyFrames(int frames);
    // Overrides the latency of one connection; a negative count returns it to the service's setting.
    void SetConnectionLatency(int connection, int frames);

    // The transport, for clients.
    int Open();
    void Close(int connection);  // after the messages it already sent
    // `streamKey` non-zero: the contents of a stream (the view id), replaced by newer ones while in flight.
    void Send(int connection, Bytes bytes, int64_t streamKey = 0);
    // Hands over what arrived for the connection: `out` is emptied and swapped with the inbox, so both keep
    // their capacity from frame to frame.
    void Collect(int connection, std::vector<Arrival>& out);
    // Puts raw bytes in a client's inbox as if the service had sent them (tests of malformed input).
    void DeliverRaw(int connection, Bytes bytes);

    // The parses of what the service sent, shared by its in-process receivers (a broadcast is parsed once).
    SharedParse& ReceiverParses() { return receiverParses; }

    // The service's own log (malformed messages, refused requests).
    LogBook& Log() { return context.Log(); }

    // What the lobby of a region would list now (all versions and lobbies), for tests and the lobby run.
    std::vector<RoomInfo> ListedRooms(const std::string& region) const;
    int RoomCount() const { return static_cast<int>(rooms.size()); }
    // The bytes of the messages the service holds: on their way, delivered and not yet collected, and the
    // rooms' buffered calls (a message held in several places counts in each).
    size_t HeldBytes() const;

private:
    Subscription afterFrameTick;  // the tick; it goes with the service

    struct Connection {
        int id = 0;
        int latency = -1;  // -1: the service's setting
        bool connected = false;
        bool inLobby = false;
        std::string region;
        std::string appVersion;
        std::string lobby;
        std::string nickName;
        std::string userId;
        ServiceRoom* room = nullptr;  // owned by `rooms`
        int actor = 0;
        // Messages keep their order per direction: the last due tick of each.
        long long lastDueToService = 0;
        long long lastDueToClient = 0;
        std::vector<Arrival> arrived;  // delivered, waiting for the client to collect them
    };
    struct InFlight {
        long long due;
        int from;  // 0: the service
        int to;    // 0: the service
        Shared bytes;
        int64_t streamKey = 0;
        bool closing = false;
    };

    void Enqueue(int from, int to, Shared bytes, int64_t streamKey, bool closing = false);
    // Every message the service sends passes this check first: one larger than its receivers decode is not
    // sent, and that is logged with its receivers (a connection or a room), named only then.
    template <typename Receivers>
    bool Fits(RoomOp op, const Bytes& bytes, const Receivers& to) const {
        if (bytes.size() <= MAX_ROOM_MESSAGE_BYTES) return true;
        LogNotSent(op, bytes.size(), Name(to));
        return false;
    }
    static void LogNotSent(RoomOp op, size_t size, const std::string& to);
    static std::string Name(const Connection& c) { return "connection " + std::to_string(c.id); }
    static std::string Name(const ServiceRoom& room) { return "room '" + room.name + "'"; }
    template <room_wire::Message M>
    void SendTo(const Connection& to, const M& message) {
        const Shared bytes = Encode(message);
        if (Fits(M::OP, *bytes, to)) Enqueue(0, to.id, bytes, 0);
    }
    template <room_wire::Message M>
    void SendToRoom(const ServiceRoom& room, const M& message, int exceptActor = 0) {
        SendToRoom(M::OP, room, Encode(message), exceptActor);
    }
    void SendToRoom(RoomOp op, const ServiceRoom& room, const Shared& bytes, int exceptActor = 0,
                    int64_t streamKey = 0);
    // What the service writes holds plain values only, so it always encodes.
    template <room_wire::Message M>
    static Shared Encode(const M& message) {
        std::string ignored;
        return std::make_shared<const Bytes>(RoomProtocol::Write(message, ignored).value_or(Bytes{}));
    }
    void Handle(InFlight& message);  // takes the message's bytes
    void HandleRequest(Connection& c, const RoomPacket& p, const Bytes& bytes);
    void HandleCreate(Connection& c, CreateRoomRequest request);
    void HandleJoin(Connection& c, const std::string& name, const std::string& secret,
                    const ValueMap& playerProperties);
    void HandleSetRoom(Connection& c, const SetRoomRequest& request);
    void HandleSetPlayer(Connection& c, const SetPlayerRequest& request);
    void HandleRpc(Connection& c, const RpcRequest& request, const Bytes& bytes);
    void EnterRoom(Connection& c, ServiceRoom& room, bool created, const ValueMap& playerProperties);
    void LeaveRoom(Connection& c);
    void RemoveIfEmpty(const ServiceRoom* room);
    void Refuse(Connection& c, RoomOp op, RoomError error, const std::string& message);
    ServiceRoom* FindRoom(const Connection& c, const std::string& name);
    bool InLobbyOf(const Connection& c, const ServiceRoom& room) const;
    void SendRoomList(const Connection& to, const std::vector<RoomInfo>& entries);
    void PublishLobbyChanges();
    void MarkListChanged(const ServiceRoom& room);
    static PlayerRecord RecordOf(const ServicePlayer& p);

    RoomServiceSettings settings;
    DeviceContext context{"room-service"};
    std::map<int, Connection> connections;
    std::vector<std::unique_ptr<ServiceRoom>> rooms;
    std::deque<InFlight> inFlight;
    msgpack::zone parseZone;  // reused by every request the service reads
    SharedParse receiverParses;
    struct ListChange {
        std::string region, appVersion, lobby;
        RoomInfo entry;
    };
    std::vector<ListChange> listChanges;  // sent to the lobbies concerned at the end of the tick
    long long tick = 0;
    int nextConnection = 1;
    int nextGeneratedRoom = 1;
};
