#pragma once
// Stand-in for the embedded web view: no browser engine and no network, only what the
// game asks of one (start, margins, custom headers, load, show, history, page messages).
// A page comes from the page source its owner sets (local files, for the servers we run
// ourselves) and is shown as its text without tags; an address without a local page
// shows only the address, and OpenInBrowser hands it to the desktop's browser. Header
// values are kept for the request but never logged.
#include "engine/math/Math.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class WebView {
public:
    using MessageHandler = std::function<void(const std::string& message)>;
    using LoadedHandler = std::function<void(const std::string& url)>;
    // The HTML of an address, or nothing when there is no local page for it.
    using PageSource = std::function<std::optional<std::string>(const std::string& url)>;

    void Init(MessageHandler onMessage, LoadedHandler onLoaded);
    bool initialized() const { return initialized_; }
    void SetMargins(int left, int top, int right, int bottom);
    engine::Vector4 margins() const { return margins_; }
    void SetPageSource(PageSource source) { source_ = std::move(source); }
    void AddCustomHeader(const std::string& name, const std::string& value);
    bool HasCustomHeader(const std::string& name) const { return headers_.count(name) > 0; }
    // Loads at once (no network): the page-loaded handler hears of it.
    void LoadURL(const std::string& url);
    void Reload();
    bool CanGoBack() const { return history_.size() > 1; }
    void GoBack();
    void SetVisibility(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }
    const std::string& url() const { return history_.empty() ? empty_ : history_.back(); }
    int loadCount() const { return loads_; }
    // The page on show: whether it was found, and its readable text (empty when not).
    bool hasPage() const { return hasPage_; }
    const std::string& pageText() const { return pageText_; }
    // What a page would send to the game ("mailto#a@b#subject#body").
    void SendMessageFromPage(const std::string& message);
    void OpenInBrowser() const;

private:
    void Show(const std::string& url);

    MessageHandler onMessage_;
    PageSource source_;
    std::string pageText_;
    bool hasPage_ = false;
    LoadedHandler onLoaded_;
    std::map<std::string, std::string> headers_;
    std::vector<std::string> history_;
    std::string empty_;
    engine::Vector4 margins_{0, 0, 0, 0};
    bool initialized_ = false;
    bool visible_ = false;
    int loads_ = 0;
};

}  // namespace platform
