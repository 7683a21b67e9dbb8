/*
 * Checks the way from a JSON template on disk to live objects: Resources turns a name into a
 * cached prefab, and Instantiate builds a tree from it or copies a tree that is already live.
 * Files are written below a temporary root before they are loaded, and asset names leave out the
 * extension. Bad input is expected to end in a null result or a default value plus a log line, so
 * those tests create their LogCapture before the call that should complain.
 */
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/HeadlessTest.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Test component with one field for each kind of value a template has to carry: numbers, text,
// vector, colour, list, object reference, component reference and asset.
class Gadget : public Behaviour {
public:
    int count = 0;
    float speed = 1.5f;
    std::string label;
    Vector3 offset{0, 0, 0};
    Color tint = Color::white();
    std::vector<int> steps;
    Ref<GameObject> target;
    Ref<Gadget> partner;
    std::shared_ptr<Prefab> spawn;
    // Left out of Fields on purpose of the check: neither a template nor a copy can set it, so a
    // true value can only come from Awake.
    bool awokeWithFields = false;

    // Becomes true only if a plain value and a resolved reference are both in place when Awake
    // runs. The widget's root (count 7, target set) passes; its body (count 1, no target) does
    // not.
    void Awake() override { awokeWithFields = count != 0 && target; }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        // These names are the JSON keys and also appear in log messages such as "Gadget.count", so
        // renaming one breaks the templates below.
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("offset", offset);
        v("tint", tint);
        v("steps", steps);
        v("target", target);
        v("partner", partner);
        v("spawn", spawn);
    }
};
// Makes the type known to templates by name; a component type that is not known is logged and left
// out.
LUMORA_REGISTER(Gadget);

class PrefabTest : public HeadlessTest {
protected:
    std::string root;
    void SetUp() override {
        HeadlessTest::SetUp();
        root = tempDir() + "/res";
        // Creates the root as well. The folder has to exist before Write, because std::ofstream
        // does not create folders.
        std::filesystem::create_directories(root + "/UI");
        Resources::SetRoots({root});
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load reads it.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root + "/" + rel) << text;
    }
};

// References are written as child paths, with "body" standing for the component on that child
// where the field is a Ref<Gadget>. "speed" is left out so that its default can be checked.
const char* kWidget = R"({
  "name": "Widget", "tag": "Player", "layer": 5,
  "components": [
    {"type": "Transform", "localPosition": [1, 2, 3], "localScale": [2, 2, 1]},
    {"type": "Gadget", "count": 7, "label": "猫", "offset": [0.5, 0, 0], "tint": "#FF800080",
     "steps": [1, 2, 3], "target": "body/icon", "partner": "body", "spawn": "UI/Spark"}
  ],
  "children": [
    {"name": "body", "components": [{"type": "Gadget", "count": 1, "partner": ""}],
     "children": [{"name": "icon", "active": false}]}
  ]
})";

TEST_F(PrefabTest, LoadsSetsFieldsBeforeAwakeAndResolvesReferences) {
    Write("UI/Widget.prefab", kWidget);
    Write("UI/Spark.prefab", R"({"name": "Spark"})");
    auto prefab = Resources::Load<Prefab>("UI/Widget");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(Resources::Load<Prefab>("UI\\Widget"), prefab) << "cached, and backslashes are folder separators";
    GameObject* go = Instantiate(prefab);
    ASSERT_NE(go, nullptr);
    auto* g = go->GetComponent<Gadget>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->awokeWithFields);
    EXPECT_EQ(g->count, 7);
    EXPECT_FLOAT_EQ(g->speed, 1.5f) << "a field the file leaves out keeps its default";
    EXPECT_EQ(g->label, "猫");
    // The second pair of digits in "#FF800080" is green: 0x80 is 128, hence 128/255.
    EXPECT_FLOAT_EQ(g->tint.g, 128.0f / 255.0f);
    EXPECT_EQ(g->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(go->tag, "Player");
    EXPECT_EQ(go->layer, 5);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().z, 3);
    GameObject* icon = go->transform()->Find("body/icon")->gameObject();
    EXPECT_EQ(g->target.get(), icon);
    EXPECT_FALSE(icon->activeSelf());
    // The path names an object, yet the field receives the Gadget found on it.
    EXPECT_EQ(g->partner.get(), go->transform()->Find("body")->gameObject()->GetComponent<Gadget>());
    ASSERT_TRUE(g->spawn);
    EXPECT_EQ(g->spawn->name, "Spark");
}

