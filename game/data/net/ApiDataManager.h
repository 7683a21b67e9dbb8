#pragma once
// The only sender of API packages: builds the JSON body, the query text and the command
// hash of a batch, chooses the endpoint and hands everything to the HTTP client.
// Belongs to the current scene.
#include "game/data/net/ApiDefine.h"
#include "game/data/net/HTTPPacket.h"
#include "game/framework/boot/SingletonMonoBehaviour.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

class ApiDataManager : public SingletonMonoBehaviour<ApiDataManager> {
public:
    using Json = nlohmann::ordered_json;

    static constexpr float CONNECTION_WAIT = 0.25f;
    // Batches ending in one of these go to the initialisation endpoint.
    static inline const std::vector<ApiDefine> NoAuthApi = {ApiDefine::user_init, ApiDefine::transfer_do,
                                                            ApiDefine::title_init};

    static ApiDataManager* Instance() { return GetInstance(); }

    // Sends one batch: apiTable[i] with requestParam[i] (null or a missing entry: no
    // parameters). The packet number, or -1 when the table is empty or nothing was sent.
    int FetchApi_UseDicParam(const std::vector<Json>& requestParam, OnHTTPRequestEvent callback,
                             const std::vector<ApiDefine>& apiTable);

    // h = h * 1000 + number over the commands; 0 for an empty table.
    static std::int64_t ConvertApiHash(const std::vector<ApiDefine>& apiTable);
    // "?api0=<name>&api1=<name>..."
    static std::string BuildApiLog(const std::vector<ApiDefine>& apiTable);
    // {name: parameters or {}} in command order.
    static Json BuildBody(const std::vector<Json>& requestParam, const std::vector<ApiDefine>& apiTable);
    static std::string NoAuthPath();

    bool IsBusy() const { return m_BusyCounter > 0; }
    void StartBusy() { ++m_BusyCounter; }
    void EndBusy() {
        if (m_BusyCounter > 0) --m_BusyCounter;
    }
    void EndBusyCallback() { EndBusy(); }
    void ResetBusy();
    int BusyCount() const { return m_BusyCounter; }

    static Json RequestParam() { return Json::object(); }
    static std::vector<Json> RequestParams() { return {}; }
    void ClearBuilder() { m_StrBuilder.clear(); }

    void Initialize() override { m_StrBuilder.clear(); }
    void Release() override { m_StrBuilder.clear(); }

private:
    int m_BusyCounter = 0;
    std::string m_StrBuilder;
};
