#pragma once
// The remote calls of the level's networked vehicles, through each vehicle's own scene view. The master
// client alone simulates a vehicle: a pilot on another device sends it the stick, and the master tells the
// others when a vehicle blows up.

#include "platform/engine/message.h"

namespace hx_MPVehicleCalls {

// pitch, collective, yaw, roll, each in [-1, 1]: the stick of a pilot flying from another device, to the
// master client, sent when it changes. Anyone may send it through the room; the handler takes it only from
// the pilot the master seated, and refuses a value that is not finite.
inline constexpr RemoteCall<float, float, float, float> RECEIVE_PILOT_AXES{"ReceivePilotAxes"};
inline constexpr RemoteSender PILOT_AXES_SENDER = RemoteSender::ANYONE;
// The master's copy detonated: every other peer detonates its own. From the master client only.
inline constexpr RemoteCall<> RECEIVE_VEHICLE_DETONATION{"ReceiveVehicleDetonation"};
inline constexpr RemoteSender DETONATION_SENDER = RemoteSender::MASTER;

}  // namespace hx_MPVehicleCalls
