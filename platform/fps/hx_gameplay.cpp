/*
 * Keeps the flags behind the header's accessors, created on first use.
 */
#include "platform/fps/hx_gameplay.h"

hx_Gameplay::Flags& hx_Gameplay::State() {
    static DeviceLocal<Flags> flags;
    return flags.Get();
}
