/*
 * Holds what file kinds share: cutting the extension and reporting a load's result.
 */
#include "engine/vn/AdvFile.h"

namespace engine::vn {

// "a/b.png" gives "a/b", while "a.b/c" stays whole because its dot belongs to a folder.
std::string AdvFile::PathWithoutExtension() const {
    size_t slash = fileName_.rfind('/');
    size_t dot = fileName_.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName_;
    return fileName_.substr(0, dot);
}

void AdvFile::Finish(bool ok, const std::function<void()>& onComplete, const std::function<void()>& onFailed) {
    isLoadEnd = ok;
    isLoadError = !ok;
    if (ok) {
        if (onComplete) onComplete();
    } else if (onFailed) {
        onFailed();
    }
}

}  // namespace engine::vn
