/*
 * Makes PNG bytes in memory for the bundles the tests write, as one flat colour or as seeded noise
 * that repeats for the same arguments.
 */
#include "AssetFlowSupport.h"

#include "engine/render/Texture.h"

namespace asset_test {

std::string Png(int r, int w, int h) {
    auto t = engine::Texture::Create(w, h, engine::Color(static_cast<float>(r) / 255.0f, 0.5f, 0.25f, 1.0f));
    return t ? t->EncodeToPNG() : std::string();
}

std::string NoisyPng(int w, int h, unsigned seed) {
    auto t = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned overflow wraps, so the sequence is well defined; red and green use its top
            // two bytes.
            seed = seed * 1664525u + 1013904223u;
            t->SetPixel(x, y, engine::Color(static_cast<float>((seed >> 24) & 0xff) / 255.0f,
                                            static_cast<float>((seed >> 16) & 0xff) / 255.0f, 0.5f, 1.0f));
        }
    return t->EncodeToPNG();
}

}  // namespace asset_test
