#pragma once
// Forms a squad of enemy soldiers when it wakes: the captain takes the listed followers as its squad.

#include <vector>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"

class FormationFollower;
class SquadCaptain;

class SquadMemberSetter : public Behaviour {
public:
    Ref<SquadCaptain> captain;
    std::vector<Ref<FormationFollower>> squadMembers;

    void Awake() override;
};
