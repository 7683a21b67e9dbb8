#pragma once
// A headless island with its characters: the sample master data, a player at a chosen task,
// a cat list, the effect pool, the island camera and map objects, and the character manager.
// Taps go through the engine's input like a player's, at world points of the ground.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/NavSurface.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/net/ApiDefine.h"
#include "game/data/requests/TutorialStatusData.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/Helper.h"
#include "game/island/ActionMachine.h"
#include "game/island/CharaManager.h"
#include "game/island/Character.h"
#include "game/island/CharacterList.h"
#include "tests/game/island/IslandFixture.h"

#include <memory>
#include <string>
#include <vector>

class CharaFixture : public IslandFixture {
protected:
    struct Cat {
        int id;
        CatStatus status = CatStatus::Near;
        int costume = 0;
        bool isSet = false;
        int bonus = 0;
    };

    static std::vector<std::shared_ptr<CharacterList>> CatList(const std::vector<Cat>& cats) {
        std::vector<std::shared_ptr<CharacterList>> list;
        for (const Cat& c : cats) {
            auto r = std::make_shared<CharacterList>();
            r->master_id = c.id;
            r->name = "cat" + std::to_string(c.id);
            r->status = static_cast<int>(c.status);
            r->costume_id = c.costume;
            r->is_set = c.isSet;
            r->bonus_level = c.bonus;
            list.push_back(r);
        }
        return list;
    }

    // The island at taskID for a boy (sex 1) or a girl, with these cats, and its characters.
    CharaManager* BuildCharas(int taskID, const std::vector<Cat>& cats, int sex = 1, std::uint32_t seed = 7,
                              std::vector<int> pendingTutorials = {}) {
        Player(taskID);
        DM()->GetData<TutorialStatusData>()->status = std::move(pendingTutorials);
        DM()->GetData<UserInfo>()->sex = sex;
        DM()->SetDataList<CharacterList>(CatList(cats));
        Helper::SetRandomSeed(seed);
        fx = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        fx->Init();
        BuildIsland();
        manager = engine::GameObject::Create("CharaManager")->AddComponent<CharaManager>();
        manager->Init(controller, objects);
        return manager;
    }

    // The cat list the server sent with character_list.
    static void SendCatList(const std::vector<Cat>& cats) {
        DM()->UpdateDataList<CharacterList>(ApiDefine::character_list, CatList(cats));
    }

    Character* Chara(int charaID) const {
        for (auto& r : manager->AllChara)
            if (Character* c = r.get(); c && c->CharaID == charaID && !c->IsPendingDestroy()) return c;
        return nullptr;
    }
    Character* Avatar() const { return manager->Player.empty() ? nullptr : manager->Player[0]->GetCharacter(); }
    static ActionState StateOf(const Character* c) {
        const auto* ctrl = c ? c->GetComponent<CharaControllerBase>() : nullptr;
        const ActionMachine* m = ctrl ? ctrl->ActMachine() : nullptr;
        return m && m->NowState() ? m->NowState()->State : static_cast<ActionState>(-1);
    }
    static ActionMachine* MachineOf(const Character* c) {
        const auto* ctrl = c ? c->GetComponent<CharaControllerBase>() : nullptr;
        return ctrl ? ctrl->ActMachine() : nullptr;
    }

    // Screen pixels (bottom-left origin) of a world point under the island camera.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press at one ground point, hold for some frames, release at another (the same by
    // default).
    void Tap(engine::Vector3 at, int heldFrames = 2, std::optional<engine::Vector3> releaseAt = {}) {
        engine::Input::InjectMousePosition(ScreenOf(at));
        engine::Input::InjectMouseButton(0, true);
        Frames(1);
        for (int i = 1; i < heldFrames; ++i) Frames(1);
        engine::Input::InjectMousePosition(ScreenOf(releaseAt.value_or(at)));
        engine::Input::InjectMouseButton(0, false);
        Frames(1);
    }
    // The point a cat's tap target covers (it stands above the map objects).
    static engine::Vector3 TapPointOf(const Character* c) { return c->Position() + engine::Vector3(0, 2.5f, 0.25f); }
    // Runs frames until cond holds or seconds of game time have passed.
    template <class F>
    bool RunUntil(F cond, float seconds) {
        const int frames = static_cast<int>(seconds * 30) + 1;
        for (int i = 0; i < frames; ++i) {
            if (cond()) return true;
            Frames(1);
        }
        return cond();
    }

    EffectManager* fx = nullptr;
    CharaManager* manager = nullptr;
};
