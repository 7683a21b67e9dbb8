/*
 * Collects the commands of one server request in a vector that keeps the order of adding. Put is
 * the single way in and holds one entry per command; APIs, Param and OnReceiveFromServer walk that
 * same vector, so position i means the same command in each.
 */
#include "game/data/net/ApiPackage.h"

#include "game/data/net/RequestLog.h"

void ApiPackage::Put(ApiDefine api, Json param, Info::callback cb) {
    // An empty object becomes null, so Param reports a command without parameters one way only;
    // ToString writes that null as {}.
    if (param.is_object() && param.empty()) param = nullptr;
    for (auto& [a, info] : apiList_)
        if (a == api) {
            // Again: replaced where it first went.
            info = Info{std::move(param), std::move(cb)};
            return;
        }
    apiList_.emplace_back(api, Info{std::move(param), std::move(cb)});
}

std::vector<ApiDefine> ApiPackage::APIs() const {
    std::vector<ApiDefine> out;
    out.reserve(apiList_.size());
    for (const auto& [a, info] : apiList_) out.push_back(a);
    return out;
}

std::vector<ApiPackage::Json> ApiPackage::Param() const {
    std::vector<Json> out;
    out.reserve(apiList_.size());
    for (const auto& [a, info] : apiList_) out.push_back(info.Param);
    return out;
}

void ApiPackage::OnReceiveFromServer(const std::string& response, bool isError) {
    // A handler may store what a later one reads; each runs in the order added.
    for (auto& [a, info] : apiList_)
        if (info.Callback) info.Callback(response, isError);
}

std::string ApiPackage::ToString() const {
    Json doc = Json::object();
    for (const auto& [a, info] : apiList_)
        doc[std::string(ApiDefineName(a))] = info.Param.is_null() ? Json::object() : info.Param;
    return RequestLog::MaskSecrets(doc.dump());
}
