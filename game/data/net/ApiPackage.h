#pragma once
// One server request: the batch of commands with their parameters and typed answer
// callbacks, in the order they were added.
#include "game/data/net/ApiDefine.h"
#include "game/data/net/ResponseHelper.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A command whose result is one record, an int or a bool: null (0, false) with the
// flag set when the package failed.
template <class T>
using CallbackReceiveOneData = std::function<void(ReceiveOne<T> result, bool isError)>;
// A command whose result is a list; null with the flag set when the package failed.
template <class T>
using CallbackReceiveList = std::function<void(ReceiveList<T> resultList, bool isError)>;

class ApiPackage {
public:
    using Json = nlohmann::ordered_json;

    struct Info {
        using callback = std::function<void(const std::string& response, bool isError)>;
        // The parameter object, or null for a command without parameters.
        Json Param;
        callback Callback;
    };

    bool BackToTitlieWhenFailure = false;
    bool IsShowLoadingIcon = true;

    // A list command. param is an object of key -> value (null or empty: none).
    template <class T>
    void AddAPI(ApiDefine api, CallbackReceiveList<T> callback, Json param = nullptr) {
        Put(api, std::move(param), [api, callback = std::move(callback)](const std::string& response, bool isError) {
            if (!callback) return;
            if (isError) return callback(nullptr, true);
            callback(Network::Helper::GetDataListFromResponseJson<T>(api, response), false);
        });
    }
    // A one-result command.
    template <class T>
    void AddAPI(ApiDefine api, CallbackReceiveOneData<T> callback, Json param = nullptr) {
        Put(api, std::move(param), [api, callback = std::move(callback)](const std::string& response, bool isError) {
            if (!callback) return;
            if (isError) return callback(ReceiveOne<T>{}, true);
            callback(Network::Helper::GetOneDataFromResponseJson<T>(api, response), false);
        });
    }

    // Parameters from alternating keys and values: Params("sex", 1, "name", "x"); a later
    // pair with the same key replaces the earlier value.
    template <class... A>
    static Json Params(A&&... keyValues) {
        static_assert(sizeof...(A) % 2 == 0, "keys and values come in pairs");
        Json out = Json::object();
        if constexpr (sizeof...(A) > 0) AddPairs(out, std::forward<A>(keyValues)...);
        return out;
    }

    // The commands in order.
    std::vector<ApiDefine> APIs() const;
    // One entry per command, in command order: its parameters, or null for none. Paired
    // with the commands by position, so a command without parameters never shifts the
    // parameters of the commands after it.
    std::vector<Json> Param() const;
    const std::vector<std::pair<ApiDefine, Info>>& apiList() const { return apiList_; }
    // Every command's callback with (response, isError), in command order.
    void OnReceiveFromServer(const std::string& response, bool isError);
    // For logs and debug records: the commands and their (masked) parameters.
    std::string ToString() const;

private:
    void Put(ApiDefine api, Json param, Info::callback cb);
    template <class K, class V, class... R>
    static void AddPairs(Json& out, K&& key, V&& value, R&&... rest) {
        out[std::string(std::forward<K>(key))] = Json(std::forward<V>(value));
        if constexpr (sizeof...(R) > 0) AddPairs(out, std::forward<R>(rest)...);
    }

    std::vector<std::pair<ApiDefine, Info>> apiList_;
};
