/*
 * Offers the puzzle's settings through static access and maps piece colours and item numbers to
 * sprite names. Init makes a scene's component the current one and OnDestroy withdraws it; in
 * between Get returns that component, and at other times a default object. The sprite functions
 * depend on neither, and they answer an unknown colour with the plain blue piece.
 */
#include "game/puzzle/PuzzleBaseSetting.h"

#include "game/data/store/DataManager.h"

LUMORA_REGISTER(PuzzleBaseSetting);

void PuzzleBaseSetting::Init() {
    Values = this;
    // Instance is asked for only after IsExistNoCreate confirms that there is a manager; without
    // one the debug flag keeps its value.
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (dm && dm->IsCloseAllLog) Debug_IsChangePieceName_ = false;
}

void PuzzleBaseSetting::OnDestroy() {
    // If another setting has run Init in the meantime, Values points to that one and must stay.
    if (Values.get() == this) Values.Reset();
}

const PuzzleBaseSetting& PuzzleBaseSetting::Get() {
    if (PuzzleBaseSetting* v = Values.get()) return *v;
    // Kept for the whole run: tools and tests without a puzzle scene read the defaults.
    static const PuzzleBaseSetting* defaults = new PuzzleBaseSetting();
    return *defaults;
}

bool PuzzleBaseSetting::Debug_IsChangePieceName() { return Get().Debug_IsChangePieceName_; }

std::string PuzzleBaseSetting::ColourWord(PieceColor pc) {
    switch (pc) {
        case PieceColor::Color01: return "Purple";
        case PieceColor::Color02: return "Yellow";
        case PieceColor::Color03: return "Pink";
        case PieceColor::Color04: return "Green";
        case PieceColor::Color05: return "Blue";
        case PieceColor::Color06: return "Red";
        // Also supplies the word for None, which fills slot 0 of the table in KomaSpritePath.
        default: return "Blue";
    }
}

const std::string& PuzzleBaseSetting::KomaSpritePath(PieceColor pc) {
    // Asked for every piece placed or recoloured: made once per colour.
    static const std::string paths[] = {
        "Images/Pieces/Puzzle_Block01_" + ColourWord(PieceColor::None) + "01",
        "Images/Pieces/Puzzle_Block01_" + ColourWord(PieceColor::Color01) + "01",
        "Images/Pieces/Puzzle_Block01_" + ColourWord(PieceColor::Color02) + "01",
        "Images/Pieces/Puzzle_Block01_" + ColourWord(PieceColor::Color03) + "01",
        "Images/Pieces/Puzzle_Block01_" + ColourWord(PieceColor::Color04) + "01",
        "Images/Pieces/Puzzle_Block01_" + ColourWord(PieceColor::Color05) + "01",
        "Images/Pieces/Puzzle_Block01_" + ColourWord(PieceColor::Color06) + "01",
    };
    const int c = static_cast<int>(pc);
    // The colour's number is the index, so the table must stay in enum order: Color03 reads slot
    // 3, the pink piece, while None (99) reads slot 0, the blue one.
    return paths[c >= 1 && c <= 6 ? c : 0];
}

std::string PuzzleBaseSetting::CrossBombSpritePath(PieceColor pc) {
    const int c = static_cast<int>(pc);
    // Tested before ColourWord, whose fallback would otherwise turn an unknown colour into a blue
    // cross bomb instead of a plain blue piece.
    if (c < 1 || c > 6) return "Images/Pieces/Puzzle_Block01_Blue01";
    return "Images/Pieces/Puzzle_Block03_" + ColourWord(pc) + "01";
}

std::string PuzzleBaseSetting::WrappingBombSpritePath(PieceColor pc) {
    const int c = static_cast<int>(pc);
    if (c < 1 || c > 6) return "Images/Pieces/Puzzle_Block01_Blue01";
    return "Images/Pieces/Puzzle_Block04_" + ColourWord(pc) + "01";
}

// The numbers match LumoraProject::Item. The names come without the "Images/Pieces/" folder that
// the piece paths carry, and 0 or an unknown item gives an empty string.
std::string PuzzleBaseSetting::ItemSpritePath(int item) {
    switch (item) {
        case 1: return "Puzzle_Item01";
        case 2: return "Puzzle_Block02_ColorBomb01";
        case 3: return "Puzzle_Block03_Green02";
        case 4: return "Puzzle_Item04";
        default: return {};
    }
}
