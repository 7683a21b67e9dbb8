#pragma once
// A cat of a story scene shown as its animated 2D model. The model stands far off in the
// world on the character layer with a camera of its own that draws it into a texture; the
// picture in the story's character layer shows that texture. The model and its camera go
// with the picture.
//
// Install() makes the story engine ask for these models for every cat key ("cat001",
// "cat001_05") and tells the dress-up manager of the scene of each one made, so a story's
// cats wear what the player dressed them in. Other keys keep their still pictures.
#include "engine/core/Component.h"

#include <string>

namespace engine::chara2d {
class CharaModel;
}

class StoryCharaModel : public engine::Behaviour {
public:
    // The picture's size in the story's canvas, and the texture's.
    static constexpr float VIEW_WIDTH = 360;
    static constexpr float VIEW_HEIGHT = 420;
    static constexpr int TEXTURE_SIZE = 512;

    engine::Ref<engine::GameObject> rig;     // the model and its camera, far off in the world
    engine::Ref<engine::GameObject> model;   // the model's root (the template's copy)

    static void Install();
    static void Uninstall();
    // The model template of a story key: the display's table row of the cat, or
    // "Chara2D/Prefabs/cat_NNN", then "_CC" for a costume key. Empty for a key that is no
    // cat.
    static std::string TemplatePath(const std::string& key);
    // The picture of the key's model under parent; null when there is no model for it.
    static engine::GameObject* Make(const std::string& key, engine::Transform* parent);

    void OnDestroy() override;
};
