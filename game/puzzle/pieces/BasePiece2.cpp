/*
 * Gives every board piece its basic life: Init binds it to a cell, its data and the panel,
 * OnCreateEvent makes it visible, OnDamgeEvent takes a hit point, and OnDeleteEvent hides it and
 * reports the removal. Init also records the child renderers and their sorting, and the layer,
 * alpha and show or hide methods work on that record, so Init has to run before them. Reactions of
 * a piece to its neighbours go through the pool in HitOwnCell instead of changing Hp directly.
 */
#include "game/puzzle/pieces/BasePiece2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/PieceDamageRule.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/effects/PieceAniControl.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include <cmath>

LUMORA_REGISTER(BasePiece2);

std::string BasePiece2::IndexText(engine::Vector2 index) {
    std::string text;
    PiecePool::AppendIndex(text, index);
    return text;
}

// Compares only cell and type, so two different objects can count as equal, whatever their Hp.
// Null is never equal.
bool BasePiece2::Equals(const BasePiece2* o) const {
    return o && o->Index == Index && o->PieceType() == PieceType();
}

::PieceType BasePiece2::PieceType() const { return pieceData ? pieceData->PieceType() : ::PieceType::Normal; }

// Null when the piece has no panel, so callers test the result before using it.
PiecePool* BasePiece2::piecePool() const {
    ::PuzzlePanel* p = puzzlePanel.get();
    return p ? p->Pool() : nullptr;
}

engine::Vector3 BasePiece2::WorldPos() const { return transform()->position(); }

void BasePiece2::Init(engine::Vector2 index, std::shared_ptr<::PieceData> data, ::PuzzlePanel* panel) {
    pieceData = std::move(data);
    // Hit points are refilled from the data at every Init; a piece without data starts at 0.
    Hp = pieceData ? pieceData->Hp : 0;
    puzzlePanel = panel;
    SetIndex(index);
    SetPieceState(State::Normal);
    // Filled only while empty. Reading the sorting again on a later Init could record a layer set
    // by ChangeLayer as the default one.
    if (spriteRenderers.empty()) {
        // One walk for the layers and the main picture: a piece is made with a whole board.
        engine::SpriteRenderer* firstNamedSprite = nullptr;
        for (engine::SpriteRenderer* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            spriteRenderers.emplace_back(sr);
            // Each renderer's own sorting is kept under its instance id, because ChangeLayer gives
            // them all the same values and BackToDefaultLayer must tell them apart again.
            spriteDefaultLayer[sr->GetInstanceID()] = LayerData(sr->sortingLayerName, sr->sortingOrder);
            if (!firstNamedSprite && sr->gameObject()->name == "sprite") firstNamedSprite = sr;
        }
        if (!mainSprite_) {
            // As MainSpriteRenderer finds it: the child "sprite", else the first so named below.
            engine::Transform* t = gameObject()->transform()->Find("sprite");
            engine::SpriteRenderer* child = t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
            mainSprite_ = child ? child : firstNamedSprite;
        }
    }
    // Undoes a fade left over from an earlier use of the object.
    SetAlpha(1);
    // A subclass sets its own source after calling this Init; a value set before would be lost
    // here.
    canDamgeSource = DamgeSource::None;
}

void BasePiece2::PlayAni(PieceAni ani, NoParameterDel onAniEnd) {
    if (PieceAniControl* a = aniController.get()) {
        a->Play(ani, std::move(onAniEnd));
        return;
    }
    // Without a controller the callback runs at once, so a caller that waits for the end of the
    // animation still goes on.
    if (onAniEnd) onAniEnd();
}

// Changes only the index the piece holds and, if names are on, its object name. The transform and
// the board cells are not touched here.
void BasePiece2::SetIndex(engine::Vector2 index) {
    Index = index;
    RenameObject();
}

void BasePiece2::RenameObject() {
    if (!PuzzleBaseSetting::Debug_IsChangePieceName()) return;
    std::string& name = gameObject()->name;
    name.clear();
    AppendPieceText(name);
}

bool BasePiece2::IsCanDamage(DamgeSource ds) const { return PieceDamageRule::Base(canDamgeSource, ds); }

// All renderers end up with the same order: parts sorted 3 and 5 both become 100 if that is the
// order given. Their order among themselves returns with BackToDefaultLayer.
void BasePiece2::ChangeLayer(const LayerData& data) {
    for (auto& r : spriteRenderers)
        if (engine::SpriteRenderer* sr = r.get()) {
            sr->sortingLayerName = data.SortingLayerName;
            sr->sortingOrder = data.SortingOrder;
        }
}

