#pragma once
// The controller of a player-type character (the avatar, the maid): its action machine,
// walking where the player taps the ground, and the cat that follows it. A ground tap is a
// press and release of the primary pointer, not through the interface, within 0.35 s of
// real time, with the finger moved less than 0.03 over the ground; a tap that landed on a
// cat or a map object is not a ground tap. The maid ignores ground taps.
// The finger's movement is measured between its two screen points, not between the ground
// points under it: a drag pans the camera along with the finger, so the ground under the
// finger hardly changes while the finger travels across the screen.
#include "engine/math/Math.h"
#include "game/island/CharaControllerBase.h"
#include "game/island/ICatMoveTo.h"

class MapObj;

class PlayerController : public CharaControllerBase {
public:
    static constexpr float ClickMaxTime = 0.35f;
    static constexpr float ClickMaxDistance = 0.03f;

    engine::Ref<ICatMoveTo> lockCat;
    engine::Vector3 playerClickWPos{0};
    engine::Vector3 pressScreenPos{0};  // the screen point of the current press
    float mouseDonwTime = 0;
    bool isClickObjOrCat = false;
    bool isClickOn = true;

    void Init() override;
    void Update() override;
    void FixedUpdate() override;
    void IsClickOn(bool isOn) { isClickOn = isOn; }
    // A cat was tapped: it follows this character, or is released when it already did.
    void OnClickCat(ICatMoveTo* catMove);
    // A map object was tapped: this tap does not move the character.
    virtual void OnClickMapObj(MapObj* m);
    // Walks to playerClickWPos, with the following cat.
    void OnPlayerClick();

private:
    void CheckPlayerClick();
};
