#pragma once
// The component on each island character (avatar, maid, cat, kitten): it wraps the
// character's navigation agent, animation controller and drawing order, turns the body
// toward the walking direction, and shows the water spray while the character wades
// through a wave area. The visible body is a child: its local height carries the depth
// offset of the character manager's sort and its z rotation the facing.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/NavAgent.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AniController;
class BaseActionData;
class EffectBase;
class MapObjManager;
class MasterCharacter;
class SortingLayer;

class CharacterBase : public engine::Behaviour {
public:
    using OnDeadDel = std::function<void(CharacterBase*)>;
    static constexpr const char* WaveAreaTag = "EventArea_Wave";

    engine::Ref<engine::Transform> body;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<::AniController> AniController;
    engine::Ref<::SortingLayer> sortingLayer;
    bool IsPlayer = false;
    int CharaID = -1;
    engine::Ref<EffectBase> waterSpray;
    std::shared_ptr<BaseActionData> AData;
    bool IsPauseUpdate = false;
    engine::Ref<MapObjManager> MapObjMgr;
    std::shared_ptr<MasterCharacter> MasterData;

    // OnDeadEvent: raised by Delete with the character. The id removes the listener.
    int AddDeadListener(OnDeadDel listener);
    void RemoveDeadListener(int id);

    virtual void Init(int charaID, engine::Vector3 pos, bool isPlayer);
    void SetData(std::shared_ptr<BaseActionData> data, std::shared_ptr<MasterCharacter> mc, MapObjManager* mapObjManager);
    // Warps the agent and the character to pos and stops it there; the depth offset goes.
    void SetPos(engine::Vector3 pos);
    engine::Vector3 Position() const { return transform()->position(); }
    int SortingLayerOrder() const;
    // The map objects' rule: 2000 - 1000 - int(10 z), on every renderer below.
    void SetLayerByZ();
    void UpdateLayer(float yOffset);
    void SetYOffest(float yOffset);
    void Show();
    void Hide();
    void Delete();

    // The current area's centre, or the origin without map objects.
    engine::Vector3 AreaCenter() const;
    // The body's facing: degrees about z.
    float BodyAngle() const;
    // Turning toward negative angles is the shorter way from nowAngle to targetAngle.
    static bool IsInMinsArea(float nowAngle, float targetAngle);
    // The facing step of one frame for a walking velocity v (Algorithms of the facing):
    // the new body angle, or nowAngle when the character should not turn.
    static float NextFacing(float nowAngle, engine::Vector3 v, engine::Vector3 rightAxis, float agentSpeed,
                            float angularSpeed, float dt);

    void Awake() override;
    void Update() override;
    void OnTriggerStay(engine::Collider* other) override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("body", body);
        v("IsPauseUpdate", IsPauseUpdate);
    }

private:
    void UpdateFacing();
    std::vector<std::pair<int, OnDeadDel>> onDeadEvent_;
    int nextListener_ = 0;
};