TEST_F(PrefabTest, CopyOfALiveTreeRepointsInnerReferencesAndKeepsOuterOnes) {
    Write("UI/Widget.prefab", kWidget);
    Write("UI/Spark.prefab", R"({"name": "Spark"})");
    GameObject* original = Instantiate(Resources::Load<Prefab>("UI/Widget"));
    GameObject* outside = GameObject::Create("outside");
    auto* g = original->GetComponent<Gadget>();
    // Changed after loading, so 42 in the copy proves that live state is copied and not the
    // template's 7.
    g->count = 42;
    auto* body = original->transform()->Find("body")->gameObject()->GetComponent<Gadget>();
    // A reference that leaves the copied tree: there is no counterpart to repoint it to, so the
    // copy must keep this very object.
    body->target = outside;
    GameObject* parent = GameObject::Create("parent");

    GameObject* copy = Instantiate(original, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Widget(Clone)");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    auto* cg = copy->GetComponent<Gadget>();
    EXPECT_EQ(cg->count, 42);
    EXPECT_EQ(cg->target.get(), copy->transform()->Find("body/icon")->gameObject());
    EXPECT_NE(cg->target.get(), g->target.get());
    // Assets are shared between original and copy, not duplicated.
    EXPECT_EQ(cg->spawn, g->spawn);
    auto* cbody = copy->transform()->Find("body")->gameObject()->GetComponent<Gadget>();
    EXPECT_EQ(cbody->target.get(), outside);

    // The copy serialises the same as the original, apart from its name.
    FieldContext a, b;
    // Each tree is serialised against its own root, so that inner references can come out as the
    // same text in both.
    a.root = original;
    b.root = copy;
    Json ja = SerializeObject(original, a), jb = SerializeObject(copy, b);
    ja.erase("name");
    jb.erase("name");
    EXPECT_EQ(ja.dump(), jb.dump());
}

TEST_F(PrefabTest, BadTemplatesAreLoggedWithTheFileAndFieldAndDoNotCrash) {
    LogCapture log;
    Write("UI/Broken.prefab", "{ not json");
    EXPECT_EQ(Resources::Load<Prefab>("UI/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("UI/Broken: malformed prefab"));

    // Four separate faults in one template: an unknown type, a value of the wrong kind, a path
    // without an object and an unknown key. None of them may stop the object from being built.
    Write("UI/Odd.prefab", R"({"name": "Odd", "components": [
        {"type": "NoSuchThing"},
        {"type": "Gadget", "count": "seven", "target": "missing/child", "colour": 1}]})");
    GameObject* go = Instantiate(Resources::Load<Prefab>("UI/Odd"));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains("UI/Odd: unknown component type 'NoSuchThing' on 'Odd'"));
    EXPECT_TRUE(log.Contains("UI/Odd: Gadget.count: value does not convert"));
    // For an unresolved reference the message gives the path that failed, not the field's name.
    EXPECT_TRUE(log.Contains("UI/Odd: Gadget.missing/child: reference does not resolve"));
    EXPECT_TRUE(log.Contains("Gadget has no field 'colour'"));
    // The failed conversion leaves the default in place.
    EXPECT_EQ(go->GetComponent<Gadget>()->count, 0);

    EXPECT_EQ(Resources::Load<Prefab>("UI/Absent"), nullptr);
    EXPECT_EQ(Instantiate(std::shared_ptr<Prefab>()), nullptr);
}

