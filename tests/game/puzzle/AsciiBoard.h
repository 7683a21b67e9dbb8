#pragma once
// A board drawn as text for the pure fall and match rules: rows are listed from the top
// (highest y) down, one character per cell.
//   '.'  empty playing cell        'A'..'F' playing cell with a piece of colour 1..6
//   '#'  playing cell with a piece that neither falls nor matches (a rock)
//   'o'  hole pieces fall through  'x' hole nothing passes
//   'B'  born point                'i' / 'e' warp entrance / exit (one pair)
//   'L'  a cell held by a small rock, with a piece of colour 1 under it
//   ' '  no cell
#include "game/puzzle/board/IFallBoard.h"
#include "game/puzzle/board/WallManager.h"
#include "game/puzzle/turn/IMatchBoard.h"

#include <string>
#include <vector>

class AsciiBoard : public IFallBoard, public IMatchBoard {
public:
    explicit AsciiBoard(std::vector<std::string> rows) : rows_(std::move(rows)), walls_(nullptr) {}

    // A wall between two neighbouring cells.
    void Wall(engine::Vector2 a, WallDir side) { walls_.Add(a, {side}); }

    char At(engine::Vector2 v) const {
        const int x = static_cast<int>(v.x), y = static_cast<int>(v.y);
        const int row = static_cast<int>(rows_.size()) - 1 - y;
        if (row < 0 || row >= static_cast<int>(rows_.size()) || x < 0 || x >= static_cast<int>(rows_[row].size()))
            return ' ';
        return rows_[row][x];
    }
    void Set(engine::Vector2 v, char c) {
        const int row = static_cast<int>(rows_.size()) - 1 - static_cast<int>(v.y);
        rows_[row][static_cast<size_t>(v.x)] = c;
    }
    // Moves a piece as a fall step does (for walking a whole fall).
    void Move(engine::Vector2 from, engine::Vector2 to) {
        Set(to, At(from));
        Set(from, '.');
    }

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    int ColCount() const override { return rows_.empty() ? 0 : static_cast<int>(rows_[0].size()); }
    bool IsCell(engine::Vector2 v) const override { return At(v) != ' '; }
    bool CellCanFallOut(engine::Vector2 v) const override { return At(v) != 'L'; }
    bool HasMainPiece(engine::Vector2 v) const override {
        const char c = At(v);
        return (c >= 'A' && c <= 'F') || c == '#' || c == 'L';
    }
    bool MainPieceCanFall(engine::Vector2 v) const override {
        const char c = At(v);
        return (c >= 'A' && c <= 'F') || c == 'L';
    }
    bool Placeable(engine::Vector2 v) const {
        const char c = At(v);
        return c == '.' || (c >= 'A' && c <= 'F') || c == '#';
    }
    bool CanMoveInto(engine::Vector2 from, engine::Vector2 to) const override {
        return !HasMainPiece(to) && CanEnter(from, to);
    }
    bool CanEnter(engine::Vector2 from, engine::Vector2 to) const override {
        return IsCell(to) && Placeable(to) && !walls_.IsBlock(from, to);
    }
    bool CanPassThrough(engine::Vector2 v) const override { return At(v) == 'o'; }
    bool CanBevelFrom(engine::Vector2 v) const override {
        const char c = At(v);
        return c != 'B' && c != 'i' && c != 'e';
    }
    bool IsWarpCell(engine::Vector2 v) const override { return At(v) == 'i' || At(v) == 'e'; }
    std::optional<engine::Vector2> Find(char c) const {
        for (int y = 0; y < RowCount(); ++y)
            for (int x = 0; x < ColCount(); ++x)
                if (At(engine::Vector2(x, y)) == c) return engine::Vector2(x, y);
        return std::nullopt;
    }
    std::optional<engine::Vector2> WarpExitOfEntrance(engine::Vector2 v) const override {
        return At(v) == 'i' ? Find('e') : std::nullopt;
    }
    std::optional<engine::Vector2> WarpEntranceOfExit(engine::Vector2 v) const override {
        return At(v) == 'e' ? Find('i') : std::nullopt;
    }
    int PieceMatchColor(engine::Vector2 v) const override {
        const char c = At(v);
        return c >= 'A' && c <= 'F' ? c - 'A' + 1 : 0;
    }
    bool CellCanMatch(engine::Vector2 v) const override { return PieceMatchColor(v) != 0; }

private:
    std::vector<std::string> rows_;
    WallManager walls_;
};
