/*
 * Small helpers that give the puzzle windows guarded access to the data store, the event bus, the
 * analytics log and the scene change. The store accessors build on DM and return null when there
 * is no store, so callers must test the result. Category and StageID go further and fall back to
 * None and 0.
 */
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle_view/PuzzleUIManager.h"

#include <vector>

namespace puzzle_windows {

// Existence is tested first, so a mere query does not bring the store into being.
DataManager* DM() { return DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr; }

std::shared_ptr<MapToPuzzleData> MtP() {
    DataManager* dm = DM();
    return dm ? dm->MapToPuzzleData : nullptr;
}

std::shared_ptr<PuzzleToMapData> PtM() {
    DataManager* dm = DM();
    return dm ? dm->PuzzleToMapData : nullptr;
}

PuzzleCategory Category() {
    auto m = MtP();
    // The nested stage is checked before the record is asked for its category, so a record without
    // a started stage gives None.
    return m && m->PuzzleStartData && m->PuzzleStartData->stage ? m->PCategory() : PuzzleCategory::None;
}

int StageID() {
    auto m = MtP();
    return m && m->PuzzleStartData && m->PuzzleStartData->stage ? m->SelectedStageID() : 0;
}

void SendPause(bool isPause) {
    // The event lives on the stack for this call only, so a listener must copy what it needs and
    // not keep the pointer.
    OnGamePauseEventArgs e(isPause);
    EventManager::Instance()->Sent(&e);
}

void Analytics(const std::string& name) {
    if (Connections::LogAnalyticsEvent) Connections::LogAnalyticsEvent(name);
    else engine::Log::Info("analytics: " + name);
}

void DestroyChildren(engine::Transform* t) {
    if (!t) return;
    // The list is copied because destroying a child at once can change the parent's own list
    // during the loop.
    const std::vector<engine::Transform*> children = t->children();
    for (engine::Transform* c : children) engine::Object::DestroyImmediate(c->gameObject());
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

std::string L(const std::string& japanese) { return engine::text::Localization::Get(japanese); }

// 1234567 gives 1,234,567, and 0 still gives one digit.
std::string Grouped(long long value) { return engine::text::Format("{0:#,0}", value); }

bool IsAutoplay() { return engine::Settings::GetBool("puzzle.autoplay", false); }

// The caller owns the timer and starts it at 0; -1 marks it as used up. With seconds at 1 and
// frames of 0.4, it reaches 0.4, 0.8 and 1.2, and the third call returns true. Time already
// counted is kept while ready is false.
bool AutoplayWaited(float& timer, bool ready, float seconds) {
    if (!ready || !IsAutoplay() || timer < 0) return false;
    timer += engine::Time::deltaTime();
    if (timer < seconds) return false;
    timer = -1;
    return true;
}

void FadeAndChangeScene(bool toMap) {
    auto go = [toMap] {
        if (SceneSwitch* s = SceneSwitch::Instance())
            s->ChangeScene(toMap ? SceneSwitch::SceneID::Map : SceneSwitch::SceneID::Puzzle, nullptr);
    };
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    // Without a UI manager there is nothing to fade, so the scene changes at once.
    if (ui) ui->FadeIn(go);
    else go();
}

}  // namespace puzzle_windows
