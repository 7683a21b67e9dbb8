// Asset fields of templates go through the loader registered for the field's asset type;
// the loader of a type is looked up once and remembered.
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "support/HeadlessTest.h"

#include <memory>
#include <string>
#include <typeindex>

using namespace engine;

namespace {

// The from text records which loader made the object, so a test can tell a replaced loader from
// the one before it even though path and type are the same.
struct Leaf : Asset {
    std::string from;
};
struct Stone : Asset {
    std::string from;
};
struct Late : Asset {};  // its loader comes only after a template asked for one

// T needs a from field. Late has none, which is why its loader makes the object directly.
template <class T>
std::shared_ptr<Asset> Made(const std::string& path, const std::string& from) {
    auto a = std::make_shared<T>();
    a->path = path;
    a->from = from;
    return a;
}

class Holder : public Behaviour {
public:
    std::shared_ptr<Leaf> leaf;
    std::shared_ptr<Stone> stone;
    std::shared_ptr<Late> late;
    // The names given here are the keys under which the template holds its asset paths, and the
    // type of each member decides which loader gets the path.
    template <class V>
    void Fields(V& v) {
        v("leaf", leaf);
        v("stone", stone);
        v("late", late);
    }
};
LUMORA_REGISTER(Holder);

class AssetFieldLoaderTest : public HeadlessTest {
protected:
    // The template is parsed and instantiated anew on each call, so its fields go through the
    // loaders registered at that moment.
    Holder* Make() {
        auto prefab = Prefab::FromJson(Json::parse(R"({"name": "h", "components": [
            {"type": "Holder", "leaf": "a/leaf", "stone": "a/stone", "late": "a/late"}]})"),
                                       "test/holder");
        GameObject* go = Instantiate(prefab);
        return go ? go->GetComponent<Holder>() : nullptr;
    }
};

TEST_F(AssetFieldLoaderTest, EachTypeGetsItsOwnLoaderAndALoaderRegisteredAgainIsUsed) {
    RegisterAssetFieldLoader(typeid(Leaf), [](const std::string& p) { return Made<Leaf>(p, "leaves"); });
    RegisterAssetFieldLoader(typeid(Stone), [](const std::string& p) { return Made<Stone>(p, "stones"); });
    // The first round looks the loaders up and the second meets the remembered ones. Late stays
    // without a loader through both, so a wrongly remembered "none" would show at the end.
    for (int round = 0; round < 2; ++round) {
        Holder* h = Make();
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(h->leaf);
        ASSERT_TRUE(h->stone);
        EXPECT_EQ(h->leaf->from, "leaves");
        EXPECT_EQ(h->leaf->path, "a/leaf");
        EXPECT_EQ(h->stone->from, "stones");
        EXPECT_FALSE(h->late) << "no loader for this type yet";
    }
    // Leaf already has a remembered loader by now, so registering again has to displace it. Stone
    // is left alone and must keep its own.
    RegisterAssetFieldLoader(typeid(Leaf), [](const std::string& p) { return Made<Leaf>(p, "new leaves"); });
    RegisterAssetFieldLoader(typeid(Late), [](const std::string&) { return std::make_shared<Late>(); });
    Holder* h = Make();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->leaf);
    EXPECT_EQ(h->leaf->from, "new leaves") << "the replaced loader, not the remembered old one";
    ASSERT_TRUE(h->stone);
    EXPECT_EQ(h->stone->from, "stones");
    EXPECT_TRUE(h->late) << "a type without a loader is not remembered as having none";
}

}  // namespace
