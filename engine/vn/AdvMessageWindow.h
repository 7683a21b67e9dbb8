#pragma once
// The message box of a story: the speaker's name, the message revealed a character at a
// time, and a blinking mark once the page is whole. Lives on the interface object "UI";
// its parts are the children "MessageTexts" (the box) with "NameText" and "MessageText".
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::vn {

class AdvMessageWindow : public Behaviour {
public:
    Ref<RectTransform> messageTexts;
    Ref<Text> messageText;
    Ref<GameObject> nameRoot;  // hidden when nobody speaks
    Ref<Text> nameText;
    Ref<GameObject> nextIcon;

    void Awake() override;
    void Update() override;

    // Starts a page: the name (empty hides the name plate) and the whole page text.
    void ShowPage(const std::string& speaker, const std::string& page);
    // Reveals that many more characters (tags count as none).
    void Reveal(float characters);
    void RevealAll();
    bool IsRevealed() const { return revealed_ >= static_cast<float>(length_); }
    void Clear();
    void SetVisible(bool visible);

    const std::string& PageText() const { return page_; }
    const std::string& Speaker() const { return speaker_; }
    // The part of the page shown now.
    std::string ShownText() const;
    // Characters of the page (code points outside tags).
    static int CountCharacters(const std::string& text);
    // The first n characters of text, with any tag met on the way kept whole.
    static std::string PrefixCharacters(const std::string& text, int n);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("messageTexts", messageTexts);
        v("messageText", messageText);
        v("nameRoot", nameRoot);
        v("nameText", nameText);
        v("nextIcon", nextIcon);
    }

private:
    void Refresh();
    std::string speaker_;
    std::string page_;
    int length_ = 0;
    float revealed_ = 0;
    int shown_ = -1;
    float blink_ = 0;
};

}  // namespace engine::vn
