// Bundles built by tools/bundle: loading by asset name, dependencies, the download cache
// against the fake server, tampering, and names from outside.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "support/FakeServer.h"
#include "support/HeadlessTest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

#ifndef LUMORA_BUNDLE_TOOL
#error "tools/bundle tells the engine tests where lumora_bundle is"
#endif

namespace {

// Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes as
// given, which the hash and size checks depend on.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so callers that need content have to
// check for it.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Output and exit code of a command built from our own temporary paths.
int Shell(const std::string& command, std::string* output = nullptr) {
    // The redirection puts error messages into the same output, so a test can search it for either
    // kind of text.
    std::FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // pclose returns a wait status, not the exit code, so a tool that exits with 3 must be
    // unpacked before comparing. An end by a signal is reported as -1, like a command that could
    // not be started.
    int status = ::pclose(p);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Arguments are put in single quotes, so spaces are fine but an argument must not contain a single
// quote itself. The env text stands unquoted before the command, where the shell reads something
// like TZ=Asia/Tokyo as a variable for this one call.
int RunTool(const std::vector<std::string>& args, std::string* output = nullptr, const std::string& env = "") {
    std::string cmd = env + " '" LUMORA_BUNDLE_TOOL "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    return Shell(cmd, output);
}

// md5sum's digest of a file: the content hash checked by a tool that is not ours.
std::string Md5sum(const fs::path& file) {
    std::string out;
    // On failure the digest is empty and so cannot match a 32-digit hash in the manifest.
    if (Shell("md5sum '" + file.string() + "'", &out) != 0) return {};
    return out.substr(0, 32);
}

// Bundle names are the lower-case source path with a suffix. The suffix ends in 1 for a bundle the
// tool was told to put first and in 0 otherwise, so kImages fits runs that pass --first images.
const char* kUi = "assets/resources/ui.cat_asset.0";
const char* kImages = "assets/resources/images.cat_asset.1";
const char* kData = "assets/resources/data.cat_asset.0";

class BundleTest : public HeadlessTest {
protected:
    std::string root;  // resource folder
    std::string out;   // tool output

    // Builds a small resource tree with a prefab, texts, an image with its frame list, a sound and
    // a file at the top level. The tests pack it themselves, as each wants its own options.
    void SetUp() override {
        HeadlessTest::SetUp();
        root = tempDir() + "/res";
        out = tempDir() + "/out";
        Write(root + "/ui/TextWindow.prefab", R"({"name": "TextWindow", "components": [], "children": []})");
        Write(root + "/ui/readme.txt", "window texts");
        Write(root + "/images/guide/page01.json", R"({"frames": {"page01": [0, 0, 2, 2]}})");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        // Relies on the JSON file written just before, whose Write call made the folder; saving a
        // PNG does not create one.
        IMG_SavePNG(s, (root + "/images/guide/page01.png").c_str());
        SDL_FreeSurface(s);
        Write(root + "/data/GameMasterData_ja/MasterCharacter.bytes", R"([{"id": 1, "name": "タマ"}])");
        // The length is given because the literal contains NUL bytes, at the first of which a
        // plain C string would end.
        Write(root + "/sound/se_001.ogg", std::string("OggS\0\0fake", 10));
        Write(root + "/top.txt", "one resource");
        // A dot file, which must not reach the bundle. The list of asset names and a Contains
        // check confirm that later.
        Write(root + "/ui/.editor-state", "left out");
    }

    // A missing manifest is parsed as empty text, so callers check the optional before using it.
    std::optional<AssetBundleManifest> Manifest(const std::string& folder) {
        return AssetBundleManifest::Parse(Read(folder + "/original_dl.manifest"));
    }
};

TEST_F(BundleTest, ToolPacksOneBundlePerTopLevelEntryWithContentHashes) {
    std::string log;
    ASSERT_EQ(RunTool({root, out, "--first", "images"}, &log), 0) << log;
    auto m = Manifest(out);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->fileName, "original_dl.manifest");
    std::vector<std::string> names;
    for (const auto& meta : m->metas) {
        names.push_back(meta.bundleName);
        const fs::path file = out + "/" + meta.bundleName;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        // The hash covers the finished bundle file, not the assets in it, so a download can be
        // checked before it is opened.
        EXPECT_EQ(meta.hash, Md5sum(file)) << meta.bundleName;
        EXPECT_EQ(static_cast<std::uintmax_t>(meta.byteSize), fs::file_size(file));
        EXPECT_TRUE(meta.dependenciesRecursive.empty());
    }
    // The list is in name order: being first changes the suffix of images but not its place. A
    // file at the top level becomes a bundle of its own and keeps its extension in the name.
    EXPECT_EQ(names, (std::vector<std::string>{kData, kImages, "assets/resources/sound.cat_asset.0",
                                               "assets/resources/top.txt.cat_asset.0", kUi}));

    // Unknown --first names and missing folders are errors, not silent skips.
    EXPECT_EQ(RunTool({root, out + "2", "--first", "nosuch"}, &log), 3);
    EXPECT_EQ(RunTool({root + "/missing", out + "2"}, &log), 3);
    EXPECT_EQ(RunTool({"--help"}, &log), 0);
    EXPECT_NE(log.find("usage: lumora_bundle"), std::string::npos);
}

TEST_F(BundleTest, SameInputGivesTheSameBytesWhateverTheTimeOrZone) {
    ASSERT_EQ(RunTool({root, out, "--quiet"}), 0);
    // Zip entries can carry a modification time, stored as local time, so both the file's age and
    // the time zone could leak into the bytes. The second run changes the two together.
    fs::last_write_time(root + "/ui/readme.txt", fs::file_time_type::clock::now() - std::chrono::hours(50));
    ASSERT_EQ(RunTool({root, out + "2", "--quiet"}, nullptr, "TZ=Asia/Tokyo"), 0);
    // Comparing the manifests is enough to compare the bundles, because each manifest holds the
    // hash of every bundle file.
    EXPECT_EQ(Read(out + "/original_dl.manifest"), Read(out + "2/original_dl.manifest"));
}

TEST_F(BundleTest, LoadsAssetsByNameFromAFile) {
    ASSERT_EQ(RunTool({root, out, "--quiet"}), 0);
    auto ui = AssetBundle::LoadFromFile(out + "/" + kUi);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->name(), kUi);
    // In the byte order of the source paths ("TextWindow" before "readme").
    EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"assets/resources/ui/textwindow.prefab",
                                                               "assets/resources/ui/readme.txt"}));

    auto prefab = ui->LoadAsset<Prefab>("TextWindow");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->root["name"], "TextWindow");
    EXPECT_EQ(prefab->path, "assets/resources/ui/textwindow.prefab");
    // Every way of naming it gives the one loaded object.
    for (const char* n : {"textwindow", "textwindow.prefab", "assets/resources/ui/textwindow",
                          "Assets/Resources/UI/TextWindow.prefab"})
        EXPECT_EQ(ui->LoadAsset<Prefab>(n), prefab) << n;
    auto text = ui->LoadAsset<TextAsset>("readme");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "window texts");
    EXPECT_EQ(ui->LoadAsset<TextAsset>("TextWindow"), nullptr) << "a prefab is no text asset";
    EXPECT_EQ(ui->LoadAsset<Prefab>("nothing"), nullptr);
    EXPECT_TRUE(ui->Contains("readme.txt"));
    EXPECT_FALSE(ui->Contains("editor-state"));
    // The bundle holds two assets, and the prefab is left out because of its type.
    EXPECT_EQ(ui->LoadAllAssets<TextAsset>().size(), 1u);
    EXPECT_EQ(ui->LoadRawAsset("readme").value_or(""), "window texts");

    {
        LogCapture log;
        // Refused while the first copy is still loaded. After the Unload below, the same file
        // loads again.
        EXPECT_EQ(AssetBundle::LoadFromFile(out + "/" + kUi), nullptr);
        EXPECT_TRUE(log.Contains("already loaded"));
    }
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    ui->Unload(true);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(ui->LoadAsset<TextAsset>("readme"), nullptr);
    EXPECT_EQ(prefab->root["name"], "TextWindow") << "what the caller holds stays valid";
    EXPECT_NE(AssetBundle::LoadFromFile(out + "/" + kUi), nullptr) << "loadable again after Unload";

    LogCapture log;
    // Neither input is a bundle: one is the manifest, the other starts with the zip signature but
    // has no archive behind it. Both must give null and a log entry.
    EXPECT_EQ(AssetBundle::LoadFromFile(out + "/original_dl.manifest"), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromMemory("PK\3\4 not really"), nullptr);
    EXPECT_TRUE(log.Contains("AssetBundle"));
}

