// Templates (.prefab) from the built-in folder and from bundles: parsed, built into a live
// tree with every registered component type, copied, and destroyed again.
#include "engine/assets/Prefab.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    auto prefab = engine::Prefab::FromBytes("fuzz", std::string(fuzz::Bytes(data, size)), ".prefab", "fuzz.prefab");
    if (!prefab) return 0;
    engine::GameObject* go = engine::Instantiate(prefab);
    if (!go) return 0;
    // The copy goes through the live-object form, with its references out of the tree.
    engine::GameObject* copy = engine::Instantiate(go);
    engine::Object::DestroyImmediate(go);
    if (copy) engine::Object::DestroyImmediate(copy);
    engine::World::Get().ProcessDestroys();
    return 0;
}
