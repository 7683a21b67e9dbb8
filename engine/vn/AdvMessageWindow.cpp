/*
 * Paces a page of text onto the screen. ShowPage stores the page and its length in characters,
 * Reveal and RevealAll move a fractional count towards that length, and Refresh writes the prefix
 * for the whole part of that count to the text component. Update reads the same count to decide
 * when the next icon may blink. Counting and cutting share one walk over the text, so both agree
 * on what a character is.
 */
#include "engine/vn/AdvMessageWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

LUMORA_REGISTER_AS(engine::vn::AdvMessageWindow, "AdvMessageWindow");

namespace engine::vn {

namespace {
// The high bits of a UTF-8 lead byte give the sequence length: 0xE3 >> 4 is 0xE, so three bytes.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte counts as one character
}

// Walks the text: calls visit(start, length, isTag) per character or tag.
template <class F>
void Walk(const std::string& text, F&& visit) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A '<' with no '>' after it falls through and counts as a plain character, so "a < b"
            // has five.
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                if (!visit(i, close - i + 1, true)) return;
                i = close + 1;
                continue;
            }
        }
        // The clamp keeps a sequence cut off by the end of the text from reaching past it.
        size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!visit(i, len, false)) return;
        i += len;
    }
}
}  // namespace

int AdvMessageWindow::CountCharacters(const std::string& text) {
    int n = 0;
    Walk(text, [&](size_t, size_t, bool tag) {
        if (!tag) ++n;
        return true;
    });
    return n;
}

std::string AdvMessageWindow::PrefixCharacters(const std::string& text, int n) {
    std::string out;
    int count = 0;
    Walk(text, [&](size_t start, size_t len, bool tag) {
        if (!tag) {
            // Stops at the character after the nth, not at the nth itself, so tags right behind
            // the nth still come out: "<b>ab</b>" gives "<b>a" for 1 and the whole string for 2.
            if (count >= n) return false;
            ++count;
        }
        out.append(text, start, len);
        return true;
    });
    return out;
}

void AdvMessageWindow::Awake() {
    Transform* t = transform();
    if (!messageTexts)
        if (Transform* m = t->Find("MessageTexts")) messageTexts = dynamic_cast<RectTransform*>(m);
    Transform* box = messageTexts ? messageTexts.get() : t;
    if (!messageText)
        if (Transform* m = box->Find("MessageText")) messageText = m->GetComponent<Text>();
    if (!nameRoot)
        if (Transform* m = box->Find("NameTexts")) nameRoot = m->gameObject();
    if (!nameText)
        if (Transform* m = box->Find("NameTexts/NameText")) nameText = m->GetComponent<Text>();
    if (!nextIcon)
        if (Transform* m = box->Find("NextIcon")) nextIcon = m->gameObject();
    Clear();
}

void AdvMessageWindow::Update() {
    if (!nextIcon) return;
    // An empty page counts as revealed at once (0 >= 0), so the length test is what keeps the icon
    // hidden for it.
    bool show = length_ > 0 && IsRevealed();
    if (show) {
        blink_ += Time::deltaTime();
        // A cycle lasts 0.8 seconds, the first 0.5 of it visible: at 1.0 the remainder is 0.2 and
        // the icon shows, at 1.4 it is 0.6 and the icon is hidden.
        show = std::fmod(blink_, 0.8f) < 0.5f;
    } else {
        blink_ = 0;
    }
    if (nextIcon->activeSelf() != show) nextIcon->SetActive(show);
}

void AdvMessageWindow::ShowPage(const std::string& speaker, const std::string& page) {
    speaker_ = speaker;
    page_ = page;
    length_ = CountCharacters(page);
    revealed_ = 0;
    // No count equals -1, so the Refresh below writes even at zero characters and replaces the
    // previous page's text.
    shown_ = -1;
    SetVisible(true);
    if (nameRoot) nameRoot->SetActive(!speaker.empty());
    if (nameText) nameText->text = speaker;
    Refresh();
}

void AdvMessageWindow::Reveal(float characters) {
    // Fractions carry over between calls: three steps of 0.4 from zero make 1.2, which shows one
    // character. Negative steps add nothing.
    revealed_ = std::min(static_cast<float>(length_), revealed_ + std::max(0.0f, characters));
    Refresh();
}

void AdvMessageWindow::RevealAll() {
    revealed_ = static_cast<float>(length_);
    Refresh();
}

void AdvMessageWindow::Clear() {
    speaker_.clear();
    page_.clear();
    length_ = 0;
    revealed_ = 0;
    shown_ = -1;
    if (messageText) messageText->text.clear();
    if (nameText) nameText->text.clear();
    if (nameRoot) nameRoot->SetActive(false);
    if (nextIcon) nextIcon->SetActive(false);
}

void AdvMessageWindow::SetVisible(bool visible) {
    if (messageTexts && messageTexts->gameObject()->activeSelf() != visible)
        messageTexts->gameObject()->SetActive(visible);
}

std::string AdvMessageWindow::ShownText() const {
    return PrefixCharacters(page_, static_cast<int>(std::floor(revealed_)));
}

void AdvMessageWindow::Refresh() {
    int n = static_cast<int>(std::floor(revealed_));
    // Skips rebuilding the prefix while the whole part stays the same, as from 3.2 to 3.7.
    if (n == shown_) return;
    shown_ = n;
    if (messageText) messageText->text = PrefixCharacters(page_, n);
}

}  // namespace engine::vn