TEST_F(BundleTest, LayoutDependenciesAreListedRecursivelyAndLoadedFirst) {
    // The chain is data, then ui, then images/guide, with one more bundle whose name is set by
    // hand. No rule covers sound, which the tool reports while still exiting with 0.
    Write(tempDir() + "/layout.json", R"({"bundles": [
        {"folder": "data", "dependencies": ["ui"]},
        {"folder": "ui", "dependencies": ["images/guide"]},
        {"folder": "images/guide", "first": true},
        {"file": "top.txt", "name": "extra/top"}
    ]})");
    std::string log;
    ASSERT_EQ(RunTool({root, out, "--layout", tempDir() + "/layout.json"}, &log), 0) << log;
    EXPECT_NE(log.find("files are in no bundle"), std::string::npos) << "sound/ is in no bundle";
    auto m = Manifest(out);
    ASSERT_TRUE(m);
    const std::string guide = "assets/resources/images/guide.cat_asset.1";
    ASSERT_NE(m->Find(kData), nullptr);
    // The deepest dependency stands first, so loading the list from front to back finds each
    // bundle's needs already met. Data names just ui in the layout; the guide bundle is added
    // through ui.
    EXPECT_EQ(m->Find(kData)->dependenciesRecursive, (std::vector<std::string>{guide, kUi}));
    EXPECT_EQ(m->Find(kUi)->dependenciesRecursive, (std::vector<std::string>{guide}));
    EXPECT_NE(m->Find("extra/top.cat_asset.0"), nullptr);

    auto data = AssetBundle::LoadFromFolder(out, kData, *m);
    ASSERT_NE(data, nullptr);
    std::vector<std::string> order;
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) order.push_back(b->name());
    EXPECT_EQ(order, (std::vector<std::string>{guide, kUi, kData}));
    // The loaded bundle reports its direct dependencies, unlike the recursive list in the
    // manifest.
    EXPECT_EQ(data->dependencies(), (std::vector<std::string>{kUi}));
    auto master = data->LoadAsset<TextAsset>("mastercharacter.bytes");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->text, R"([{"id": 1, "name": "タマ"}])");

    // With a cycle no loading order exists, so the tool must fail instead of writing a manifest.
    Write(tempDir() + "/cycle.json", R"({"bundles": [
        {"folder": "data", "dependencies": ["ui"]}, {"folder": "ui", "dependencies": ["data"]}]})");
    EXPECT_EQ(RunTool({root, out + "2", "--layout", tempDir() + "/cycle.json"}, &log), 3);
    EXPECT_NE(log.find("cycle"), std::string::npos) << log;
}

