/*
 * Hands the news window a shared picture, which stays alive at least while this parameter holds
 * it.
 */
#pragma once
// UserNewsWindow: the news picture.
#include "engine/render/Sprite.h"
#include <memory>
#include "game/framework/ui/WindowParameter.h"

class ToUserNewsWindowPara : public WindowParameter {
public:
    explicit ToUserNewsWindowPara(std::shared_ptr<engine::Sprite> pict) : PictNews(std::move(pict)) {}
    std::shared_ptr<engine::Sprite> PictNews;
};
