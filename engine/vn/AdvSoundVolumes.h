#pragma once
// The story engine's own volumes, 0..1, kept apart from the game's.
namespace engine::vn {

struct AdvSoundVolumes {
    float bgm = 1;
    float ambience = 1;
    float voice = 1;
    float se = 1;
};

}  // namespace engine::vn