// A bundle archive written by hand, to hold what our own writer refuses to make.
std::string HandMadeBundle(const std::string& indexJson) {
    std::string path = ::testing::TempDir() + "handmade.zip";
    std::remove(path.c_str());
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // libzip reads source buffers when the archive is closed, not when they are added. Both this
    // string and the index text therefore have to live until zip_close.
    static const std::string body = "x";
    zip_file_add(z, "index.json", zip_source_buffer(z, indexJson.data(), indexJson.size(), 0), 0);
    zip_file_add(z, "../evil.txt", zip_source_buffer(z, body.data(), body.size(), 0), 0);
    zip_close(z);
    // The archive is complete on disk once zip_close has returned, so reading has to wait for it.
    std::string bytes = Read(path);
    std::remove(path.c_str());
    return bytes;
}

TEST_F(BundleTest, NamesFromOutsideAreKeysNeverPaths) {
    ASSERT_EQ(RunTool({root, out, "--quiet"}), 0);
    auto ui = AssetBundle::LoadFromFile(out + "/" + kUi);
    ASSERT_NE(ui, nullptr);
    struct Case {
        std::string name;
        std::string reason;
    };
    // Each name is paired with a piece of the expected log message, so a refusal for the wrong
    // reason fails too. The second case would resolve to an existing asset, which shows that '..'
    // is refused and not folded away. The name with a NUL needs its length of 11 spelled out, or
    // it would end after readme.
    const Case cases[] = {
        {"../ui/readme.txt", "'..'"},
        {"assets/resources/ui/../ui/readme.txt", "'..'"},
        {"..", "'..'"},
        {"/etc/passwd", "absolute path"},
        {"\\\\server\\share", "absolute path"},
        {"C:\\readme.txt", "absolute path"},
        {"ui\\readme.txt", "backslash"},
        {std::string("readme\0.txt", 11), "NUL"},
        {"read\nme", "control character"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier name cannot satisfy this one.
        LogCapture log;
        EXPECT_EQ(ui->LoadAsset<TextAsset>(c.name), nullptr) << c.name;
        EXPECT_FALSE(ui->Contains(c.name)) << c.name;
        EXPECT_TRUE(log.Contains("refused asset name")) << c.name << "\n" << log.Text();
        EXPECT_TRUE(log.Contains(c.reason)) << c.name << "\n" << log.Text();
    }

    // A cache file is named by a hash only: no separator, no way out.
    const Hash128 good = Hash128::Parse("0123456789abcdef0123456789ABCDEF");
    EXPECT_TRUE(good.isValid());
    // Upper-case digits are accepted but printed in lower case, so one hash leads to one file
    // name.
    EXPECT_EQ(good.ToString(), "0123456789abcdef0123456789abcdef");
    // The first has the right length of 32 but contains a slash. The third is one digit short and
    // the fourth one too long, so length and digits are both covered.
    for (const char* bad : {"0123456789abcdef/123456789abcdef", "../../../../../../etc/passwd00000",
                            "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0", ""}) {
        LogCapture log;
        EXPECT_FALSE(Hash128::Parse(bad, "manifest").isValid()) << bad;
        EXPECT_TRUE(log.Contains("not 32 hexadecimal digits")) << bad;
    }
    {
        LogCapture log;
        EXPECT_FALSE(Caching::IsVersionCached("../escape", good));
        EXPECT_TRUE(log.Contains("refused asset name '../escape'"));
    }

    // A bundle whose index names an entry outside itself is refused whole.
    LogCapture log;
    // The index is well formed and the entry it names does exist in the archive, so the name
    // itself is the reason for the refusal.
    auto evil = HandMadeBundle(R"({"format": 1, "name": "evil.cat_asset.0",
        "assets": [{"name": "../evil.txt", "type": "text", "file": "../evil.txt"}]})");
    EXPECT_EQ(AssetBundle::LoadFromMemory(evil), nullptr);
    EXPECT_TRUE(log.Contains("refused asset name '../evil.txt'"));
    EXPECT_TRUE(log.Contains("not a usable bundle"));
}

