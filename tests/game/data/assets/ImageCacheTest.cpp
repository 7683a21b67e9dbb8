// The downloaded-image cache: files under "img_down_loader", the 123-byte rule, pictures
// by address through the resource loader against the fake server, bad pictures.
#include "AssetFlowSupport.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/data/assets/ImageDownloaderManager.h"
#include "game/data/assets/ImageHandler.h"
#include "game/data/assets/ImageLocalCache.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/requests/TitleInitData.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

using namespace asset_test;
using ImageDownloader::ImageHandler;
using ImageDownloader::ImageLocalCache;
namespace fs = std::filesystem;

namespace {

// A texture whose PNG is exactly `bytes` long, found by trying noisy pictures.
std::shared_ptr<engine::Texture> TextureWithPngSize(std::size_t bytes) {
    // The seed is fixed, so each run draws the same pictures and finds the same sizes.
    std::uint32_t seed = 1;
    for (int w = 1; w <= 16; ++w)
        for (int h = 1; h <= 4; ++h)
            for (int attempt = 0; attempt < 40; ++attempt) {
                auto t = engine::Texture::Create(w, h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // The unsigned product wraps around by definition. The colour is taken
                        // from the top byte, because the low bits of such a generator repeat
                        // quickly.
                        seed = seed * 1664525u + 1013904223u;
                        // x + y * w is the pixel's index, so attempt n makes the first n + 1
                        // pixels noisy and leaves the rest flat. With w = 4, attempt 5 covers the
                        // first row and two pixels of the second. Noise compresses badly, which
                        // nudges the PNG size upwards in small steps.
                        const bool noisy = (x + y * w) <= attempt;
                        const float v = noisy ? static_cast<float>((seed >> 24) & 0xff) / 255.0f : 0.5f;
                        t->SetPixel(x, y, engine::Color(v, 1.0f - v, 0.25f, 1.0f));
                    }
                if (t->EncodeToPNG().size() == bytes) return t;
            }
    // Null means that no candidate had the exact size; callers have to check for it before use.
    return nullptr;
}

// Fixture with a small served folder: one good 32 x 16 picture and one file that is no picture.
// Tests either go through the resource loader with Fetch or talk to the download manager directly,
// then compare the cache folder with the number of requests the server saw.
class ImageCache : public AssetFlowTest {
protected:
    void SetUp() override {
        AssetFlowTest::SetUp();
        fs::create_directories(served + "/img/banner");
        ASSERT_TRUE(engine::WriteFileAtomic(served + "/img/banner/a.png", NoisyPng(32, 16)));
        ASSERT_TRUE(engine::WriteFileAtomic(served + "/img/bad.png", "this is not a picture"));
        StartServer(served);
        StartEngine();
        // Has to follow StartServer, because the address root is built from the server's base
        // address.
        SetTitleInit();
    }
    void SetTitleInit() {
        auto init = std::make_shared<TitleInitData>();
        // The root ends in a slash and picture addresses are relative to it: "banner/a.png" is
        // requested as /assets/img/banner/a.png.
        init->image_path_root = server->baseUrl() + "/assets/img/";
        DataManager::Instance()->SetData<TitleInitData>(init);
    }
    // Runs the picture routine of the resource loader to its end.
    std::pair<bool, std::shared_ptr<engine::Sprite>> Fetch(const std::string& url) {
        // Result and flag are shared with the callback instead of being captured by reference. If
        // the wait runs out, the routine may still be alive after this method has returned, and it
        // would then write to dead locals.
        auto result = std::make_shared<std::pair<bool, std::shared_ptr<engine::Sprite>>>(false, nullptr);
        auto done = std::make_shared<bool>(false);
        AssetLoader::Instance()->StartCoroutine(ResourcesLoader::Instance()->LoadImageByURL(
            url, [result, done](bool ok, std::shared_ptr<engine::Sprite> s) {
                *result = {ok, std::move(s)};
                *done = true;
            }));
        // EXPECT, not ASSERT, because a method that returns a value cannot use ASSERT. After a
        // time-out the caller gets false and null.
        EXPECT_TRUE(RunUntil([&] { return *done; }));
        return *result;
    }
    std::string CacheFile(const std::string& name) {
        return engine::Application::persistentDataPath() + "/img_down_loader/img/" + name;
    }
    // The request count is how the tests tell a cache hit from a download.
    size_t Fetches(const std::string& path) { return server->RequestsTo("/assets/img/" + path).size(); }
};

TEST_F(ImageCache, PngsUnder123BytesAreNotKept) {
    // The two sizes sit on either side of the limit: 122 is refused and 123 is kept.
    auto small = TextureWithPngSize(122);
    auto enough = TextureWithPngSize(123);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(enough, nullptr);
    auto a = ImageLocalCache::SaveImage(small, "img/small.png");
    EXPECT_FALSE(fs::exists(CacheFile("small.png")));
    // A refused picture is not handed back. The caller gets a transparent 1 x 1 texture in its
    // place, so the result is not null although nothing was stored.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 1);
    EXPECT_EQ(a->height(), 1);
    EXPECT_EQ(a->GetPixel(0, 0).a, 0.0f);
    auto b = ImageLocalCache::SaveImage(enough, "img/enough.png");
    // An accepted picture comes back as the very same texture object.
    EXPECT_EQ(b, enough);
    EXPECT_TRUE(fs::exists(CacheFile("enough.png")));
}

TEST_F(ImageCache, APictureIsFetchedOnceShownAndShownAgainWithoutTheServer) {
    engine::GameObject* go = engine::GameObject::Create("banner");
    auto* image = go->AddComponent<engine::Image>();
    bool ended = false;
    // The lambda captures nothing and takes its pointers as parameters. Parameters are copied into
    // the coroutine's frame, whereas captures would live in the temporary lambda, which is gone
    // after this statement while the routine is still suspended.
    AssetLoader::Instance()->StartCoroutine([](engine::Image* img, bool* end) -> engine::Routine {
        engine::Routine load = ResourcesLoader::Instance()->LoadImageByURL(img, "banner/a.png");
        co_await std::move(load);
        *end = true;
    }(image, &ended));
    // No frame has run yet, so the hiding happens as soon as the routine starts, before its first
    // wait.
    EXPECT_FALSE(go->activeSelf()) << "hidden until its picture is there";
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_TRUE(go->activeSelf());
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->textureWidth(), 32);
    EXPECT_EQ(image->sprite->pivot, engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(image->sprite->pixelsPerUnit, 100.0f);
    EXPECT_TRUE(fs::exists(CacheFile("banner_a.png")));
    EXPECT_EQ(Fetches("banner/a.png"), 1u);

    // Again: from the file.
    auto again = Fetch("banner/a.png");
    EXPECT_TRUE(again.first);
    EXPECT_EQ(Fetches("banner/a.png"), 1u);

    // With the server stopped, the cached file is the one possible source of the picture.
    server->Stop();
    auto offline = Fetch("banner/a.png");
    EXPECT_TRUE(offline.first);
    ASSERT_NE(offline.second, nullptr);
    EXPECT_EQ(offline.second->textureWidth(), 32);
}

TEST_F(ImageCache, TwoRequestsForOneFileDownloadOnce) {
    // Both requests are made before a frame runs, so the second is queued while the first is still
    // unfinished. They name the same file, and the second succeeds without a request of its own.
    auto first = ImageDownloader::Manager::Download("banner_a.png", "img", server->baseUrl() + "/assets/img/banner/a.png");
    auto second = ImageDownloader::Manager::Download("banner_a.png", "img", server->baseUrl() + "/assets/img/banner/a.png");
    ASSERT_TRUE(RunUntil([&] { return first->IsFinish && second->IsFinish; }));
    EXPECT_TRUE(first->IsSucceed);
    EXPECT_TRUE(second->IsSucceed);
    EXPECT_EQ(Fetches("banner/a.png"), 1u);
    // Gives the manager time to notice the empty queue and its destruction time to take effect.
    Frames(2);
    EXPECT_FALSE(ImageDownloader::Manager::instance) << "the manager goes once its queue is empty";
}

TEST_F(ImageCache, ADamagedCachedFileIsDeletedAndFetchedAgain) {
    ASSERT_TRUE(Fetch("banner/a.png").first);
    // Overwrites the good file in place, so the next fetch finds the name but cannot decode the
    // content.
    ASSERT_TRUE(engine::WriteFileAtomic(CacheFile("banner_a.png"), "garbage"));
    auto again = Fetch("banner/a.png");
    EXPECT_TRUE(again.first);
    // One request from the first fetch and one from the repair.
    EXPECT_EQ(Fetches("banner/a.png"), 2u);
    auto bytes = engine::ReadFile(CacheFile("banner_a.png"));
    ASSERT_TRUE(bytes);
    // A PNG starts with one non-text byte followed by the letters PNG, so this shows that a real
    // picture has replaced the garbage.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

TEST_F(ImageCache, UndecodableAndMissingPicturesAreFailures) {
    engine::LogCapture log;
    // The server delivers this file normally; the failure comes from decoding. Nothing may be
    // cached, or the bad bytes would be found again next time.
    auto bad = Fetch("bad.png");
    EXPECT_FALSE(bad.first);
    EXPECT_EQ(bad.second, nullptr);
    EXPECT_FALSE(fs::exists(CacheFile("bad.png")));
    EXPECT_TRUE(log.Contains("Miss Getting Image!"));

    // Asks the manager directly, because the handler's own fields are what is checked here.
    auto handler = ImageDownloader::Manager::Download("none.png", "img", server->baseUrl() + "/assets/img/none.png");
    ASSERT_TRUE(RunUntil([&] { return handler->IsFinish; }));
    EXPECT_FALSE(handler->IsSucceed);
    EXPECT_EQ(handler->ImageTexture, nullptr);
    EXPECT_TRUE(log.Contains("Download Error:"));

    // Names that would leave the cache folder are refused before anything is fetched.
    auto dotdot = Fetch("..");
    EXPECT_FALSE(dotdot.first);
    // The address root lives in this record, so without it even a picture the server has cannot be
    // requested.
    DataManager::Instance()->DeleteData<TitleInitData>();
    EXPECT_FALSE(Fetch("banner/a.png").first);
    EXPECT_TRUE(log.Contains("No TitleInit Data!"));
}

// A server that takes the connection and never answers: its picture gives up after the
// time-out and the next picture in the queue still comes.
TEST_F(ImageCache, ASilentServerHoldsBackNoLaterPicture) {
    // The address below is zeroed, so the port is 0 and the system picks a free one; getsockname
    // then reads it back for the address text.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Nobody calls accept. The system completes connections from the backlog by itself, so the
    // client connects and then waits for an answer that never comes.
    ASSERT_EQ(::listen(silent, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/img/a.png";

    // The time-out is static and would leak into later tests. It is put back before the first
    // ASSERT after the wait, since a failing ASSERT leaves the test at once; that is why the
    // outcome is kept in "finished".
    const int saved = ImageDownloader::Manager::DownloadTimeOut;
    ImageDownloader::Manager::DownloadTimeOut = 1;
    auto stuck = ImageDownloader::Manager::Download("stuck.png", "img", silentUrl);
    auto next = ImageDownloader::Manager::Download("next.png", "img", server->baseUrl() + "/assets/img/banner/a.png");
    // The limit of 10 leaves room for the time-out of 1 and the real download after it.
    const bool finished = RunUntil([&] { return next->IsFinish; }, 10);
    ImageDownloader::Manager::DownloadTimeOut = saved;
    ::close(silent);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(stuck->IsFinish);
    EXPECT_FALSE(stuck->IsSucceed);
    EXPECT_TRUE(next->IsSucceed);
}

TEST_F(ImageCache, QueuedRequestsOfAGoneManagerNeverFinish) {
    auto first = ImageDownloader::Manager::Download("a1.png", "img", server->baseUrl() + "/assets/img/banner/a.png");
    auto waiting = ImageDownloader::Manager::Download("a2.png", "img", server->baseUrl() + "/assets/img/banner/a.png");
    ASSERT_TRUE(ImageDownloader::Manager::thisObject);
    // Destroys the manager's object while the first request is under way and the second is
    // waiting.
    engine::Object::Destroy(ImageDownloader::Manager::thisObject.get());
    Frames(5);
    EXPECT_FALSE(ImageDownloader::Manager::instance);
    // The handler outlives the manager, but nobody will set its flag any more. Code that waits on
    // IsFinish alone would wait forever here.
    EXPECT_FALSE(waiting->IsFinish);
    EXPECT_EQ(waiting->FileName, "");
    (void)first;
}

TEST_F(ImageCache, DeletingFolders) {
    ASSERT_TRUE(Fetch("banner/a.png").first);
    // A folder name that does not exist leaves the other folders alone.
    ImageLocalCache::DeleteDataFolder("nothing-here");
    EXPECT_TRUE(fs::exists(CacheFile("banner_a.png")));
    // The old place is directly under the data folder, not under "img_down_loader".
    const std::string old = engine::Application::persistentDataPath() + "/img";
    fs::create_directories(old);
    ImageLocalCache::OldDeleteDataFolder("img");
    EXPECT_FALSE(fs::exists(old));
    ImageLocalCache::OldDeleteDataFolder("");
    EXPECT_TRUE(fs::exists(engine::Application::persistentDataPath())) << "never the whole data folder";
    // Here an empty name means the whole cache root, unlike the old variant above, where it
    // removes nothing.
    ImageLocalCache::DeleteDataFolder("");
    EXPECT_FALSE(fs::exists(ImageLocalCache::RootPath()));
}

}  // namespace
