#pragma once
// A behaviour whose state a networked view streams: it writes its state when the stream is writing (on the
// view's owner) and reads it back otherwise.

#include "platform/engine/message_table.h"
#include "platform/room/room_stream.h"

class RoomStreamObserver {
public:
    virtual void OnSerializeView(RoomStream& stream, const MessageInfo& info) = 0;

protected:
    RoomStreamObserver() = default;
    virtual ~RoomStreamObserver() = default;
    RoomStreamObserver(const RoomStreamObserver&) = default;
    RoomStreamObserver& operator=(const RoomStreamObserver&) = default;
};
