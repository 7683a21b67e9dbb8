// The naming and comparing rules of the asset layer, as tables.
#include "engine/core/Log.h"
#include "game/data/assets/AssetBundleOriginalDLManifest.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/FirstDownloadControl.h"
#include "game/data/assets/ResourcesLoader.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

// Checks the text rules of the asset layer with plain tables: strings go in, and versions,
// orderings, keys, file names or parsed entries come out. The tests call the helpers directly and
// share no state, so they can run in any order. The manifest test is the one that builds an
// object; it checks which entries survive parsing before it looks one up. Where refused or missing
// names are tried, an engine::LogCapture is in scope, and the manifest test also reads what it
// caught.
TEST(AssetVersions, DifferenceTable) {
    struct Case {
        const char* local;
        const char* server;
        bool differ;
    };
    // The answer is same or different, with no word on which side is newer: 1.2.0 against 1.1.9
    // and 0.0.1 against 1.0.0 both give true, once with the older version on the server and once
    // with the newer.
    const Case cases[] = {
        {"1.0.0", "1.0.0", false},
        {"1.0.0", "1.0", true},  // an absent component is not 0
        {"1.0", "1.0.0", true},
        {"1.2.0", "1.1.9", true},  // older counts too
        {"1.2.0", "1.10.0", true},
        {"01.2", "1.2", false},  // numbers, not texts
        {"1.2.3.4", "1.2.3.4", false},
        {"0.0.1", "1.0.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetBundleProcessor::VersionsDiffer(c.local, c.server), c.differ) << c.local << " vs " << c.server;
}

TEST(AssetVersions, OnlyTwoToFourNonNegativeIntegersAreVersions) {
    for (const char* ok : {"1.0", "1.0.0", "1.2.3.4", "0.0.1"})
        EXPECT_TRUE(AssetBundleProcessor::ParseVersion(ok)) << ok;
    // A part may be neither empty ("1..2", "1.0.") nor signed, and blanks, letters and slashes are
    // refused anywhere. A text that parses therefore cannot carry a path step such as "../".
    for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.-2", "1.2a", "../1.0", "1.0/x", " 1.0", "1.0."})
        EXPECT_FALSE(AssetBundleProcessor::ParseVersion(bad)) << bad;
}

TEST(FirstDownload, TaggedBundlesComeFirstInManifestOrder) {
    using V = std::vector<std::string>;
    // Both groups keep their own order: b and d end in 1 and move to the front, then a and c
    // follow as they stood.
    EXPECT_EQ(FirstDownloadControl::FirstTaggedFirst(
                  {"a.cat_asset.0", "b.cat_asset.1", "c.cat_asset.0", "d.cat_asset.1"}),
              (V{"b.cat_asset.1", "d.cat_asset.1", "a.cat_asset.0", "c.cat_asset.0"}));
    // Only the last character counts, tag or not.
    EXPECT_EQ(FirstDownloadControl::FirstTaggedFirst({"x0", "y1", "z"}), (V{"y1", "x0", "z"}));
    EXPECT_EQ(FirstDownloadControl::FirstTaggedFirst({}), V{});
}

TEST(NameTable, KeysOfBundleNames) {
    struct Case {
        const char* bundle;
        const char* key;
    };
    // First row traced: without ".cat_asset.0" and the lead up to "resources/" it is
    // "images/guide/page01.png", and without the extension it is the key.
    const Case cases[] = {
        {"assets/resources/images/guide/page01.png.cat_asset.0", "images/guide/page01"},
        {"assets/resources/puzzlestagefiles.cat_asset.0", "puzzlestagefiles"},
        {"assets/resources/images/icons_ja.cat_asset.0", "images/icons_ja"},
        {"assets/resources/ui/textwindow.prefab.cat_asset.1", "ui/textwindow"},
        // Every "resources/" goes, and every copy of the extension.
        {"assets/resources/map/resources/tree.png.cat_asset.0", "map/tree"},
        {"assets/resources/a.png/b.png.cat_asset.0", "a/b"},
        // A name that starts with "resources/" or has none is its own key.
        {"resources/images/x.png.cat_asset.0", "resources/images/x.png.cat_asset.0"},
        {"sound/bgm.cat_asset.1", "sound/bgm.cat_asset.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetLoader::NameDicKey(c.bundle), c.key) << c.bundle;
    EXPECT_EQ(AssetLoader::RemoveCatExtension("abc.cat_asset.0"), "abc");
}

TEST(ResourceNames, SoundNamesAreThreeDigitPadded) {
    // Three digits are a minimum width, not a limit: 7 becomes 007, while 1234 keeps its four
    // digits.
    EXPECT_EQ(ResourcesLoader::BGMName(7), "Sound/BGM/bgm_007");
    EXPECT_EQ(ResourcesLoader::BGMName(12), "Sound/BGM/bgm_012");
    EXPECT_EQ(ResourcesLoader::SEName(1234), "Sound/SE/se_1234");
    EXPECT_EQ(ResourcesLoader::SEName(15), "Sound/SE/se_015");
    EXPECT_EQ(ResourcesLoader::ADVResourceFolder(), "assets/tale_projects/map_adv_testpro/resources/map_adv_testpro/");
}

TEST(ResourceNames, PictureAddressesBecomeCacheFileNames) {
    // Slashes turn into underscores, so a picture from a nested address needs no subfolders in the
    // cache.
    EXPECT_EQ(ResourcesLoader::ImageFileName("banner/event/a.png"), "banner_event_a.png");
    // Two addresses can share a file; kept as the game has it.
    EXPECT_EQ(ResourcesLoader::ImageFileName("a/b_c"), ResourcesLoader::ImageFileName("a_b/c"));
    engine::LogCapture log;
    // An empty result is the refusal. It covers names that mean a folder, a backslash, and control
    // characters such as the line break here.
    for (const char* bad : {"", ".", "..", "a\\b.png", "x\nname.png"})
        EXPECT_EQ(ResourcesLoader::ImageFileName(bad), "") << bad;
}

TEST(ResourceNames, SizePromptTextHasTwoDecimals) {
    EXPECT_EQ(AssetLoader::SizeText(12.5f), "12.50MB");
    EXPECT_EQ(AssetLoader::SizeText(0.004321f), "0.00MB");
    EXPECT_EQ(AssetLoader::SizeText(3.14159f), "3.14MB");
}

TEST(Manifest, EntriesWithUnsafeNamesOrHashesAreDropped) {
    engine::LogCapture log;
    // A full hash is 32 hex digits. The same value is spliced into the JSON below, so the hash is
    // not what drops the middle entries.
    const std::string good = "0123456789abcdef0123456789abcdef";
    // Six entries, of which the last five each break one rule: parent steps, a leading slash, a
    // backslash, a bad name among the dependencies, and a hash of three digits.
    auto m = Quarn::AssetBundleOriginalDLManifest::FromJson(R"({"fileName": "original_dl.manifest", "metas": [
        {"bundleName": "assets/resources/ok.cat_asset.0", "hash": ")" + good + R"(", "byteSize": 10, "dependenciesRecursive": []},
        {"bundleName": "../../etc/passwd.cat_asset.0", "hash": ")" + good + R"(", "byteSize": 10, "dependenciesRecursive": []},
        {"bundleName": "/abs.cat_asset.0", "hash": ")" + good + R"(", "byteSize": 1, "dependenciesRecursive": []},
        {"bundleName": "back\\slash.cat_asset.0", "hash": ")" + good + R"(", "byteSize": 1, "dependenciesRecursive": []},
        {"bundleName": "dep.cat_asset.0", "hash": ")" + good + R"(", "byteSize": 1, "dependenciesRecursive": ["a/../../b"]},
        {"bundleName": "short.cat_asset.0", "hash": "abc", "byteSize": 1, "dependenciesRecursive": []}
    ]})");
    // A bad entry costs only itself, so parsing still succeeds. The two ASSERTs must come before
    // metas[0] is read.
    ASSERT_TRUE(m);
    ASSERT_EQ(m->metas.size(), 1u);
    EXPECT_EQ(m->metas[0].bundleName, "assets/resources/ok.cat_asset.0");
    EXPECT_TRUE(m->metas[0].GenerateHash().isValid());
    EXPECT_EQ(m->FindMeta("missing"), nullptr);
    EXPECT_TRUE(log.Contains("AssetBundleOriginalDLManifest:no hit bundleName 'missing'"));
    // A top level that is not an object gives no manifest at all, rather than an empty one.
    EXPECT_FALSE(Quarn::AssetBundleOriginalDLManifest::FromJson("[1, 2]"));
}

}  // namespace
