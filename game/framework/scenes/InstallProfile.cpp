/*
 * Steps through the card's entries: ShowProfile displays the entry at index and then moves index
 * on, so the start, a tap and the animation's end all share one path.
 */
#include "game/framework/scenes/InstallProfile.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/text/Replace.h"

LUMORA_REGISTER(InstallProfile);

void InstallProfile::Start() {
    if (datas.empty()) return;
    _Animator = gameObject()->GetComponent<engine::Animator>();
    ShowProfile();
}

void InstallProfile::OnMouseDown() { ShowProfile(); }

void InstallProfile::OnAniEnd() { ShowProfile(); }

void InstallProfile::ShowProfile() {
    // With no entries there is nothing to show (and nothing to wrap round).
    if (datas.empty()) return;
    // index is a public field, so a value outside the list falls back to the first entry before it
    // is used.
    if (index < 0 || index >= static_cast<int>(datas.size())) index = 0;
    if (_Animator) _Animator->Play("InstallCat_Animation", 0, 0);
    const Data& d = datas[static_cast<size_t>(index)];
    using engine::text::Localization;
    if (tmName) tmName->text = Localization::Get(d.Name);
    // The backslash and n become a real line break before the lookup, so the converted text is the
    // localization key.
    if (tmText) tmText->text = Localization::Get(engine::text::ReplaceAll(d.Text, "\\n", "\n"));
    if (catSR) catSR->sprite = d.CatSprite;
    index += 1;
    // With three entries index runs 0, 1, 2 and then 0 again.
    if (index >= static_cast<int>(datas.size())) index = 0;
}
