// Pictures from outside: only PNG and JPEG reach a decoder, told by their signature, and
// only up to the size limit read from the header. The hostile files are the picture
// fuzz target's corpus.
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace engine;

namespace {

std::string Corpus(const std::string& name) {
    std::ifstream in(std::string(LUMORA_TEST_SOURCE_DIR) + "/fuzz/corpus/picture/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TextureDecodeTest, PngAndJpegDecodeWhateverTheirName) {
    struct Case {
        const char* file;
        const char* ext;
        int w, h;
    } cases[] = {{"small.png", ".png", 4, 3}, {"small.jpg", ".jpg", 8, 6}, {"small.png", ".jpg", 4, 3}, {"small.jpg", "", 8, 6}};
    for (const auto& c : cases) {
        auto t = Texture::FromBytes("pic", Corpus(c.file), c.ext, c.file);
        ASSERT_NE(t, nullptr) << c.file << c.ext;
        EXPECT_EQ(t->width(), c.w) << c.file;
        EXPECT_EQ(t->height(), c.h) << c.file;
        EXPECT_EQ(t->surface()->format->format, SDL_PIXELFORMAT_RGBA32);
    }
    // The PNG's pixels are its own: first pixel (0, 0, 90, 255), as written.
    auto png = Texture::FromBytes("pic", Corpus("small.png"), ".png", "small.png");
    EXPECT_EQ(png->GetPixelRGBA(0, 0), 0x00005AFFu);
    EXPECT_EQ(png->GetPixelRGBA(1, 2), 0x28785AFFu);
}

TEST(TextureDecodeTest, OtherFormatsAndOversizedPicturesAreRefusedWithTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"refuse-png-16384x32800.png", "PNG of 16384x32800 pixels is larger than 4096 on a side"},
        {"refuse-jpg-60000x60000.jpg", "JPG of 60000x60000 pixels is larger than 4096 on a side"},
        {"refuse-png-zero-width.png", "PNG of 0x4 pixels"},
        {"refuse-xcf-header.xcf", "not a PNG or JPEG picture"},
        {"refuse-svg.svg", "not a PNG or JPEG picture"},
        {"refuse-bmp.bmp", "not a PNG or JPEG picture"},
        {"refuse-empty.png", "not a PNG or JPEG picture"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Texture::FromBytes("pic", Corpus(c.file), ".png", c.file), nullptr) << c.file;
        EXPECT_TRUE(log.Contains(std::string("cannot decode ") + c.file + ": " + c.reason)) << log.Text();
    }
}

TEST(TextureDecodeTest, HeadersAreReadWithoutDecoding) {
    std::string png = Corpus("small.png");
    Texture::ImageHeader h;
    std::string why;
    ASSERT_TRUE(Texture::ReadImageHeader(png, h, &why)) << why;
    EXPECT_STREQ(h.format, "PNG");
    // Cut anywhere inside the header, the picture tells nothing.
    for (size_t n : {0u, 7u, 8u, 15u, 23u}) EXPECT_FALSE(Texture::ReadImageHeader(png.substr(0, n), h, &why)) << n;
    // A JPEG whose segments run past the end, or that starts its scan before any frame.
    const std::string jpeg = Corpus("small.jpg");
    EXPECT_FALSE(Texture::ReadImageHeader(jpeg.substr(0, 30), h, &why));
    EXPECT_EQ(why, "JPEG without a frame header");
    EXPECT_FALSE(Texture::ReadImageHeader(std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), h, &why));
    // A body that does not match its header is caught by the decoder, not trusted.
    std::string broken = png;
    broken.replace(broken.size() - 20, 8, "garbage!");
    LogCapture log;
    EXPECT_EQ(Texture::DecodeImage(broken, "broken.png"), nullptr);
    EXPECT_TRUE(log.Contains("cannot decode broken.png")) << log.Text();
}

}  // namespace
