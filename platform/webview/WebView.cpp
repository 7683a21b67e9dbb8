/*
 * Keeps a history of addresses and shows the local page for the newest one. LoadURL, Reload and
 * GoBack all go through Show, which fetches the HTML, stores its text and calls the loaded handler
 * before returning. Set the page source and the handlers before the first load, or that load finds
 * no page and tells nobody.
 */
#include "platform/webview/WebView.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/webview/HtmlText.h"

namespace platform {

void WebView::Init(MessageHandler onMessage, LoadedHandler onLoaded) {
    onMessage_ = std::move(onMessage);
    onLoaded_ = std::move(onLoaded);
    initialized_ = true;
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    margins_ = engine::Vector4(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                       static_cast<float>(bottom));
}

void WebView::AddCustomHeader(const std::string& name, const std::string& value) { headers_[name] = value; }

void WebView::Show(const std::string& url) {
    std::optional<std::string> html = source_ ? source_(url) : std::nullopt;
    hasPage_ = html.has_value();
    pageText_ = html ? HtmlText::ToPlainText(*html) : std::string();
    if (onLoaded_) onLoaded_(url);
}

void WebView::LoadURL(const std::string& url) {
    if (url.empty()) return;
    history_.push_back(url);
    ++loads_;
    Show(url);
}

void WebView::Reload() {
    if (history_.empty()) return;
    // Reload counts as a load but adds no history entry; GoBack does not count.
    ++loads_;
    Show(history_.back());
}

void WebView::GoBack() {
    if (!CanGoBack()) return;
    history_.pop_back();
    Show(history_.back());
}

void WebView::SendMessageFromPage(const std::string& message) {
    if (onMessage_) onMessage_(message);
}

void WebView::OpenInBrowser() const {
    if (!url().empty()) engine::Application::OpenURL(url());
}

}  // namespace platform
