/*
 * Dresses the arms once, at start, from the uniform row in the secure preferences, read under the
 * key that the outfit rules give for the uniform.
 */
#include "meta/arm_set_inventrory.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/store/secure_prefs.h"
#include "shell/outfit_code.h"

void ArmSetInventrory::Start() {
    const char* key = OutfitCode::Rule(OutfitPart::Uniform).key;
    int row = SecurePrefs::HasKey(key) ? SecurePrefs::GetInt(key) : 1;
    // With three materials, rows 0 to 2 pass and a stored 3 becomes 0. An empty list refuses every
    // row, and the check below then returns before indexing it.
    if (row < 0 || row >= static_cast<int>(armMaterial.size())) {
        Debug::LogWarning("ArmSetInventrory: the stored uniform row " + std::to_string(row) +
                          " has no arms " + "material (" + std::to_string(armMaterial.size()) +
                          " of them); the arms use row 0.");
        row = 0;
    }
    Renderer* renderer = GetGameObject().GetComponentInChildren<Renderer>(true);
    if (renderer == nullptr || armMaterial.empty()) return;
    renderer->SetMaterial(armMaterial[static_cast<size_t>(row)]);
}
