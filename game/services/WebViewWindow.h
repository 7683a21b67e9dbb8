#pragma once
// A page of the game's web site inside a window: a title bar, the web view laid over the
// window's frame, and close, back and reload buttons. Every load carries the configured
// Basic credential as an "Authorization" header (never in the address, never logged).
// For the local and the test server types the pages are built in (resources
// "WebPages/<page>") and their text shows in a scrolling view under the address; any
// other page shows a short notice, never its address (which carries the player's id).
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"
#include "platform/webview/WebView.h"

#include <memory>
#include <optional>
#include <string>

class WebViewWindow : public WindowBase {
public:
    static constexpr const char* OPEN_MAILER = "mailto:{0}?subject={1}&body={2}";
    // Shown in place of a page this web view cannot draw.
    static constexpr const char* TEXT_NO_PAGE = "このページは ここでは表示できません";
    enum class TypeWebViewCallback : int { none = -1, mailto = 0, browser_link = 1 };

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtAddress;  // what the stand-in web view shows
    engine::Ref<engine::Text> txtPage;     // the page's text, when there is a local page
    engine::Ref<engine::ScrollRect> scrollPage;
    engine::Ref<engine::Image> m_WebViewFrame;
    engine::Vector2 WindowCenter{0, 0};
    engine::Vector2 WindowScale{1, 1};
    float m_BaseScreenWidth = 750;
    float m_BaseScreenHeight = 1334;
    float m_ScreenAspect = 1;
    engine::Vector4 Margin{0, 0, 0, 0};
    std::string m_Url;

    platform::WebView* WebView() const { return m_WebView.get(); }

    void OnClick_Close();
    void OnClick_Back();
    void OnClick_ReLoad();
    // A page message: "mailto#address#subject#body" or "browser_link#address".
    void OnPageMessage(const std::string& msg);
    // The built-in page of an address on the current server type's web base (its path
    // after "/v12/", the query left off); nothing on the staging and production types,
    // for other addresses and for pages we do not have.
    static std::optional<std::string> LocalPage(const std::string& url);

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnClickBackButton() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtTitle", txtTitle);
        v("txtAddress", txtAddress);
        v("txtPage", txtPage);
        v("scrollPage", scrollPage);
        v("m_WebViewFrame", m_WebViewFrame);
        v("WindowCenter", WindowCenter);
        v("WindowScale", WindowScale);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &WebViewWindow::OnClick_Close);
        m("OnClick_Back", &WebViewWindow::OnClick_Back);
        m("OnClick_ReLoad", &WebViewWindow::OnClick_ReLoad);
    }

private:
    void Layout();
    void ShowPage();
    void OnPageLoaded(const std::string& url);

    engine::TextAnchor pageAlignment_ = engine::TextAnchor::UpperLeft;  // the template's, for pages
    std::unique_ptr<platform::WebView> m_WebView = std::make_unique<platform::WebView>();
};