TEST_F(PrefabTest, UnsafeResourcePathsAreRefused) {
    LogCapture log;
    // Climbing out at the start, an absolute path, climbing out halfway, and a control character.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "UI/../../x", "a\x01b"}) {
        EXPECT_EQ(Resources::Load<TextAsset>(bad), nullptr) << bad;
    }
    EXPECT_GE(log.Count("refused asset name"), 4);
    EXPECT_FALSE(Resources::IsSafeAssetName("sub/name", false, "test"));
    // The explicit length keeps the zero byte inside the name; built from the bare literal, the
    // view would end after "a".
    EXPECT_FALSE(Resources::IsSafeAssetName(std::string_view("a\0b", 3), true, "test"));
    EXPECT_TRUE(Resources::IsSafeAssetName("stage_101", false, "test"));
}

TEST_F(PrefabTest, UnloadUnusedAssetsDropsWhatNothingHolds) {
    Write("UI/Spark.prefab", R"({"name": "Spark"})");
    Write("note.txt", "hello");
    auto held = Resources::Load<TextAsset>("note");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->text, "hello");
    // The returned pointer is dropped at once, which leaves this prefab without a holder outside
    // the cache, while the note stays in use through held.
    Resources::Load<Prefab>("UI/Spark");
    EXPECT_EQ(Resources::cachedCount(), 2u);
    auto op = Resources::UnloadUnusedAssets();
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Resources::cachedCount(), 1u);
}

TEST_F(PrefabTest, ALoadedAssetIsFoundHoweverItsPathIsSpelledAndKeptApartByType) {
    LogCapture log;
    Write("UI/Spark.prefab", R"({"name": "Spark"})");
    Write("UI/Spark.txt", "text");
    auto prefab = Resources::Load<Prefab>("UI/Spark");
    ASSERT_TRUE(prefab);
    // The spellings differ in separator and trailing slash but must all reach the one cache entry,
    // which is why the count below is 2: one prefab and one text.
    for (const char* spelled : {"UI/Spark", "UI\\Spark", "UI/Spark/", "UI\\Spark\\"})
        EXPECT_EQ(Resources::Load<Prefab>(spelled), prefab) << spelled;
    // The same path as another type is its own asset.
    auto text = Resources::Load<TextAsset>("UI/Spark");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "text");
    EXPECT_EQ(Resources::cachedCount(), 2u);
    // A cached neighbour does not let an unsafe spelling through.
    EXPECT_EQ(Resources::Load<Prefab>("UI/../UI/Spark"), nullptr);
    EXPECT_EQ(log.Count("refused asset name"), 1);
    // Emptied caches read the file again.
    Resources::ClearCache();
    EXPECT_EQ(Resources::cachedCount(), 0u);
    auto again = Resources::Load<Prefab>("UI\\Spark");
    ASSERT_TRUE(again);
    // The old prefab is still held here, so its address cannot be reused and a different pointer
    // proves a fresh load.
    EXPECT_NE(again, prefab);
}

TEST_F(PrefabTest, EveryInstanceWarnsOfEachUnknownFieldAndOfNothingElse) {
    LogCapture log;
    Write("UI/Extra.prefab", R"({"name": "Extra", "components": [
        {"type": "Gadget", "count": 3, "label": "a", "zeta": 1, "alpha": 2}],
        "children": [{"name": "Kid", "components": [{"type": "Gadget", "speed": 2}]}]})");
    auto prefab = Resources::Load<Prefab>("UI/Extra");
    for (int i = 0; i < 2; ++i) {
        GameObject* go = Instantiate(prefab);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetComponent<Gadget>()->count, 3);
        EXPECT_EQ(go->GetComponent<Gadget>()->label, "a");
    }
    // Two unknown keys times two instances. The prefab is loaded once, so the second pair shows
    // that warnings repeat per instance; Kid uses only a known field and adds none.
    EXPECT_EQ(log.Count("has no field"), 4);
    EXPECT_EQ(log.Count("Gadget has no field 'zeta'"), 2);
    EXPECT_EQ(log.Count("Gadget has no field 'alpha'"), 2);
}

}  // namespace
