#pragma once
// One remaining-mission row of the pause and failed windows: the target's icon and how far
// the play has come, "done/total".
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine
class MissionTargetItem;

class LeftTargetItem : public engine::Behaviour {
public:
    static constexpr const char* TEXT_SCORE = "{0}/{1}";

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Score;

    void Setup(const MissionTargetItem* target);
    // The text a row shows, "value/total".
    static std::string RowText(const MissionTargetItem* target);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("Icon", Icon);
        v("Score", Score);
    }
};