// The download cache, with the tool's output served by the fake server.
class BundleCacheTest : public BundleTest {
protected:
    std::string served;  // the server's asset folder
    std::unique_ptr<lumora_test::FakeServer> server;
    std::string folderUrl;
    AssetBundleManifest manifest;

    // The order matters: the bundles are packed before the server starts on their folder, and the
    // manifest is then fetched through the server as a client would. A failed ASSERT in here keeps
    // the test body from running.
    void SetUp() override {
        BundleTest::SetUp();
        served = tempDir() + "/served";
        // The folders below served must match the path in folderUrl, since the server hands out
        // the tree as it lies.
        ASSERT_EQ(RunTool({root, served + "/1.0.0/Android_ja", "--quiet", "--first", "images"}), 0);
        server = std::make_unique<lumora_test::FakeServer>(std::vector<std::string>{"--assets", served});
        ASSERT_TRUE(server->running()) << server->startError();
        Settings::Set("servers.DebugServer.asset", server->baseUrl() + "/assets");
        folderUrl = server->baseUrl() + "/assets/1.0.0/Android_ja/";

        auto req = WebRequest::Get(folderUrl + "original_dl.manifest")->SendWebRequest();
        ASSERT_TRUE(RunUntilDone(req));
        ASSERT_EQ(req->result(), WebRequest::Result::Success) << req->error();
        auto m = AssetBundleManifest::Parse(req->downloadHandler().text());
        ASSERT_TRUE(m);
        manifest = *m;
    }

