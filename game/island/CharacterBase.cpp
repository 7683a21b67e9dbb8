/*
 * Sets up, places, turns and removes an island character. Awake leaves the object hidden; Init
 * shows it and fetches its components before positioning it, because SetPos and SetLayerByZ work
 * through the agent and the sorting layer. From then on Update turns the body child toward the
 * agent's velocity, while UpdateLayer changes that child's local height; each keeps clear of the
 * other's value. Delete runs the listeners first and only then detaches the spray and destroys the
 * object. Where a component is missing, the step that needs it is skipped.
 */
#include "game/island/CharacterBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/EffectBase.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/util/SortingLayer.h"
#include "game/island/AniController.h"
#include "game/island/Area.h"
#include "game/island/BaseActionData.h"
#include "game/island/MapObjManager.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

int CharacterBase::AddDeadListener(OnDeadDel listener) {
    // Ids count up from 1 and are not handed out again, so removing with an old id cannot hit a
    // later listener.
    onDeadEvent_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void CharacterBase::RemoveDeadListener(int id) {
    std::erase_if(onDeadEvent_, [id](const auto& l) { return l.first == id; });
}

void CharacterBase::Awake() {
    // A template copy stays hidden until the manager has set it up.
    gameObject()->SetActive(false);
}

void CharacterBase::SetData(std::shared_ptr<BaseActionData> data, std::shared_ptr<MasterCharacter> mc,
                            MapObjManager* mapObjManager) {
    AData = std::move(data);
    MasterData = std::move(mc);
    MapObjMgr = mapObjManager;
}

void CharacterBase::Init(int charaID, Vector3 pos, bool isPlayer) {
    gameObject()->SetActive(true);
    CharaID = charaID;
    IsPlayer = isPlayer;
    agent = GetComponent<engine::NavAgent>();
    AniController = GetComponent<::AniController>();
    if (::AniController* ani = AniController.get()) ani->Init();
    // The player gets 10 and the others 50 plus their id, for example 53 for id 3, so characters
    // with different ids get different priorities.
    if (engine::NavAgent* a = agent.get()) a->avoidancePriority = isPlayer ? 10 : 50 + charaID;
    sortingLayer = GetComponent<::SortingLayer>();
    SetPos(pos);
    SetLayerByZ();
    if (EffectManager* fx = EffectManager::Instance.get()) {
        if (EffectBase* spray = fx->PlayAndGet(EffectManager::Name::WaterSpray, Vector3(0))) {
            spray->transform()->SetParent(transform(), false);
            spray->transform()->SetLocalPosition(Vector3(0));
            spray->SetLiveTime(0);  // put away on the next frame
            waterSpray = spray;
            // The spray is drawn with the character.
            if (::SortingLayer* s = sortingLayer.get()) s->GetAllRenderer();
        }
    }
    // The timer may fire after the character is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<CharacterBase> self(this);
    if (AutoTimer* timer = AutoTimer::Instance()) timer->AddDelay(0.3f, [self] {
        if (CharacterBase* c = self.get()) c->SetLayerByZ();
    });
}

void CharacterBase::SetPos(Vector3 pos) {
    if (engine::NavAgent* a = agent.get()) a->Warp(pos);
    transform()->SetPosition(pos);
    // Making the new position the destination replaces an earlier target, which would otherwise
    // draw the agent away again. Off the mesh no destination is set.
    if (engine::NavAgent* a = agent.get(); a && a->isOnNavMesh()) a->SetDestination(pos);
    SetYOffest(0);
}

int CharacterBase::SortingLayerOrder() const {
    const ::SortingLayer* s = sortingLayer.get();
    return s ? s->SortingLayerOrder : 0;
}

void CharacterBase::SetLayerByZ() {
    ::SortingLayer* s = sortingLayer.get();
    if (!s) return;
    const float z = transform()->position().z;
    // A larger z gives a lower order. The cast cuts toward zero: z 12.34 gives 2000 - 1000 - 123 =
    // 877, and z -3.25 gives 1000 + 32 = 1032.
    s->SortingLayerOrder = MapObjManager::MapObjSortingLayerOrderMax - MapObjManager::MapObjSortingLayerStartOrder -
                           static_cast<int>(z * MapObjManager::MapObjSortingLayerOrderStep);
    s->ApplyToAllChildren();
}

void CharacterBase::UpdateLayer(float yOffset) {
    const engine::NavAgent* a = agent.get();
    // The order depends on z, so it is recomputed only while the agent moves; the height offset is
    // written on every call.
    if (a && a->velocity() != Vector3(0)) SetLayerByZ();
    SetYOffest(yOffset);
}

void CharacterBase::SetYOffest(float yOffset) {
    engine::Transform* b = body.get();
    if (!b) return;
    Vector3 p = b->localPosition();
    p.y = yOffset;
    b->SetLocalPosition(p);
}

void CharacterBase::Show() { gameObject()->SetActive(true); }

void CharacterBase::Hide() { gameObject()->SetActive(false); }

void CharacterBase::Delete() {
    engine::Ref<CharacterBase> self(this);
    // The loop runs over a copy, so a listener may add or remove listeners without breaking the
    // iteration.
    auto listeners = onDeadEvent_;
    for (auto& [id, l] : listeners)
        if (l) l(this);
    // A listener may have destroyed this character; no member may be touched after that.
    if (!self) return;
    gameObject()->SetActive(false);
    if (EffectBase* spray = waterSpray.get()) {
        // The spray goes back to the pool, out of the character that is about to go.
        if (EffectManager* fx = EffectManager::Instance.get()) spray->transform()->SetParent(fx->transform(), false);
        spray->StopImmediately();
    }
    waterSpray.Reset();
    Destroy(gameObject());
}

Vector3 CharacterBase::AreaCenter() const {
    const MapObjManager* m = MapObjMgr.get();
    const Area* a = m ? m->NowArea.get() : nullptr;
    return a ? a->Center() : Vector3(0);
}

float CharacterBase::BodyAngle() const {
    const engine::Transform* b = body.get();
    if (!b) return 0;
    // fmod keeps the sign of its input, so negative angles are lifted into the range from 0 up to
    // 360: -30 becomes 330.
    float z = std::fmod(b->localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

bool CharacterBase::IsInMinsArea(float nowAngle, float targetAngle) {
    constexpr float toRad = 0.017453292f;
    const Vector3 a(std::cos(nowAngle * toRad), 0, std::sin(nowAngle * toRad));
    const Vector3 b(std::cos(targetAngle * toRad), 0, std::sin(targetAngle * toRad));
    // The y of this cross product is sin(nowAngle - targetAngle). From 10 to 350 it is sin(-340),
    // which is positive, so turning down through 0 is shorter; exactly opposite angles have no
    // shorter side.
    return glm::cross(a, b).y > 0;
}

float CharacterBase::NextFacing(float now, Vector3 v, Vector3 rightAxis, float agentSpeed, float angularSpeed,
                                float dt) {
    const float len = glm::length(v);
    // Below a fifth of the agent's speed the facing is kept, so slow drifting does not turn the
    // body; the test for 0 also protects the division that follows.
    if (len <= 0 || len < 0.2f * agentSpeed) return now;
    const Vector3 d = v / len;
    const float side = glm::dot(rightAxis, d);
    // Rounding can push the dot product just past 1, where acos would give NaN. The angle from
    // south spans only 0 to 180; the side along rightAxis then picks the half, so east becomes 360
    // - 90 = 270.
    const float angle = std::acos(std::clamp(glm::dot(d, Vector3(0, 0, -1)), -1.0f, 1.0f)) * 57.29578f;
    float target = side > 0 ? 360 - angle : angle;
    // Speeds below 1 turn more slowly, by the square of the speed, and one frame turns at most 180
    // degrees.
    const float step = std::clamp(angularSpeed * dt * std::clamp(len * len, 0.0f, 1.0f), 0.0f, 180.0f);
    // Within one step plus a degree the body snaps to the target. Otherwise it moves one step: at
    // 1900 degrees per second and 0.01 s the step is 19, so from 90 toward 180 the result is 109.
    // From 10 toward 350 it is -9, which BodyAngle reads back as 351.
    if (std::abs(now - target) >= step + 1) target = IsInMinsArea(now, target) ? now - step : now + step;
    return target;
}

void CharacterBase::UpdateFacing() {
    // Without a scene switch the facing is still updated; with one, only in the Map scene.
    if (SceneSwitch::IsExistNoCreate() && SceneSwitch::Instance()->NowScene() != SceneSwitch::SceneID::Map) return;
    const engine::NavAgent* a = agent.get();
    engine::Transform* b = body.get();
    if (!a || !b || a->velocity() == Vector3(0)) return;
    const float angular = AData ? AData->Angular_speed : 1900.0f;
    const float now = BodyAngle();
    const float next = NextFacing(now, a->velocity(), transform()->right(), a->speed, angular, engine::Time::deltaTime());
    if (next == now) return;
    const Vector3 e = b->localEulerAngles();
    b->SetLocalEulerAngles(Vector3(e.x, 0, next));
}

void CharacterBase::Update() { UpdateFacing(); }

void CharacterBase::OnTriggerStay(engine::Collider* other) {
    EffectBase* spray = waterSpray.get();
    if (!spray || !other || !other->gameObject() || !other->gameObject()->CompareTag(WaveAreaTag)) return;
    if (!spray->IsLive()) spray->Play(nullptr);
    // Each call during contact renews the time, so the spray outlasts the last contact by 0.5 and
    // then ends without an exit handler.
    spray->SetLiveTime(0.5f);
}
