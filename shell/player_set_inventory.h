#pragma once
// Dresses a player model (the menu model, the local player, the remote players) from the six stored outfit
// keys, storing each part's default row the first time, and builds the outfit code the local player sends
// to the other peers. A remote model is dressed from the code it receives; a code that cannot be applied to
// this model's material lists is refused with a log line and the model keeps its look.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "shell/outfit_code.h"
#include "shell/outfit_model.h"

class PlayerSetInventory : public Behaviour, public OutfitKeyNames, public OutfitModel {
public:
    int defBodySet = OutfitCode::Rule(OutfitPart::Uniform).defaultRow;
    int defGooglesSet = OutfitCode::Rule(OutfitPart::Goggles).defaultRow;
    int defHeadSet = OutfitCode::Rule(OutfitPart::Head).defaultRow;
    int defHelmetTopSet = OutfitCode::Rule(OutfitPart::HelmetTop).defaultRow;
    int defHelmetBottomSet = OutfitCode::Rule(OutfitPart::Mask).defaultRow;
    int defHoodSet = OutfitCode::Rule(OutfitPart::Hood).defaultRow;

    // The code's six pieces ("99" until set) and the code itself, built once when the model is created.
    std::string bodyString = "99", googlesString = "99", headString = "99";
    std::string helmetTopString = "99", helmetBottomString = "99", hoodString = "99";
    std::string uniformStream = OutfitCode::UNBUILT;
    // The rows of the last code applied.
    int bodyStream = 0, googlesStream = 0, headStream = 0, helmetTopStream = 0, helmetBottomStream = 0,
        hoodStream = 0;

    void Awake() override;

    // Each dresses one part from its stored row.
    void UniformSet() { SetFromStore(OutfitPart::Uniform); }
    void GooglSet() { SetFromStore(OutfitPart::Goggles); }
    void HeadSet() { SetFromStore(OutfitPart::Head); }
    void HelmetTopSet() { SetFromStore(OutfitPart::HelmetTop); }
    void HelmetBottomSet() { SetFromStore(OutfitPart::Mask); }
    void HoodSet() { SetFromStore(OutfitPart::Hood); }

    void SetStringStream();
    const std::string& GetStringStream() const { return uniformStream; }
    // Dresses the model from a received code; false (and a log line) when it cannot be applied. The code
    // comes with every state update: the one applied last, with no part dressed since and its pieces and rows
    // as it set them, is already what the model shows, and is taken at once.
    bool SetByStream(const std::string& stream);

private:
    void SetFromStore(OutfitPart part);
    // The editor key, default row, code piece and received row of each part.
    struct PartFields {
        std::string PlayerSetInventory::*key;
        int PlayerSetInventory::*defaultRow;
        std::string PlayerSetInventory::*piece;
        int PlayerSetInventory::*streamRow;
    };
    static const PartFields& Fields(OutfitPart part);

    // Whether `stream` is the code applied last and the model, its pieces and its rows are as it left them.
    bool StillShows(const std::string& stream) const;

    std::optional<std::string> lastRefusedCode;  // logged once, not on every state update that repeats it
    std::string lastAppliedCode;                 // empty until a code is applied
    uint64_t dressingsAfterApply = 0;            // Dressings() right after that
};
