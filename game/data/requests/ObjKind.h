#pragma once
// What a reward, present, price or prize is; stored as an int in obj_kind. The names are
// the server's: KIND_COIN are stars and KIND_CREDIT coins.
enum class ObjKind : int {
    NONE = 0,
    KIND_HEART = 100,
    KIND_HEART_RQUEST = 101,
    KIND_COIN = 110,
    KIND_CREDIT = 120,
    KIND_MEDAL = 130,
    KIND_CHARACTER = 200,
    KIND_DRESSED = 201,
    KIND_ITEM = 210,
    KIND_MAP = 220,
    KIND_EVENT_POINT = 230,
    KIND_COLLECTION = 240,
    KIND_EVENT_DATA = 300,
};
