#include "game/puzzle_view/skills/PuzzleSkillAttach.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/RectTransform.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/effects/LastBounsCoinEffectCtrl.h"
#include "game/puzzle_view/effects/SpritePiece_StencilMask.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "game/puzzle_view/live2DPuzzleCatControl.h"
#include "game/puzzle_view/skills/ScoopController.h"
#include "game/puzzle_view/skills/SkillController.h"

LUMORA_REGISTER(PuzzleSkillAttach);

namespace {

void OnSceneLoaded(const std::string& name) {
    if (name != "Puzzle") return;
    engine::GameObject::Create("PuzzleSkillAttach")->AddComponent<PuzzleSkillAttach>();
}

engine::GameObject* Load(const char* path, engine::Transform* parent) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Error(std::string("PuzzleSkillAttach : no template '") + path + "'");
        return nullptr;
    }
    return engine::Instantiate(prefab, parent, false);
}

engine::Transform* FindUnder(engine::Transform* root, const std::string& name) {
    for (engine::Transform* t : root->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name == name) return t;
    return nullptr;
}

// The attachment whose hooks are installed.
const PuzzleSkillAttach* g_owner = nullptr;

void ClearHooks() {
    g_owner = nullptr;
    PuzzleCatAni::PlayHook = nullptr;
    PuzzleCatAni::CurrentHook = nullptr;
    PuzzlePanel::CoinBagFactory = nullptr;
}

// Registered while the program loads, so that every puzzle scene gets its skill parts.
const bool kInstalled = [] {
    PuzzleSkillAttach::Install();
    return true;
}();

}  // namespace

void PuzzleSkillAttach::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SceneManager::AddSceneLoaded(&OnSceneLoaded);
    // An engine reset drops scene listeners; the next run gets this one again. It also drops
    // the scene's objects without their destruction calls, so the hooks go here too.
    engine::Engine::AddResetHook([] {
        ClearHooks();
        engine::SceneManager::AddSceneLoaded(&OnSceneLoaded);
    });
}

void PuzzleSkillAttach::Awake() {
    g_owner = this;
    AttachCatDisplay();
    // The last bonus's coin bag is the one with the picture and the flying coins.
    PuzzlePanel::CoinBagFactory = [](PuzzlePanel*) -> std::shared_ptr<ILastBounsCoinBag> {
        return std::make_shared<LastBounsCoinEffectCtrl>();
    };
}

void PuzzleSkillAttach::OnDestroy() {
    // A later scene's attachment may have set them already.
    if (g_owner == this) ClearHooks();
}

void PuzzleSkillAttach::AttachCatDisplay() {
    if (!engine::FindObjectOfType<Live2DCharaManager>()) Load(CatDisplayPath, nullptr);
    Live2DCharaManager* display = engine::FindObjectOfType<Live2DCharaManager>();
    if (!display) return;
    // The character layer is seen only by the character camera, which draws into the
    // cat's render texture: the scene's main camera leaves it out (Puzzle.prefab).
    display->Init();
    // The board's requests for cat animations go to the display from now on.
    engine::Ref<Live2DCharaManager> ref(display);
    PuzzleCatAni::PlayHook = [ref](const std::string& ani, const std::string& cat, float blend) {
        if (Live2DCharaManager* d = ref.get()) d->PlayAni(ani, cat, blend);
    };
    PuzzleCatAni::CurrentHook = [ref]() -> std::string {
        Live2DCharaManager* d = ref.get();
        return d ? d->PlayingAniName() : std::string();
    };
    display->PlayAni(Live2DCharaManager::Ani_Cat_Idle, std::to_string(live2DPuzzleCatControl::CatID()), 0.1f);
}

void PuzzleSkillAttach::Update() {
    if (!hudDone_) hudDone_ = AttachHud();
    if (!maskDone_) maskDone_ = BuildMask();
    if (hudDone_ && maskDone_) SetEnabled(false);
}

bool PuzzleSkillAttach::AttachHud() {
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    PuzzlePanel* panel = main ? main->puzzlePanel.get() : nullptr;
    if (!panel) return false;  // the display has no data yet
    engine::Transform* root = main->transform();
    engine::Transform* content = FindUnder(root, "content");
    if (!content) content = root;
    engine::Transform* skill = FindUnder(root, "skillButton");
    if (!skill)
        if (engine::GameObject* b = Load(SkillButtonPath, content)) skill = b->transform();
    // The cat's picture sits on the skill button when the button has a place for it.
    live2DPuzzleCatControl* cat = engine::FindObjectOfType<live2DPuzzleCatControl>();
    if (!cat) {
        engine::Transform* holder = skill ? FindUnder(skill, "CatHolder") : nullptr;
        if (engine::GameObject* view = Load(CatViewPath, holder ? holder : content)) {
            cat = view->GetComponent<live2DPuzzleCatControl>();
            if (auto* rt = dynamic_cast<engine::RectTransform*>(view->transform()); rt && holder) {
                rt->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
                rt->SetSizeDelta(engine::Vector2(0, 0));
                rt->SetAnchoredPosition(engine::Vector2(0, 0));
            }
        }
    }
    if (skill && !SkillController::Current())
        if (auto* sc = skill->gameObject()->GetComponent<SkillController>()) {
            if (!sc->live2DCat) sc->live2DCat = cat;
            skill->gameObject()->SetActive(live2DPuzzleCatControl::CatID() != -1);
            sc->Init(panel);
        }
    engine::Transform* scoop = FindUnder(root, "btnItem");
    if (!scoop)
        if (engine::GameObject* b = Load(ScoopButtonPath, content)) scoop = b->transform();
    if (scoop && !ScoopController::Current())
        if (auto* sc = scoop->gameObject()->GetComponent<ScoopController>()) sc->Init(main, panel);
    return true;
}

bool PuzzleSkillAttach::BuildMask() {
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    PuzzlePanel* panel = main ? main->puzzlePanel.get() : nullptr;
    PiecePool* pool = panel ? panel->Pool() : nullptr;
    if (!pool || pool->Grids_Array().empty()) return false;
    SpritePiece_StencilMask* mask = engine::FindObjectOfType<SpritePiece_StencilMask>();
    if (!mask) {
        engine::GameObject* go = engine::GameObject::Create("PieceMask");
        go->AddComponent<engine::MeshFilter>();
        mask = go->AddComponent<SpritePiece_StencilMask>();
        mask->piece_SideLength = PuzzlePanel::PieceUnitSize.x;
    }
    mask->SetPieceMask(pool, pool->StageData().get());
    auto* sm = mask->gameObject()->GetComponent<engine::SpriteMask>();
    if (!sm) sm = mask->gameObject()->AddComponent<engine::SpriteMask>();
    sm->stencilRef = BoardStencil;
    sm->maskedRoot = pool->PieceParent();
    return true;
}
