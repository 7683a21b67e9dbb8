/*
 * Holds two lookups: player texts for server trouble, each passed through Localization with the
 * Japanese text as the key, and the names of RESPONSE_STATE values. Rewording a Japanese text here
 * also changes the key it is looked up by.
 */
#include "game/data/net/ErrorMessages.h"

#include "engine/text/Localization.h"

#include "game/data/net/RESPONSE_STATE.h"

// Looked up on each use, so a language switch shows at once.
std::string ErrorMessages::NOREASON() { return engine::text::Localization::Get("予期せぬエラーが発生しました"); }
std::string ErrorMessages::NETWORK_CANT_REACH() { return engine::text::Localization::Get("サーバーとの通信が切れました"); }
std::string ErrorMessages::NETWORK_TIME_OUT() {
    return engine::text::Localization::Get("タイムアウトしました 通信環境をご確認の上 再度お試しください");
}
std::string ErrorMessages::ASSETBUNDLE_ERROR() { return engine::text::Localization::Get("データダウンロードに失敗しました"); }
std::string ErrorMessages::INVALID_JSON() { return engine::text::Localization::Get("予期せぬデータを受信しました"); }
// Tells the player that the event has ended and a normal puzzle starts; EVENT_OUTOFDATE differs in
// its ending, a return to the home screen.
std::string ErrorMessages::EVENT_OUTDATED() {
    return engine::text::Localization::Get("イベントは終了しました 通常パズルをはじめます");
}
std::string ErrorMessages::EVENT_OUTOFDATE() {
    return engine::text::Localization::Get("イベントは終了しました ホームにもどります");
}

const char* ToString(RESPONSE_STATE state) {
    switch (state) {
        case RESPONSE_STATE::NONE: return "NONE";
        case RESPONSE_STATE::NO_RESPONSE: return "NO_RESPONSE";
        case RESPONSE_STATE::INVALID_JSON: return "INVALID_JSON";
        case RESPONSE_STATE::MAINTENENCE: return "MAINTENENCE";
        case RESPONSE_STATE::VERSION_UPDATE: return "VERSION_UPDATE";
        case RESPONSE_STATE::FORCE_TO_TITLE: return "FORCE_TO_TITLE";
        case RESPONSE_STATE::FAIL_AND_RETRYABLE: return "FAIL_AND_RETRYABLE";
        case RESPONSE_STATE::FAIL_AND_RETRY_PROHIBITED: return "FAIL_AND_RETRY_PROHIBITED";
        case RESPONSE_STATE::NORMAL: return "NORMAL";
        case RESPONSE_STATE::NEGLECT_FOR_DUPLICATE: return "NEGLECT_FOR_DUPLICATE";
        case RESPONSE_STATE::INVALID_UUID: return "INVALID_UUID";
        case RESPONSE_STATE::FORCE_DELETE_RECEIPT: return "FORCE_DELETE_RECEIPT";
    }
    // Reached only by a number outside the cases above. Without a default case the compiler can
    // warn when a new enumerator has no name here.
    return "?";
}
