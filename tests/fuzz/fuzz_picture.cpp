// Pictures from the built-in folder, bundles, the image cache and downloads.
#include "engine/render/Texture.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto texture = engine::Texture::FromBytes("fuzz", std::string(fuzz::Bytes(data, size)), ".png", "fuzz.png");
    if (texture) (void)texture->GetPixelRGBA(texture->width() - 1, texture->height() - 1);
    return 0;
}