void BasePiece2::BackToDefaultLayer() {
    for (auto& r : spriteRenderers)
        if (engine::SpriteRenderer* sr = r.get())
            if (auto it = spriteDefaultLayer.find(sr->GetInstanceID()); it != spriteDefaultLayer.end()) {
                sr->sortingLayerName = it->second.SortingLayerName;
                sr->sortingOrder = it->second.SortingOrder;
            }
}

// A piece may come back lifted to another layer or hidden, so both are undone before it is seen.
void BasePiece2::OnCreateEvent() {
    BackToDefaultLayer();
    Show();
}

// Stops at 0: a piece with 1 point goes to 0 and a further hit leaves it there. Nothing is deleted
// here; that comes as a separate event.
void BasePiece2::OnDamgeEvent() {
    if (Hp > 0) --Hp;
}

void BasePiece2::OnDeleteEvent(bool /*isPlayDeleteEffect*/) {
    Hide(true);
    SetPieceState(State::Normal);
    if (::PuzzlePanel* panel = puzzlePanel.get()) panel->OnPieceDeleteForSound();
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) {
        if (pieceData) main->OnDeletePiece(*pieceData);
        // A spark flies from here to the skill button and the point lands with it.
        main->AddSkillPointFrom(WorldPos());
    }
    // The callback is moved out and the field cleared before the call, so it runs once per
    // setting, and a new callback that it sets on this piece is kept.
    if (EventOnDelete) {
        auto fn = std::move(EventOnDelete);
        EventOnDelete = nullptr;
        fn();
    }
}

// Only the alpha changes; the tint of each renderer stays.
void BasePiece2::SetAlpha(float a) {
    for (auto& r : spriteRenderers)
        if (engine::SpriteRenderer* sr = r.get()) sr->color.a = a;
}

// True switches the whole object off. False only turns the recorded renderers off and leaves the
// object active, as StartCreating of the bombs needs. Show undoes both.
void BasePiece2::Hide(bool isChangeActive) {
    if (isChangeActive) {
        gameObject()->SetActive(false);
        return;
    }
    for (auto& r : spriteRenderers)
        if (engine::SpriteRenderer* sr = r.get()) sr->SetEnabled(false);
}

void BasePiece2::Show() {
    for (auto& r : spriteRenderers)
        if (engine::SpriteRenderer* sr = r.get()) sr->SetEnabled(true);
    gameObject()->SetActive(true);
}

std::string BasePiece2::PieceText() const {
    std::string text;
    AppendPieceText(text);
    return text;
}

void BasePiece2::AppendPieceText(std::string& out) const {
    // Appended piece by piece: no formatting pass and, into a name that had room, no
    // allocation.
    out += ClassName();
    out += " <";
    PiecePool::AppendIndex(out, Index);
    out += "> ";
}

// Looks the picture up only when none is held yet, as before Init. The result is null when no
// child named "sprite" has a renderer.
engine::SpriteRenderer* BasePiece2::MainSpriteRenderer() {
    if (!mainSprite_) {
        if (engine::Transform* t = gameObject()->transform()->Find("sprite"))
            mainSprite_ = t->gameObject()->GetComponent<engine::SpriteRenderer>();
        // Also reached when a direct child "sprite" exists but has no renderer.
        if (!mainSprite_) {
            // Templates keep their picture under AnimatorTransform/sprite.
            for (engine::SpriteRenderer* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (sr->gameObject()->name == "sprite") {
                    mainSprite_ = sr;
                    break;
                }
        }
    }
    return mainSprite_.get();
}

void BasePiece2::SetMainSprite(const std::string& path) {
    engine::SpriteRenderer* sr = MainSpriteRenderer();
    // With no renderer or an empty path the current picture stays, as it does when the loader
    // returns nothing.
    if (!sr || path.empty()) return;
    if (auto sprite = ResourcesLoader::Instance()->GetSprite(path)) sr->sprite = sprite;
}

// The hit names the cell, not the piece, and the pool decides what it does. Without a pool nothing
// happens.
void BasePiece2::HitOwnCell(DamgeSource ds) {
    if (PiecePool* pool = piecePool()) pool->DeletePiece(Index, true, ds, false);
}

void BasePiece2::SetNumber(int value) {
    engine::Transform* t = gameObject()->transform()->Find("num");
    // No direct child has the name, so the renderers further down are searched; if several match,
    // the last one is used.
    if (!t) {
        for (engine::SpriteRenderer* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (sr->gameObject()->name == "num") t = sr->transform();
    }
    engine::SpriteRenderer* sr = t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr) return;
    // Shows the last digit only and keeps it within 0 to 9 for negative values too: 12 gives 2,
    // and -3 gives -3 + 10 = 7.
    const int digit = ((value % 10) + 10) % 10;
    sr->sprite = ResourcesLoader::Instance()->GetSprite("Images/Pieces/Puzzle_Num" + std::to_string(digit));
}
