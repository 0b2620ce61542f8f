#include "shell/score_manager.h"

DeviceInstance<ScoreManager> ScoreManager::InstanceSM;

void ScoreManager::Awake() { InstanceSM = this; }
