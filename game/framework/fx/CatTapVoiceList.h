#pragma once
// The voice lists of tapped cats, read from the built-in text "TapVoiceList/TapCatVoiceList":
// {"maleCatVoicce":{"voiece":[...]},"femaleCatVoicce":{...},"childCatVoicce":{...}}.
#include "game/framework/fx/TapVoiceList.h"

#include <memory>
#include <string_view>

class CatTapVoiceList {
public:
    TapVoiceList maleCatVoicce;
    TapVoiceList femaleCatVoicce;
    TapVoiceList childCatVoicce;

    // Null when the text is not such an object.
    static std::shared_ptr<CatTapVoiceList> FromJson(std::string_view text);

    template <class V>
    void Fields(V& v) {
        v("maleCatVoicce", maleCatVoicce);
        v("femaleCatVoicce", femaleCatVoicce);
        v("childCatVoicce", childCatVoicce);
    }
};
