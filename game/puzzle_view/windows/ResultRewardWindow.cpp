/*
 * Shows a group for each reward kind whose amount isn't zero and spreads the shown groups evenly
 * around the centre. OnOpenBeforeAni fills and places them from the result parameter; a press or
 * autoplay then closes the page, and OnCloseAniEnd passes the same parameter on to the bond page.
 */
#include "game/puzzle_view/windows/ResultRewardWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/params/ToResultWindowPara.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"

LUMORA_REGISTER(ResultRewardWindow);

using namespace puzzle_windows;

std::vector<int> ResultRewardWindow::Positions(int shown) {
    // All four kinds at once get a row of their own, spaced like the others.
    static const std::vector<int> rows[] = {{0}, {-120, 120}, {-170, 0, 170}, {-240, -80, 80, 240}};
    // Rows are stored by count minus one; a count outside 1 to 4 gives an empty list, and the
    // caller then moves nothing.
    if (shown < 1 || shown > 4) return {};
    return rows[shown - 1];
}

void ResultRewardWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    para = std::dynamic_pointer_cast<ToResultWindowPara>(p);
    struct Group {
        engine::Transform* obj;
        engine::Text* num;
        int value;
    };
    // The order here is the order on screen, left to right.
    const Group groups[] = {{objStar.get(), m_PresentStarNum.get(), para ? para->RewardStar : 0},
                            {objHeart.get(), m_PresentHeartNum.get(), para ? para->RewardHeart : 0},
                            {objCoin.get(), m_PresentCoinNum.get(), para ? para->RewardCoin : 0},
                            {objMedal.get(), m_PresentMedalNum.get(), para ? para->RewardMedal : 0}};
    std::vector<engine::Transform*> shown;
    for (const Group& g : groups) {
        // Each group is hidden first, so one without a reward doesn't keep the state its template
        // had.
        if (g.obj) g.obj->gameObject()->SetActive(false);
        if (g.value == 0 || !g.obj) continue;
        if (g.num) g.num->text = std::to_string(g.value);
        g.obj->gameObject()->SetActive(true);
        shown.push_back(g.obj);
    }
    // Places go by how many are shown, not by kind: with only stars and coins won, stars stand at
    // -120 and coins at 120.
    const std::vector<int> xs = Positions(static_cast<int>(shown.size()));
    for (size_t i = 0; i < shown.size() && i < xs.size(); ++i)
        shown[i]->SetLocalPosition(engine::Vector3(static_cast<float>(xs[i]), pos.y, 0));
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::SE_013, true);
}

void ResultRewardWindow::OnClick_Next() { CloseWindow(); }

void ResultRewardWindow::Update() {
    if (AutoplayWaited(autoplayTimer_, IsOpen() && !isInAni(), 1.0f)) OnClick_Next();
}

void ResultRewardWindow::OnCloseAniEnd() {
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing) return;
    // If the bond page can't be opened, the results end here with the scene change.
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
        if (ui->OpenIfPresent("ResultBondsWindow", para)) return;
    FadeAndChangeScene(true);
}
