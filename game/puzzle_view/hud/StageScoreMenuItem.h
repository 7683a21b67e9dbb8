#pragma once
// One score row of the publisher event's result page: a label and a score.
#include "engine/ui/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Text;
}

class StageScoreMenuItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> myLbl_FieldName;
    engine::Ref<engine::Text> myLbl_Score;

    void SetUp(const std::string& fName, int score);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("myLbl_FieldName", myLbl_FieldName);
        v("myLbl_Score", myLbl_Score);
    }
};
