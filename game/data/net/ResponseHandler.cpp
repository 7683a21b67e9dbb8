/*
 * Turns one HTTP answer into a single RESPONSE_STATE. Validate walks a fixed chain of static
 * checks over the response text, and each check parses the text again on its own, so they can also
 * be called singly. The order matters: the first match wins, and two of the checks have side
 * effects, deleting receipts and marking a new asset version.
 */
#include "game/data/net/ResponseHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "engine/text/Localization.h"
#include "game/data/net/RequestLog.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/DataUtility.h"
#include "game/debug/InspectorField.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;

// Past the binder's depth limit an answer is no answer: the binder and the log masking
// would refuse it anyway, and every check here must agree with them.
bool TooDeep(std::string_view text) { return engine::JsonNestingDepth(text) > engine::kMaxJsonDepth; }

// nullopt covers empty, too deep and malformed text as well as JSON whose top level is not an
// object, so callers need a single test.
std::optional<Json> ParseObject(std::string_view text) {
    if (text.empty() || TooDeep(text)) return std::nullopt;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

// A missing key counts as 0 and is logged; a value of another JSON type counts as absent.
std::int64_t IntOf(std::string_view json, const char* key) {
    auto doc = ParseObject(json);
    // An unusable text reads as 0, which matches none of the codes compared below.
    if (!doc) return 0;
    return Data::Utility::CastChildWith<std::int64_t>(*doc, key);
}

bool BoolOf(std::string_view json, const char* key) {
    auto doc = ParseObject(json);
    if (!doc) return false;
    return Data::Utility::CastChildWith<bool>(*doc, key);
}

}  // namespace

bool ResponseHandler::IsValidJson(std::string_view json) {
    if (TooDeep(json)) {
        engine::Log::Errorf("ResponseHandler: the answer nests deeper than {} levels; refused", engine::kMaxJsonDepth);
        return false;
    }
    return ParseObject(json).has_value();
}
bool ResponseHandler::IsMaintainenceMode(std::string_view json) { return IntOf(json, ERROR_CODE) == 99999; }
// The flag is negated. BoolOf gives false for text it cannot parse, so such text would report an
// update; Validate rules that out first with IsValidJson.
bool ResponseHandler::IsUpdateVersionExists(std::string_view json) { return !BoolOf(json, ENABLE_VERSION); }
bool ResponseHandler::IsForceToTitle(std::string_view json) { return IntOf(json, RETRY) == 3; }
bool ResponseHandler::IsNeglect(std::string_view json) { return IntOf(json, RETRY) == 4; }
bool ResponseHandler::IsRetryAble(std::string_view json) { return IntOf(json, RETRY) == 1; }
bool ResponseHandler::IsRetryProhibited(std::string_view json) { return IntOf(json, RETRY) == 2; }
bool ResponseHandler::IsResponseSucceed(std::string_view json) { return IntOf(json, ERROR_CODE) == 10000; }

bool ResponseHandler::IsForceDeleteReceipt(std::string_view json) {
    const std::int64_t code = IntOf(json, ERROR_CODE);
    if (code != 50501 && code != 50502) return false;
    // The deletion happens during the check itself, so calling this twice on the same answer runs
    // DeleteAllReceipts twice.
    if (DeleteAllReceipts) DeleteAllReceipts();
    engine::Log::Error(engine::text::Localization::Get("ダイヤ受け取り確認:") + std::to_string(code));
    return true;
}

bool ResponseHandler::IsAssetBundleUpdate(std::string_view json) {
    auto doc = ParseObject(json);
    std::string version;
    if (doc) {
        auto it = doc->find(BUNDLE_VERSION);
        if (it != doc->end() && it->is_string()) version = it->get<std::string>();
    }
    if (!AssetBundleProcessor::IsAssetUpdated(version)) return false;
    if (DataManager* dm = DataManager::Instance()) dm->SetIsHadNewVerAssetBundleOnServer(true);
    return true;
}

RESPONSE_STATE ResponseHandler::Validate() {
    // The packet is dereferenced without a test, so the constructor must have been given a
    // non-null one.
    const HTTPPacket& p = *m_PacketToValidate;
    const std::string& json = p.response;
    // Recording comes before the checks, so failed and unreadable answers are recorded too, in
    // masked form.
    if (InspectorField* debug = InspectorField::Values.get(); debug && debug->IsRecordingAllAPI)
        debug->response_jsons.push_back(RequestLog::MaskSecrets(json));
    if (!p.error.empty()) return RESPONSE_STATE::NO_RESPONSE;
    if (!IsValidJson(json)) return RESPONSE_STATE::INVALID_JSON;
    if (IsMaintainenceMode(json)) return RESPONSE_STATE::MAINTENENCE;
    if (IsUpdateVersionExists(json)) return RESPONSE_STATE::VERSION_UPDATE;
    if (IsForceToTitle(json)) return RESPONSE_STATE::FORCE_TO_TITLE;
    if (IsNeglect(json)) return RESPONSE_STATE::NEGLECT_FOR_DUPLICATE;
    if (IsRetryAble(json)) return RESPONSE_STATE::FAIL_AND_RETRYABLE;
    // An error_code of 50501 with retry 2 ends here and deletes the receipts; the same code with
    // retry 1 has already returned FAIL_AND_RETRYABLE and deletes nothing.
    if (IsForceDeleteReceipt(json)) return RESPONSE_STATE::FORCE_DELETE_RECEIPT;
    if (IsRetryProhibited(json)) return RESPONSE_STATE::FAIL_AND_RETRY_PROHIBITED;
    if (!IsResponseSucceed(json)) return RESPONSE_STATE::NONE;
    // The result is dropped because a new asset version does not change the verdict; the call is
    // made for the mark it sets in DataManager.
    IsAssetBundleUpdate(json);
    return RESPONSE_STATE::NORMAL;
}
