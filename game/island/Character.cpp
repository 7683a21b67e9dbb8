/*
 * Answers queries about the concrete island character from the agent and the master row that
 * CharacterBase holds; set-up stays with the base class.
 */
#include "game/island/Character.h"

#include "game/data/master/MasterCharacter.h"

LUMORA_REGISTER(Character);

void Character::Init(int charaID, engine::Vector3 pos, bool isPlayer) { CharacterBase::Init(charaID, pos, isPlayer); }

bool Character::IsMoving() const {
    const engine::NavAgent* a = agent.get();
    return a && a->velocity() != engine::Vector3(0);
}

int Character::VoicePattern() const { return MasterData ? MasterData->voice_pattern : 0; }
