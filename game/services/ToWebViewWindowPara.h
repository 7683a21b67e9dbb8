#pragma once
// The arguments of WebViewWindow: its heading and the page to load.
#include "game/framework/ui/WindowParameter.h"

#include <string>

class ToWebViewWindowPara : public WindowParameter {
public:
    ToWebViewWindowPara(std::string title, std::string url) : Title(std::move(title)), Url(std::move(url)) {}
    std::string Title;
    std::string Url;
};
