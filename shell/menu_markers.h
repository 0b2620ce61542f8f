#pragma once
// Marker behaviours without behaviour of their own: other code finds the objects they sit on by them.

#include "platform/engine/behaviour.h"

class RankImage : public Behaviour {};       // the menu's rank picture (LevelMenuRank)
class CurrentRank : public Behaviour {};     // the menu's rank name (LevelMenuRank)
class PlayerInfoMenu : public Behaviour {};  // the parent of the shop's coin and XP labels
class XPScoreText : public Behaviour {};     // an XP label
class ScriptZaPrepoznavanje : public Behaviour {};
class VersionNumberScript : public Behaviour {};
