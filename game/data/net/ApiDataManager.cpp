/*
 * Turns a batch of commands into one HTTP request and tracks how many batches with a callback are
 * still open. The command table drives everything: body, query text and hash are all built from it
 * in the same order, and its last entry picks the endpoint. The caller's callback is wrapped so
 * that the busy count, raised after sending, falls again once it has run.
 */
#include "game/data/net/ApiDataManager.h"

#include "engine/core/Reflection.h"
#include "game/data/net/HTTP.h"

#include <algorithm>

LUMORA_REGISTER(ApiDataManager);

std::int64_t ApiDataManager::ConvertApiHash(const std::vector<ApiDefine>& apiTable) {
    std::int64_t h = 0;
    // Each step shifts the earlier commands up three decimal digits, so order matters: numbers 12
    // and 345 give 12 * 1000 + 345 = 12345.
    for (ApiDefine api : apiTable) h = h * 1000 + static_cast<std::int64_t>(api);
    return h;
}

std::string ApiDataManager::BuildApiLog(const std::vector<ApiDefine>& apiTable) {
    std::string out = "?";
    for (std::size_t i = 0; i < apiTable.size(); ++i) {
        if (i) out += "&";
        out += "api" + std::to_string(i) + "=" + std::string(ApiDefineName(apiTable[i]));
    }
    return out;
}

ApiDataManager::Json ApiDataManager::BuildBody(const std::vector<Json>& requestParam,
                                               const std::vector<ApiDefine>& apiTable) {
    Json body = Json::object();
    for (std::size_t i = 0; i < apiTable.size(); ++i) {
        // requestParam may be shorter than apiTable; missing or non-object entries become an empty
        // object, so each command still gets its key.
        const Json* p = i < requestParam.size() ? &requestParam[i] : nullptr;
        body[std::string(ApiDefineName(apiTable[i]))] = p && p->is_object() ? *p : Json::object();
    }
    return body;
}

std::string ApiDataManager::NoAuthPath() {
    return HTTP::DOMAIN() + "/v" + std::to_string(HTTP::VERSION_NUMBER) + "/" + HTTP::INIT_PATH;
}

// Drops the count along with the client's requests. A wrapped callback that still arrives later
// cannot push it below zero, because EndBusy stops there.
void ApiDataManager::ResetBusy() {
    m_BusyCounter = 0;
    HTTP::AllClear();
}

int ApiDataManager::FetchApi_UseDicParam(const std::vector<Json>& requestParam, OnHTTPRequestEvent callback,
                                         const std::vector<ApiDefine>& apiTable) {
    if (apiTable.empty()) return -1;
    const Json body = BuildBody(requestParam, apiTable);
    const std::string apiLog = BuildApiLog(apiTable);
    const std::int64_t hash = ConvertApiHash(apiTable);

    OnHTTPRequestEvent chained;
    if (callback) {
        // The wrapper may outlive this manager, so it holds a Ref and checks it before lowering
        // the count; the caller's callback runs either way.
        engine::Ref<ApiDataManager> self(this);
        chained = [self, callback = std::move(callback)](HTTP_REQUEST_EVENT e, const std::shared_ptr<HTTPPacket>& p) {
            callback(e, p);
            if (ApiDataManager* m = self.get()) m->EndBusyCallback();
        };
    }
    // Only the last command is tested, so one of these commands earlier in a batch does not change
    // the endpoint.
    const bool noAuth = std::find(NoAuthApi.begin(), NoAuthApi.end(), apiTable.back()) != NoAuthApi.end();
    auto packet = noAuth ? HTTP::Request(NoAuthPath(), &body, hash, apiLog, nullptr, chained, false)
                         : HTTP::Request(&body, hash, apiLog, nullptr, chained, false);
    if (!packet) return -1;
    // Counts only batches with a callback, since the wrapper is what lowers the count again;
    // counting others would leave IsBusy true.
    if (chained) StartBusy();
    return packet->packetNumber;
}
