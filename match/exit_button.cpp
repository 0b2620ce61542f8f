#include "match/exit_button.h"

#include "match/hx_mp_connection.h"
#include "platform/core/log.h"

void ExitButton::Exit() {
    hx_MPConnection* connection = hx_MPConnection::Instance.Get();
    if (connection == nullptr) {
        Debug::LogWarning("ExitButton: there is no connection to leave; the tap did nothing.");
        return;
    }
    // The connection's object goes at the end of the frame that disconnected it; a second tap in that
    // frame must not tear down and load the disconnect scene twice.
    if (connection->IsDestroying()) {
        Debug::Log("ExitButton: already leaving the match; the tap did nothing.");
        return;
    }
    connection->Disconnect();
}
