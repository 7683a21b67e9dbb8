#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<Life>(Life{this})), instanceId_(g_nextInstanceId++) {}

Object::~Object() { life_->object = nullptr; }

std::string Object::ToString() const { return GetName(); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    World::Get().QueueDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    World::Get().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    Transform* root = go->transform()->root();
    World::Get().MoveToScene(root->gameObject(), &World::Get().persistentScene());
}

}  // namespace engine