    // Limited by the real clock, because the answer comes from another process and not from the
    // simulated frames. Each turn runs a frame and then waits for network activity instead of
    // spinning. Returns false if time runs out.
    static bool RunUntilDone(const std::shared_ptr<WebRequest>& r, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!r->isDone() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            WebRequest::WaitForActivity(20);
        }
        return r->isDone();
    }

    // The name and the manifest's hash together form the cache key. A name the manifest does not
    // list gets a default hash.
    CachedAssetBundle Version(const std::string& name) {
        const auto* meta = manifest.Find(name);
        return {name, meta ? Hash128::Parse(meta->hash, "test") : Hash128()};
    }

    // Expects the request to finish but not to succeed, since the tampering test uses it for a
    // download that must fail.
    std::shared_ptr<WebRequest> Fetch(const std::string& name) {
        auto req = WebRequest::GetAssetBundle(folderUrl + name, Version(name))->SendWebRequest();
        EXPECT_TRUE(RunUntilDone(req));
        return req;
    }

    // Counted by the server, so it shows whether a request went out whatever the client says about
    // its cache.
    size_t RequestsFor(const std::string& name) {
        return server->RequestsTo("/assets/1.0.0/Android_ja/" + name).size();
    }

    std::set<std::string> CacheFiles() {
        std::set<std::string> names;
        // With an error code, a cache folder that does not exist gives an empty set instead of an
        // exception.
        std::error_code ec;
        for (auto& f : fs::directory_iterator(Caching::cachePath(), ec)) names.insert(f.path().filename().string());
        return names;
    }
};

