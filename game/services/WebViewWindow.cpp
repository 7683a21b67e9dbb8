/*
 * Shows one web page over a window's frame. OnOpenBeforeAni takes over heading and address and has
 * Layout work out the margins; the web view is started only once the opening animation has ended,
 * in ShowPage. The view then takes built-in pages from LocalPage, reports finished loads to
 * OnPageLoaded, which fills the text fields, and passes page messages to OnPageMessage, which
 * hands links to the system. m_Url follows the last loaded address, so a reload repeats the page
 * the player has reached.
 */
#include "game/services/WebViewWindow.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/PercentEncoding.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/services/ToWebViewWindowPara.h"

#include <cmath>
#include <vector>

LUMORA_REGISTER(WebViewWindow);

namespace {

// Empty pieces are kept: "a##b" gives "a", "", "b". The result holds at least one piece even for
// an empty string, so OnPageMessage may read parts[0] unchecked.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// An address as it may be logged or shown: without its query and fragment, which carry
// the player's id.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// Characters a URI may hold stay; everything else is percent-encoded.
std::string EscapeUriString(const std::string& s) {
    // '%' is in the list so that an address already encoded is not encoded twice: "%20" stays,
    // while a plain space becomes "%20".
    static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%";
    std::string out;
    // The byte must be unsigned: isalnum is undefined for negative values, and %02X has to give
    // two digits to fit buf with the '%' and the closing zero.
    for (unsigned char c : s) {
        if (std::isalnum(c) || allowed.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

void WebViewWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    if (auto para = std::dynamic_pointer_cast<ToWebViewWindowPara>(p)) {
        if (txtTitle) txtTitle->text = para->Title;
        m_Url = para->Url;
        engine::Log::Info("WebViewWindow url : " + WithoutQuery(m_Url));
    }
    if (txtAddress) txtAddress->text.clear();
    if (txtPage) {
        txtPage->text.clear();
        // Saved before OnPageLoaded can centre the text for the notice; later pages get this
        // alignment back.
        pageAlignment_ = txtPage->alignment;
    }
    Layout();
    // Hidden only after Layout has measured its height.
    if (m_WebViewFrame) m_WebViewFrame->gameObject()->SetActive(false);
    WindowBase::OnOpenBeforeAni(p);
}

// m_ScreenAspect is design units per pixel. On a 1500x2668 screen matched by width it is 750 /
// 1500 = 0.5, so a frame 1000 units high covers 2000 pixels. Half of the remaining 668 is 334;
// with WindowCenter.y at 20 the margins are y = 314 and w = 354. Without a frame the height counts
// as 0 and the two margins use up the whole screen.
void WebViewWindow::Layout() {
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    BaseUIManager* ui = Manager() ? Manager() : BaseUIManager::Instance();
    m_ScreenAspect = (ui && ui->IsMacthWidth()) ? m_BaseScreenWidth / sw : m_BaseScreenHeight / sh;
    float frameHeight = 0;
    if (m_WebViewFrame)
        if (auto* rt = m_WebViewFrame->rectTransform()) frameHeight = rt->rect().height / m_ScreenAspect;
    const float half = std::trunc(sh - frameHeight) * 0.5f;
    Margin = engine::Vector4(0, half - WindowCenter.y, 0, half + WindowCenter.y);
}

void WebViewWindow::OnOpenAniEnd() {
    ShowPage();
    WindowBase::OnOpenAniEnd();
}

void WebViewWindow::ShowPage() {
    if (!m_WebView) return;
    if (m_Url.empty()) {
        m_WebView->SetVisibility(false);
        return;
    }
    // Both callbacks test this reference first, so an answer that finds the window gone does
    // nothing.
    engine::Ref<WebViewWindow> self(this);
    m_WebView->Init([self](const std::string& msg) { if (self) self->OnPageMessage(msg); },
                    [self](const std::string& url) {
                        if (self) self->OnPageLoaded(url);
                    });
    // Page source, margins and header are set before LoadURL so that the first load already has
    // them.
    m_WebView->SetPageSource(&WebViewWindow::LocalPage);
    m_WebView->SetMargins(static_cast<int>(Margin.x), static_cast<int>(Margin.y), static_cast<int>(Margin.z),
                          static_cast<int>(Margin.w));
    // The test servers' pages sit behind a Basic credential from the user's settings.
    const std::string credential = engine::Settings::GetString("webView.basicCredential");
    if (!credential.empty()) m_WebView->AddCustomHeader("Authorization", "Basic " + credential);
    m_WebView->LoadURL(m_Url);
    m_WebView->SetVisibility(true);
}

void WebViewWindow::OnPageLoaded(const std::string& url) {
    if (url.empty()) return;
    engine::Log::Info("WebView loaded : " + WithoutQuery(url));
    m_Url = url;
    // This web view draws only the pages we carry. For any other page it says so in
    // plain words instead of showing a bare address.
    const bool hasPage = m_WebView && m_WebView->hasPage();
    if (txtAddress) txtAddress->text = hasPage ? WithoutQuery(url) : std::string();
    if (txtPage) {
        txtPage->text = hasPage ? m_WebView->pageText() : "\n\n" + engine::text::Localization::Get(TEXT_NO_PAGE);
        txtPage->alignment = hasPage ? pageAlignment_ : engine::TextAnchor::UpperCenter;
    }
    if (engine::ScrollRect* scroll = scrollPage.get()) {
        // From the top: the content hangs from the view's top edge.
        scroll->StopMovement();
        // Only the vertical position is reset; the horizontal one is kept.
        if (engine::RectTransform* content = scroll->content.get())
            content->SetAnchoredPosition(engine::Vector2(content->anchoredPosition().x, 0));
    }
}

// Turns an address into a resource name: base + "news/?id=5" is cut to "news/?id=5", then "news/",
// then "news", and loads "WebPages/news".
std::optional<std::string> WebViewWindow::LocalPage(const std::string& url) {
    const ServerType type = GlobalSettings::CurrentServerType();
    if (type == ServerType::StagingServer || type == ServerType::HonbanServer) return std::nullopt;
    // The closing slash belongs to the prefix, so version 12 does not match an address under
    // "/v120/".
    const std::string base = GlobalSettings::WebBase(type) + "/v" + std::to_string(GlobalSettings::WEB_VERSION) + "/";
    if (url.rfind(base, 0) != 0) return std::nullopt;
    std::string page = url.substr(base.size());
    // The query goes before the slashes are trimmed; in "news/?id=5" the slash is not yet at the
    // end.
    page = page.substr(0, page.find_first_of("?#"));
    while (!page.empty() && page.back() == '/') page.pop_back();
    // The address comes from settings and server data: a key, never a way out of the folder.
    if (page.empty() || !engine::Resources::IsSafeAssetName(page, true, "WebViewWindow")) return std::nullopt;
    const std::string path = "WebPages/" + page;
    if (!engine::Resources::FindFile(path, engine::TextAsset::Extensions())) return std::nullopt;
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

// A message with too few pieces for its kind falls through to the log lines. Subject and body are
// percent-encoded so that an '&' in them cannot start another mail field.
void WebViewWindow::OnPageMessage(const std::string& msg) {
    engine::Log::Info("WebView message : " + msg);
    std::vector<std::string> parts = Split(msg, '#');
    if (parts[0] == "mailto" && parts.size() >= 4) {
        engine::Application::OpenURL("mailto:" + parts[1] + "?subject=" + engine::crypto::PercentEncode(parts[2]) +
                                     "&body=" + engine::crypto::PercentEncode(parts[3]));
        return;
    }
    if (parts[0] == "browser_link" && parts.size() >= 2) {
        engine::Application::OpenURL(EscapeUriString(parts[1]));
        return;
    }
    engine::Log::Info("msg is miss!");
    engine::Log::Info("count: " + std::to_string(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) engine::Log::Info(std::to_string(i) + ": " + parts[i]);
}

void WebViewWindow::OnClick_Close() {
    // Hidden before the window closes, so the page does not stay on top of it.
    if (m_WebView) m_WebView->SetVisibility(false);
    CloseWindow();
}

void WebViewWindow::OnClickBackButton() {
    WindowBase::OnClickBackButton();
    OnClick_Close();
}

void WebViewWindow::OnClick_Back() {
    if (m_WebView && m_WebView->CanGoBack()) m_WebView->GoBack();
}

void WebViewWindow::OnClick_ReLoad() {
    if (!m_WebView) return;
    m_WebView->LoadURL(m_Url);
    m_WebView->SetVisibility(true);
}
