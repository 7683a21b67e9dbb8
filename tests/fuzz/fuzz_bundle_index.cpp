// The index inside a bundle ("index.json"): the input is the index of an otherwise sound
// archive that also holds two small assets, so the fuzzer works on the index itself.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "FuzzSupport.h"

#include <zip.h>

#include <cstdio>

namespace {

// Builds a zip in memory around the given index and returns its bytes. The result is empty if the
// memory source can't be created, so the loader must cope with empty input as well.
std::string Archive(std::string_view index) {
    std::string out;
    zip_error_t err;
    zip_error_init(&err);
    // A null buffer of length 0 is a valid start: libzip grows the source as the archive is
    // written to it.
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) return out;
    // The opened archive takes over one reference to src and drops it on close. This extra one
    // keeps the written bytes readable afterwards, until zip_source_free below.
    zip_source_keep(src);
    if (zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err)) {
        static const char kText[] = "hello";
        static const char kPrefab[] = R"({"name":"A","components":[{"type":"RectTransform"}]})";
        auto add = [&](const char* name, const void* bytes, size_t n) {
            // The last argument 0 leaves the bytes with the caller, uncopied, so they must outlive
            // zip_close, which is when they are read. A successful zip_file_add takes over s,
            // hence the free on failure alone.
            zip_source_t* s = zip_source_buffer(z, bytes, n, 0);
            if (s && zip_file_add(z, name, s, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(s);
        };
        add("index.json", index.data(), index.size());
        // The minus 1 leaves out the terminating zero, so "hello" is stored as 5 bytes.
        add("assets/a.txt", kText, sizeof kText - 1);
        add("assets/ui/a.prefab", kPrefab, sizeof kPrefab - 1);
        // A failed zip_close leaves the archive open, so it has to be discarded to release it.
        if (zip_close(z) != 0) zip_discard(z);
    }
    if (zip_source_open(src) == 0) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_source_read(src, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        zip_source_close(src);
    }
    zip_source_free(src);
    zip_error_fini(&err);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    auto bundle = engine::AssetBundle::LoadFromMemory(Archive(fuzz::Bytes(data, size)), "fuzz-index.bundle");
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        (void)bundle->Contains(name);
        (void)bundle->LoadRawAsset(name);
    }
    (void)bundle->LoadAllAssets<engine::TextAsset>();
    bundle->Unload(true);
    return 0;
}
