#include "combat/pickup_toast.h"

#include "combat/info_text.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_item_pickup.h"

namespace PickupToast {

bool Show(const hx_ItemPickup& pickup, const Transform& recipient, int amount) {
    // The first-person player: its event handler is the first-person one and its body says it is local
    // (a remote player's copy may carry the same handler).
    const hx_FPPlayerEventHandler* player =
        recipient.GetGameObject().GetComponentInParent<hx_FPPlayerEventHandler>();
    if (player == nullptr || !player->IsFirstP) return false;
    if (!InfoText::Instance) {
        Debug::LogWarning("No info toast in this level; the pickup's message is not shown.");
        return false;
    }
    InfoText& toast = *InfoText::Instance.Get();
    const hx_ItemPickup::MessageFormats& messages = pickup.Messages;
    if (toast.textLabel)
        toast.textLabel->text =
            pickup.Format(amount > 1 ? messages.SuccessMultiple : messages.SuccessSingle, amount);
    if (toast.imageLabel) toast.imageLabel->sprite = pickup.ItemType ? pickup.ItemType->Icon : "";
    toast.Show();
    return true;
}

}  // namespace PickupToast
