#pragma once
// Shows an island character's animation as sprite frames: the frame of the animator's
// state (the target of a cross-fade at once), at the state's time, seen from the side the
// character faces. The frames are the sprites "<State>_<Dir>_<i>" of one atlas, Dir S
// (facing the camera), N (facing away) or E (facing east; west is E mirrored); a state
// drawn from fewer sides uses the nearest one it has. The picture always lies flat toward
// the island camera, however the body under it is turned.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

class CharaSpriteView : public engine::Behaviour {
public:
    enum class Dir : int { S = 0, E = 1, N = 2, W = 3 };

    std::string atlas;  // resource path of the frames
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Transform> body;  // its rotation about z is the facing

    // The side seen for a body facing (degrees about z: 0 south, 90 west, 180 north,
    // 270 east).
    static Dir FacingDir(float angle);
    // Which of count frames shows at a state's normalised time.
    static int FrameIndex(float normalizedTime, int count, bool loop);
    // "Cat_Walk_E_3" -> state "Cat_Walk", side E, frame 3; false for any other name.
    static bool ParseFrameName(std::string_view name, std::string& state, Dir& dir, int& index);

    // The state and side shown now, and the frame (for tests and the debug view).
    const std::string& ShownState() const { return shownState_; }
    Dir ShownDir() const { return shownDir_; }
    int ShownFrame() const { return shownFrame_; }

    void Start() override;
    void LateUpdate() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("atlas", atlas);
        v("animator", animator);
        v("spriteRenderer", spriteRenderer);
        v("body", body);
    }

private:
    using Frames = std::vector<std::shared_ptr<engine::Sprite>>;
    void Load();
    const Frames* Pick(const std::string& state, Dir want, bool& mirror) const;

    std::shared_ptr<engine::SpriteAtlas> atlas_;
    // state -> frames by side (S, E, N; W is drawn as E mirrored).
    std::map<std::string, std::array<Frames, 3>, std::less<>> frames_;
    bool loaded_ = false;
    bool lastWest_ = false;  // the last side-to-side facing, for states drawn only sideways
    std::string shownState_;
    Dir shownDir_ = Dir::S;
    int shownFrame_ = 0;
};
