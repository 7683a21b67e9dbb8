/*
 * Keeps the look of an area in step with its status. Init stores the data and status and tints the
 * ground only; the objects follow through OnOldObjLoadOver once they have been built. Later
 * changes go through SetStatus, which updates both.
 */
#include "game/island/Area.h"

#include "engine/core/Transform.h"
#include "game/framework/util/Helper.h"
#include "game/island/MapObj.h"

LUMORA_REGISTER(Area);

engine::Color Area::ColorOf(Status status) {
    if (status == Status::Clear || status == Status::NowPlaying) return engine::Color::white();
    return {0.6f, 0.6f, 0.6f, 1.0f};
}

void Area::Init(std::shared_ptr<MasterArea> areaData, Status status) {
    NowStatus = status;
    IsInit = true;
    AreaData = std::move(areaData);
    // Looked up once here; until then Center returns the origin.
    centerObj = Helper::FindChild(transform(), "center", false);
    TintGrounds();
}

void Area::SetStatus(Status newStatus) {
    // Stored before the calls below, because the colour is worked out from NowStatus.
    NowStatus = newStatus;
    for (auto& [id, obj] : MapObj)
        if (obj) obj->SetStatusByAreaStatus(this);
    TintGrounds();
}

void Area::OnOldObjLoadOver() {
    for (auto& [id, obj] : MapObj)
        if (obj) obj->SetStatusByAreaStatus(this);
}

engine::Vector3 Area::Center() const {
    if (engine::GameObject* c = centerObj.get()) return c->transform()->position();
    return engine::Vector3(0);
}

void Area::TintGrounds() {
    const engine::Color c = GetColor();
    for (auto& g : mapGrounds)
        if (g) g->color = c;
}
