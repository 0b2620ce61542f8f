#include "platform/fps/hx_interactable.h"

bool hx_Interactable::TryInteract(hx_PlayerEventHandler& /*player*/) {
    return false;
}
