#pragma once
// What the puzzle's windows share: the data store's hand-over records, the pause event
// pair that stops the time limit while a window is shown, and the analytics log.
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/PuzzleToMapData.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace puzzle_windows {

DataManager* DM();
std::shared_ptr<MapToPuzzleData> MtP();
std::shared_ptr<PuzzleToMapData> PtM();
// The started stage's category, or None before a start.
PuzzleCategory Category();
// The started stage's id, or 0.
int StageID();
// OnGamePauseEventArgs on the event bus.
void SendPause(bool isPause);
void Analytics(const std::string& name);
// Destroys every child of t at once (the rows are rebuilt in the same frame).
void DestroyChildren(engine::Transform* t);
void SetActive(engine::GameObject* go, bool on);
// The text of the language in use for a Japanese key.
std::string L(const std::string& japanese);
// A number in "#,0" (digit groups).
std::string Grouped(long long value);
// An unattended play (--autoplay): the windows that wait for a tap go on by themselves.
bool IsAutoplay();
// Counts the frame time of an unattended play while ready holds; true once, when seconds
// have passed.
bool AutoplayWaited(float& timer, bool ready, float seconds);
// Fade to black, then the scene change.
void FadeAndChangeScene(bool toMap);

}  // namespace puzzle_windows