TEST_F(BundleCacheTest, DownloadsOnceThenServesFromTheCache) {
    ASSERT_TRUE(Caching::ready());
    const auto version = Version(kUi);
    EXPECT_FALSE(Caching::IsVersionCached(version));

    auto first = Fetch(kUi);
    ASSERT_EQ(first->result(), WebRequest::Result::Success) << first->error();
    EXPECT_FALSE(first->fromCache());
    auto bundle = first->downloadHandler().assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("readme")->text, "window texts");
    EXPECT_TRUE(Caching::IsVersionCached(version));
    EXPECT_EQ(RequestsFor(kUi), 1u);
    // The file is named by the hash alone.
    EXPECT_EQ(CacheFiles(), (std::set<std::string>{version.hash.ToString() + ".bundle", "cache-index.json"}));

    // Needed before the second fetch, because a bundle that is still loaded would be refused.
    bundle->Unload(true);
    auto second = Fetch(kUi);
    ASSERT_EQ(second->result(), WebRequest::Result::Success) << second->error();
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(second->downloadHandler().assetBundle()->LoadAsset<Prefab>("textwindow")->root["name"], "TextWindow");
    EXPECT_EQ(RequestsFor(kUi), 1u) << "a cached version is never fetched again";

    // The index on disk is what counts, not what this run remembers.
    second->downloadHandler().assetBundle()->Unload(true);
    // Drops what is held in memory, so the next answer has to come from the index file.
    Caching::Reset();
    EXPECT_TRUE(Caching::IsVersionCached(version));

    EXPECT_TRUE(Caching::ClearCache());
    EXPECT_FALSE(Caching::IsVersionCached(version));
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(BundleCacheTest, ABundleThatDoesNotMatchItsHashIsRejected) {
    // The server's copy changed after the manifest was made.
    const std::string file = served + "/1.0.0/Android_ja/" + kImages;
    // The manifest was fetched during set-up and still holds the hash of the unchanged file.
    Write(file, Read(file) + "tampered");
    LogCapture log;
    auto req = Fetch(kImages);
    EXPECT_EQ(req->result(), WebRequest::Result::DataProcessingError);
    // The transfer itself worked, yet the request also counts as a network error, so callers that
    // test just this flag notice the failure.
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_NE(req->error().find("does not match its hash"), std::string::npos) << req->error();
    EXPECT_EQ(req->downloadHandler().assetBundle(), nullptr);
    EXPECT_TRUE(log.Contains("does not match its hash"));
    EXPECT_FALSE(Caching::IsVersionCached(Version(kImages)));
    for (const auto& f : CacheFiles()) EXPECT_EQ(f.find(".bundle"), std::string::npos) << f;
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(BundleCacheTest, ADamagedCacheFileIsDeletedAndFetchedAgain) {
    auto first = Fetch(kData);
    ASSERT_EQ(first->result(), WebRequest::Result::Success) << first->error();
    first->downloadHandler().assetBundle()->Unload(true);
    const auto version = Version(kData);
    const std::string cached = Caching::cachePath() + "/" + version.hash.ToString() + ".bundle";
    std::string bytes = Read(cached);
    ASSERT_FALSE(bytes.empty());
    // Flips bits in one byte in the middle. The length stays the same, so comparing sizes would
    // not find the damage, but the hash does.
    bytes[bytes.size() / 2] ^= 0x5a;
    Write(cached, bytes);

    LogCapture log;
    auto again = Fetch(kData);
    ASSERT_EQ(again->result(), WebRequest::Result::Success) << again->error();
    EXPECT_FALSE(again->fromCache());
    EXPECT_TRUE(log.Contains("does not match its hash; deleted"));
    // One request for the first download and one for the replacement.
    EXPECT_EQ(RequestsFor(kData), 2u);
    EXPECT_EQ(Read(cached), Read(served + "/1.0.0/Android_ja/" + kData)) << "the good copy is cached again";
    EXPECT_NE(again->downloadHandler().assetBundle()->LoadAsset<TextAsset>("MasterCharacter"), nullptr);
}

TEST_F(BundleCacheTest, ABlockingLoadWithoutAVersionBypassesTheCache) {
    // What an on-demand load does: pump in place, no frames.
    auto req = WebRequest::GetAssetBundle(folderUrl + kUi);
    // Starts the request as well as waiting for it: SendWebRequest is not called here.
    ASSERT_TRUE(req->WaitForCompletion(10));
    ASSERT_EQ(req->result(), WebRequest::Result::Success) << req->error();
    EXPECT_NE(req->downloadHandler().assetBundle(), nullptr);
    EXPECT_FALSE(Caching::IsVersionCached(Version(kUi)));
    for (const auto& f : CacheFiles()) EXPECT_EQ(f.find(".bundle"), std::string::npos) << f;

    // The same bundle twice is refused, as a second copy of loaded assets would be.
    auto twice = WebRequest::GetAssetBundle(folderUrl + kUi);
    // The transfer completes, and the refusal comes when the data is turned into a bundle, since
    // the first request's copy is still loaded.
    ASSERT_TRUE(twice->WaitForCompletion(10));
    EXPECT_EQ(twice->result(), WebRequest::Result::DataProcessingError);
}

TEST_F(BundleCacheTest, VersionsOfOneNameAreKeptApartAndCanBeCleared) {
    auto first = Fetch(kUi);
    ASSERT_EQ(first->result(), WebRequest::Result::Success);
    first->downloadHandler().assetBundle()->Unload(true);
    const Hash128 other = Hash128::Compute("some other build");
    EXPECT_FALSE(Caching::IsVersionCached(kUi, other));
    // The hash is in the cache, but under the name of the ui bundle.
    EXPECT_FALSE(Caching::IsVersionCached(kImages, Version(kUi).hash)) << "the key is name and hash";
    EXPECT_EQ(Caching::GetCachedVersions(kUi).size(), 1u);
    // Keeps the given version and removes the rest. That version was not cached, so nothing is
    // left for this name.
    EXPECT_TRUE(Caching::ClearOtherCachedVersions(kUi, other));
    EXPECT_FALSE(Caching::IsVersionCached(Version(kUi)));
}

}  // namespace
