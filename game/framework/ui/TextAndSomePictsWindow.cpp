/*
 * Builds one icon per reward from a template, sets the row's position and scrolling by the number
 * of icons, and shows the buttons the parameter asks for. All of this happens before the base
 * class is told of the opening, so the row is complete when the animation starts. The click
 * handlers store the choice and start the close, and OnCloseAniEnd runs the OK callback before
 * handing over to the base class.
 */
#include "game/framework/ui/TextAndSomePictsWindow.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/ui/WindowIcons.h"

LUMORA_REGISTER(TextAndSomePictsWindow);

void TextAndSomePictsWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    auto para = std::dynamic_pointer_cast<ToTextAndSomePictsWindowPara>(p);
    const TextWindowType type = para ? para->Type : TextWindowType::ButtonOK;
    if (para) {
        if (txtTitle) txtTitle->text = para->Title;
        if (txtComent) txtComent->text = para->Comment;
        // The row is held Clamped for its first 0.04 seconds while its start position is set, then
        // becomes Elastic again. A failed build skips this step, but the callback and buttons
        // below are still set up.
        if (BuildIcons(para->Objs) && scroll) {
            scroll->movementType = engine::ScrollRect::MovementType::Clamped;
            scroll->SetVerticalNormalizedPosition(1);
            // The timer may fire after the window is gone, so it captures its own reference
            // instead of this and tests it before use.
            engine::Ref<engine::ScrollRect> s = scroll;
            if (AutoTimer* timer = AutoTimer::Instance())
                timer->AddDelay(0.04f, [s] {
                    if (s) s->movementType = engine::ScrollRect::MovementType::Elastic;
                });
        }
        m_OnOKCloseAniEnd = para->OnOKCloseAniEnd;
    }
    if (btnOK) btnOK->SetActive(type == TextWindowType::ButtonOK);
    if (btnYes) btnYes->SetActive(type == TextWindowType::ButtonYesAndNo);
    if (btnNo) btnNo->SetActive(type == TextWindowType::ButtonYesAndNo);
    WindowBase::OnOpenBeforeAni(p);
}

bool TextAndSomePictsWindow::BuildIcons(const std::vector<ObjData>& objs) {
    // Nothing to build with counts as success, so the caller still resets the scroll position.
    if (!content || !iconTemplate) return true;
    for (const ObjData& obj : objs) {
        engine::GameObject* icon = engine::Instantiate(iconTemplate.get(), content.get(), false);
        icon->transform()->SetLocalScale({1, 1, 1});
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = window_icons::LoadIconSprite(obj);
        icon->SetActive(true);
        engine::Vector3 pos = icon->transform()->localPosition();
        // Flattens the icon to depth 0 and keeps its x and y.
        icon->transform()->SetLocalPosition({pos.x, pos.y, 0});
        engine::Transform* value = icon->transform()->Find(NAME_ICON_VALUE);
        engine::Text* label = value ? value->gameObject()->GetComponent<engine::Text>() : nullptr;
        // The icon is already active at this point and stays; leaving here skips the remaining
        // icons and the positioning below.
        if (!label) {
            engine::Log::Error("Miss Getting Value Gameobjct!");
            return false;
        }
        // A single item shows no number; 5 gives "×5". The other branch activates the label
        // explicitly, because the template may have it switched off.
        if (obj.obj_value == 1) {
            label->gameObject()->SetActive(false);
        } else {
            label->gameObject()->SetActive(true);
            label->text = engine::text::Format(TEXT_VALUE, obj.obj_value);
        }
    }
    const size_t count = objs.size();
    // Short rows do not scroll and are shifted instead: with the default posContent one icon moves
    // by 150, two by 75 and three by 0, added to the current x. The size test covers a shorter
    // list set in the template.
    if (count < 4) {
        if (scroll) scroll->horizontal = false;
        if (count > 0 && count - 1 < posContent.size()) {
            engine::Vector2 at = content->anchoredPosition();
            content->SetAnchoredPosition({at.x + posContent[count - 1], at.y});
        }
    } else if (scroll) {
        scroll->horizontal = true;
    }
    return true;
}

void TextAndSomePictsWindow::OnClick_OK() {
    isSelectOK = true;
    CloseWindow();
}

void TextAndSomePictsWindow::OnClick_Close() {
    isSelectOK = false;
    CloseWindow();
}

void TextAndSomePictsWindow::OnCloseAniEnd() {
    // Ignores a call outside a running close, so the callback cannot fire for it.
    if (!IsOpen() || !IsInCloseAni()) return;
    if (isSelectOK && m_OnOKCloseAniEnd) {
        NoParameterDel ok = m_OnOKCloseAniEnd;
        ok();
    }
    WindowBase::OnCloseAniEnd();
}
