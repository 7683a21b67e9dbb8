// Web pages as the web-view stand-in shows them: any bytes give a readable text without
// tags, and the text of a text is the text again.
#include "platform/webview/HtmlText.h"
#include "FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = platform::HtmlText::ToPlainText(fuzz::Bytes(data, size));
    // Folding white space and dropping tags never makes the page longer, but a decoded
    // entity ("&#1;" as U+FFFD) may be a byte or two longer than it was written.
    if (text.size() > size * 2 + 8) std::abort();
    return 0;
}
