#pragma once
// Stand-in for the embedded web view: no browser engine, only what the game asks of one
// (start, margins, custom headers, load, show, history, page messages). The window that
// owns it shows the address it holds; OpenInBrowser hands it to the desktop's browser.
// Header values are kept for the request but never logged.
#include "engine/math/Math.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class WebView {
public:
    using MessageHandler = std::function<void(const std::string& message)>;
    using LoadedHandler = std::function<void(const std::string& url)>;

    void Init(MessageHandler onMessage, LoadedHandler onLoaded);
    bool initialized() const { return initialized_; }
    void SetMargins(int left, int top, int right, int bottom);
    engine::Vector4 margins() const { return margins_; }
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
    // What a page would send to the game ("mailto#a@b#subject#body").
    void SendMessageFromPage(const std::string& message);
    void OpenInBrowser() const;

private:
    MessageHandler onMessage_;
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
