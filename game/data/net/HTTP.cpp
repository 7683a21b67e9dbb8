/*
 * Sends the game's requests and decides with the player what becomes of a failed one. Each Request
 * form builds or takes an HTTPPacket, which is added to packetList and gets its own
 * RequestOperation coroutine. That coroutine sends, waits against a deadline, hands text answers
 * to APIResponse and repeats while the packet's status comes back as RETRY. PromptRetry links the
 * two sides through a shared flag: the coroutine polls it and the player's answer sets it. The
 * packet's callback runs once, after the last attempt. Maintenance and version-up flags are set
 * from answers and outlast the packet.
 */
#include "game/data/net/HTTP.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "engine/net/NetPolicy.h"
#include "engine/net/WebRequest.h"
#include "engine/text/Localization.h"
#include "engine/text/Replace.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/net/ErrorMessages.h"
#include "game/data/net/RequestLog.h"
#include "game/data/net/RequestPrompts.h"
#include "game/data/net/ResponseHandler.h"
#include "game/data/store/DataManager.h"
#include "game/debug/InspectorField.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/util/DateUtils.h"

#include <cmath>
#include <memory>

LUMORA_REGISTER(HTTP);

namespace {

using Json = nlohmann::ordered_json;

bool IsLogging() {
    InspectorField* debug = InspectorField::Values.get();
    return debug && debug->IsLogHTTPRequest;
}

InspectorField* Recording() {
    InspectorField* debug = InspectorField::Values.get();
    return debug && debug->IsRecordingAllAPI ? debug : nullptr;
}

std::string Localized(std::string_view text) { return engine::text::Localization::Get(text); }


// The Basic credential goes only to the test server types, and only when their address
// is one the settings name as a test host (or the loopback address of a local server).
bool MaySendTestCredential(ServerType type, const std::string& domain) {
    if (type != ServerType::DebugServer && type != ServerType::TestFlight && type != ServerType::Beta) return false;
    auto parts = engine::NetPolicy::Parse(domain);
    if (!parts) return false;
    if (engine::NetPolicy::IsLoopbackHost(parts->host)) return true;
    // The host must equal an entry exactly, so a subdomain of a listed host does not count;
    // without a testHosts list only loopback passes.
    if (const auto* hosts = engine::Settings::Find("testHosts"); hosts && hosts->is_array())
        for (const auto& h : *hosts)
            if (h.is_string() && h.get<std::string>() == parts->host) return true;
    return false;
}

std::string PacketRecord(const HTTPPacket& p, const std::string& url) {
    Json rec;
    rec["packetNumber"] = p.packetNumber;
    rec["url"] = url;
    rec["status"] = ToString(p.status);
    rec["requestCount"] = p.requestCount;
    Json headers = Json::array();
    for (const auto& [k, v] : RequestLog::MaskHeaders(p.header)) headers.push_back({k, v});
    rec["header"] = headers;
    rec["body"] = RequestLog::MaskSecrets(p.bodyText);
    rec["error"] = p.error;
    return rec.dump();
}

}  // namespace

std::string HTTP::GetDOMAIN(ServerType type) {
    switch (type) {
        case ServerType::Local: return {};
        case ServerType::DebugServer:
        case ServerType::TestFlight:
        case ServerType::Beta:
        case ServerType::StagingServer:
        case ServerType::HonbanServer:
            return engine::Settings::GetString("servers." + std::string(ServerTypeName(type)) + ".api");
    }
    // Reached only by a value outside the cases above; Local returns an empty address without an
    // error line.
    engine::Log::Error("HTTP : no server !!");
    return {};
}

std::string HTTP::DOMAIN() {
    DataManager* dm = DataManager::Instance();
    return GetDOMAIN(dm ? dm->ServerType : ServerType::Local);
}

std::string HTTP::GetURLPath() { return GetURLPath(API_PATH); }

std::string HTTP::GetURLPath(const std::string& path) {
    // With address D, version 3 and path p this gives D/v3/p. Without a DataManager, or on Local,
    // D is empty and the result starts at the slash.
    return DOMAIN() + "/v" + std::to_string(VERSION_NUMBER) + "/" + path;
}

// The time, then the hash in at least 12 digits with its sign in front of the zeros: 5000000 and
// 12345 give 5000000000000012345, and -12345 gives 5000000-000000012345. The zeros go on the bare
// digits, before the sign is added; a longer hash is not cut.
std::string HTTP::AppToken(std::int64_t unixMicros, std::int64_t apiHash) {
    std::string digits = std::to_string(apiHash < 0 ? -apiHash : apiHash);
    if (digits.size() < 12) digits.insert(0, 12 - digits.size(), '0');
    return std::to_string(unixMicros) + (apiHash < 0 ? "-" : "") + digits;
}

// Called when the packet is made, not when it is sent, so retries reuse the same headers,
// App-Token time included. App-Id is present even when EncryptAppId returned an empty text.
HTTPPacket::Header HTTP::requestHeader(std::int64_t apiHash) {
    HTTPPacket::Header h;
    h.emplace_back("App-Id", CryptographicProtection::EncryptAppId());
    h.emplace_back("App-Token", AppToken(DateUtils::GetUnixTime(DateUtils::GetCurrentTime(), true), apiHash));
    DataManager* dm = DataManager::Instance();
    const ServerType type = dm ? dm->ServerType : ServerType::Local;
    if (MaySendTestCredential(type, GetDOMAIN(type))) {
        const std::string user = engine::Settings::GetString("basicAuth.user");
        const std::string password = engine::Settings::GetString("basicAuth.password");
        if (!user.empty() || !password.empty())
            h.emplace_back("Authorization", "Basic " + engine::crypto::Base64Encode(user + ":" + password));
    }
    return h;
}

std::shared_ptr<HTTPPacket> HTTP::MakeApiPacket(const Json* postData, std::int64_t apiHash, const std::string& apiLog,
                                                const HTTPPacket::Header* header, OnHTTPRequestEvent callback,
                                                bool skipForceFlag) {
    auto p = std::make_shared<HTTPPacket>();
    // A null pointer and a JSON null both send {}. bodyText keeps the readable form for logging,
    // while the form field carries it in Base64.
    p->bodyText = postData && !postData->is_null() ? postData->dump() : "{}";
    p->postData.AddField("api_param", engine::crypto::Base64Encode(p->bodyText));
    // A header list from the caller replaces the standard one entirely, so App-Id and App-Token
    // are then the caller's to supply.
    p->header = header ? *header : requestHeader(apiHash);
    p->resource = HTTP_PACKET_RESOURCE::TEXT;
    p->callback = std::move(callback);
    p->skipForce = skipForceFlag;
    p->apiLog = apiLog;
    return p;
}

std::shared_ptr<HTTPPacket> HTTP::Request(const Json* postData, std::int64_t apiHash, const std::string& apiLog,
                                          const HTTPPacket::Header* header, OnHTTPRequestEvent callback,
                                          bool skipForceFlag) {
    if (!IsExist()) return nullptr;
    return Request(MakeApiPacket(postData, apiHash, apiLog, header, std::move(callback), skipForceFlag));
}

std::shared_ptr<HTTPPacket> HTTP::Request(const std::string& resourceURL, const Json* postData, std::int64_t apiHash,
                                          const std::string& apiLog, const HTTPPacket::Header* header,
                                          OnHTTPRequestEvent callback, bool skipForceFlag) {
    if (!Instance()) return nullptr;
    auto p = MakeApiPacket(postData, apiHash, apiLog, header, std::move(callback), skipForceFlag);
    p->urlOverride = resourceURL;
    p->isInitEndpoint = true;
    return Request(std::move(p));
}

// No body is set, so MakeWebRequest sends a GET, and no callback either: the caller watches the
// returned packet. With hash 0 the App-Token ends in twelve zeros.
std::shared_ptr<HTTPPacket> HTTP::Request(const std::string& resourceURL, HTTP_PACKET_RESOURCE res) {
    if (!IsExist()) return nullptr;
    auto p = std::make_shared<HTTPPacket>();
    p->header = requestHeader(0);
    p->urlOverride = resourceURL;
    p->resource = res;
    return Request(std::move(p));
}

std::shared_ptr<HTTPPacket> HTTP::Request(std::shared_ptr<HTTPPacket> packet) {
    HTTP* self = IsExist() ? Instance() : nullptr;
    if (!self || !packet) return nullptr;
    // The number is the packet's index in packetList, as PacketSuccession expects: the third
    // packet gets 2. It has to be taken before the push_back.
    packet->packetNumber = static_cast<int>(self->packetList.size());
    self->packetList.push_back(packet);
    packet->routine = self->StartCoroutine(self->RequestOperation(packet));
    return packet;
}

// Gives 0 for an empty text, broken JSON, a non-object and an error_code that is missing or not an
// integer (the text "12" included), so 0 cannot be told from a real error_code of 0.
std::int64_t HTTP::GetStatus(std::string_view json) {
    if (json.empty()) return 0;
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    auto it = doc.find("error_code");
    if (it == doc.end() || !it->is_number_integer()) return 0;
    return it->get<std::int64_t>();
}

std::string HTTP::GetErrorMessage(std::string_view json) {
    if (json.empty()) return ErrorMessages::NOREASON();
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return ErrorMessages::NOREASON();
    auto it = doc.find("error_message");
    if (it == doc.end() || !it->is_string()) return ErrorMessages::NOREASON();
    return it->get<std::string>();
}

void HTTP::AllClear() {
    // Drops the list only. A running coroutine holds its own pointer to its packet and goes on,
    // and the next packet is numbered 0 again.
    if (IsExist()) Instance()->packetList.clear();
}

bool HTTP::PacketSuccession(int packetNumber) {
    HTTP* self = IsExist() ? Instance() : nullptr;
    if (!self || packetNumber < 0 || packetNumber >= static_cast<int>(self->packetList.size())) {
        engine::Log::Error("Packet number is over list count!");
        return false;
    }
    return self->packetList[static_cast<std::size_t>(packetNumber)]->isSucceeded();
}

bool HTTP::IsAnyPacketBusy() {
    if (!IsExist()) return false;
    for (const auto& p : Instance()->packetList)
        if (p->isBusy()) return true;
    return false;
}

std::shared_ptr<engine::WebRequest> HTTP::MakeWebRequest(const HTTPPacket& packet, const std::string& url) const {
    std::shared_ptr<engine::WebRequest> req;
    switch (packet.resource) {
        case HTTP_PACKET_RESOURCE::ASSETBUNDLE: req = engine::WebRequest::GetAssetBundle(url); break;
        case HTTP_PACKET_RESOURCE::TEXTURE: req = engine::WebRequest::GetTexture(url); break;
        case HTTP_PACKET_RESOURCE::TEXT:
        case HTTP_PACKET_RESOURCE::BINARY:
            // An API packet carries the api_param field and so goes out as POST; a resource packet
            // has no form data and goes out as GET.
            req = packet.postData.empty() ? engine::WebRequest::Get(url) : engine::WebRequest::Post(url, packet.postData);
            break;
    }
    for (const auto& [name, value] : packet.header) req->SetRequestHeader(name, value);
    // The transport gives up a little after the game's own deadline, so the game's verdict
    // (its time-out text and retry prompt) is the one a silent server gets, never a race.
    constexpr int kTransportGraceSeconds = 5;
    // Rounded up to whole seconds first: a timeOut of 10.5 gives 11 + 5 = 16.
    req->SetTimeout(static_cast<int>(std::ceil(timeOut)) + kTransportGraceSeconds);
    // TransportErrorText maps TooLarge to the INVALID_JSON text; bundles, textures and binary
    // files get no such limit here.
    if (packet.resource == HTTP_PACKET_RESOURCE::TEXT) req->SetMaxResponseBytes(maxAnswerBytes);
    return req;
}

std::string HTTP::TransportErrorText(const engine::WebRequest& req) {
    using Failure = engine::WebRequest::Failure;
    switch (req.failure()) {
        // Not a time-out: the player's network may be fine, the server was not there.
        case Failure::NotAllowed:
        case Failure::CannotConnect:
        case Failure::ConnectionLost: return ErrorMessages::NETWORK_CANT_REACH();
        case Failure::TooLarge: return ErrorMessages::INVALID_JSON();
        default: return ErrorMessages::NETWORK_TIME_OUT();
    }
}

// One pass of the loop is one attempt. An attempt ends with success, an error or a cancel, which
// leaves the loop, or with RETRY, which goes round again with the same packet.
engine::Routine HTTP::RequestOperation(std::shared_ptr<HTTPPacket> packet) {
    // Sent once this frame has been drawn.
    co_await engine::EndOfFrame{};
    // Built once, after the wait, so retries go to the same address even if the server type
    // changes in between.
    const std::string url = (packet->urlOverride.empty() ? GetURLPath() : packet->urlOverride) + packet->apiLog;
    for (;;) {
        packet->status = HTTP_PACKET_STATUS::REQUEST;
        packet->requestCount += 1;
        // Each attempt gets the full timeOut again, counted in real time.
        const double deadline = engine::Time::realtimeSinceStartup() + timeOut;
        if (IsLogging()) {
            engine::Log::Info("<color=blue>" + url + "</color>\n");
            if (packet->resource == HTTP_PACKET_RESOURCE::TEXT) {
                const std::string body = RequestLog::MaskSecrets(packet->bodyText);
                if (packet->isInitEndpoint) engine::Log::Info("<color=yellow>" + body + "</color>");
                else engine::Log::Info("<color=blue>" + body + "</color>\n");
            }
        }
        auto req = MakeWebRequest(*packet, url);
        req->SendWebRequest();

        bool timedOut = false;
        while (!req->isDone()) {
            if (engine::Time::realtimeSinceStartup() > deadline) {
                timedOut = true;
                req->Abort();
                // Set before PromptRetry, which copies packet->error into the prompt's text.
                packet->error = ErrorMessages::NETWORK_TIME_OUT();
                packet->status = HTTP_PACKET_STATUS::TIMEOUT;
                // The same verdict as a transport error, so both end alike.
                packet->ResponseState = RESPONSE_STATE::NO_RESPONSE;
                // NO_RESPONSE is a retryable state, so a flag comes back and the wait below lasts
                // until the player answers.
                auto answered = PromptRetry(packet, RESPONSE_STATE::NO_RESPONSE);
                while (answered && !*answered) co_await engine::NextFrame{};
                break;
            }
            co_await engine::NextFrame{};
        }
        // One record per attempt, written before the answer is judged: the status reads REQUEST
        // unless the attempt timed out and the player has already answered.
        if (InspectorField* rec = Recording()) rec->HTTPPacketRecords.push_back(PacketRecord(*packet, url));

        // Null means there is nothing to wait for; otherwise it points to a flag that turns true
        // when the player has answered.
        std::shared_ptr<bool> go;
        if (!timedOut) {
            if (!req->error().empty()) engine::Log::Error("<color=red>Request Error: " + req->error() + "</color>\n");
            else if (IsLogging())
                engine::Log::Info("<color=green>Response: " + RequestLog::MaskSecrets(req->downloadHandler().text()) +
                                  "</color>\n");
            switch (packet->resource) {
                case HTTP_PACKET_RESOURCE::TEXT: go = APIResponse(packet, *req); break;
                case HTTP_PACKET_RESOURCE::BINARY:
                case HTTP_PACKET_RESOURCE::TEXTURE:
                    packet->error = req->error();
                    if (packet->error.empty()) {
                        packet->response = req->downloadHandler().data();
                        packet->responseTexture = req->downloadHandler().texture();
                        packet->status = HTTP_PACKET_STATUS::SUCCEEDED;
                    } else {
                        packet->status = HTTP_PACKET_STATUS::ERROR;
                        packet->SetRetry(false);
                    }
                    break;
                case HTTP_PACKET_RESOURCE::ASSETBUNDLE:
                    packet->error = req->error();
                    if (packet->error.empty()) {
                        packet->responseBundle = req->downloadHandler().assetBundle();
                        packet->status = HTTP_PACKET_STATUS::SUCCEEDED;
                    } else {
                        packet->status = HTTP_PACKET_STATUS::ERROR;
                        packet->error = ErrorMessages::ASSETBUNDLE_ERROR();
                        go = PromptRetry(packet, RESPONSE_STATE::FAIL_AND_RETRYABLE);
                    }
                    break;
            }
        }
        req.reset();
        while (go && !*go) co_await engine::NextFrame{};
        if (!timedOut && packet->resource == HTTP_PACKET_RESOURCE::TEXT) co_await engine::NextFrame{};

        while (packet->status == HTTP_PACKET_STATUS::TIMEOUT) co_await engine::NextFrame{};
        if (packet->status == HTTP_PACKET_STATUS::RETRY) {
            co_await engine::WaitForSeconds(RETRY_DELAY_TIME);
            continue;
        }
        break;
    }
    // Runs after success, failure and cancel alike, so the receiver has to look at the status.
    if (packet->callback) packet->callback(packet->requestStatus(), packet);
}

std::shared_ptr<bool> HTTP::APIResponse(const std::shared_ptr<HTTPPacket>& packet, engine::WebRequest& req) {
    packet->error = req.error();
    packet->response = req.downloadHandler().text();
    // Stands until a case below or the player's answer changes it; INVALID_UUID coming from
    // Validate leaves it as ERROR.
    packet->status = HTTP_PACKET_STATUS::ERROR;
    packet->ResponseState = ResponseHandler(packet).Validate();
    switch (packet->ResponseState) {
        case RESPONSE_STATE::NONE:
            packet->error = ErrorMessages::NOREASON();
            return PromptRetry(packet, packet->ResponseState);
        case RESPONSE_STATE::NO_RESPONSE:
            packet->error = TransportErrorText(req);
            return PromptRetry(packet, packet->ResponseState);
        case RESPONSE_STATE::INVALID_JSON:
            packet->error = ErrorMessages::INVALID_JSON();
            return PromptRetry(packet, packet->ResponseState);
        case RESPONSE_STATE::MAINTENENCE:
            MaintainenceTime = GetErrorMessage(packet->response);
            MaintainenceMode = true;
            packet->status = HTTP_PACKET_STATUS::FORCE_CANCEL;
            break;
        case RESPONSE_STATE::VERSION_UPDATE:
            MaintainenceMode = false;
            MaintainenceTime.clear();
            VersionUp = true;
            // With skipForce the caller gets a success and can read the answer, while VersionUp is
            // set all the same.
            packet->status = packet->skipForce ? HTTP_PACKET_STATUS::SUCCEEDED : HTTP_PACKET_STATUS::FORCE_CANCEL;
            break;
        case RESPONSE_STATE::FORCE_TO_TITLE:
            packet->status = HTTP_PACKET_STATUS::FORCE_CANCEL;
            // Narrows the general state by the server's code, so the receiver can tell this case
            // from other returns to the title.
            if (GetStatus(packet->response) == INVALID_UUID) packet->ResponseState = RESPONSE_STATE::INVALID_UUID;
            break;
        case RESPONSE_STATE::FAIL_AND_RETRYABLE:
        case RESPONSE_STATE::FAIL_AND_RETRY_PROHIBITED:
            // The server's own message is shown. The first state offers a retry; the second gives
            // a notice to close and ends the packet.
            packet->error = GetErrorMessage(packet->response);
            return PromptRetry(packet, packet->ResponseState);
        case RESPONSE_STATE::NORMAL:
            MaintainenceMode = false;
            VersionUp = false;
            packet->status = HTTP_PACKET_STATUS::SUCCEEDED;
            break;
        case RESPONSE_STATE::NEGLECT_FOR_DUPLICATE: packet->status = HTTP_PACKET_STATUS::FORCE_CANCEL; break;
        case RESPONSE_STATE::INVALID_UUID: break;
        case RESPONSE_STATE::FORCE_DELETE_RECEIPT:
            // PromptRetry brings its own text for this state, and an empty error is what the
            // callback sees.
            packet->error.clear();
            return PromptRetry(packet, packet->ResponseState);
    }
    return nullptr;
}

// Shows packet->error, so callers set it first. Retryable states get a yes/no question and return
// the flag to wait on; the others get a plain notice and return null, so the packet ends with the
// status it already has.
std::shared_ptr<bool> HTTP::PromptRetry(const std::shared_ptr<HTTPPacket>& packet, RESPONSE_STATE state) {
    const std::int64_t code = GetStatus(packet->response);
    // An error_code of 305 adds the line "Code: 305"; 0 adds nothing.
    const std::string codeLine = code != 0 ? "\nCode: " + std::to_string(code) : std::string();
    RequestPrompt prompt;
    prompt.title = Localized("通信エラー");
    prompt.text = engine::text::ReplaceAll(packet->error, "<br>", "\n");
    const bool retryable = state == RESPONSE_STATE::NONE || state == RESPONSE_STATE::NO_RESPONSE ||
                           state == RESPONSE_STATE::INVALID_JSON || state == RESPONSE_STATE::FAIL_AND_RETRYABLE;
    if (retryable) {
        prompt.text += "\n" + Localized("リトライしますか") + codeLine;
        prompt.yesNo = true;
    } else if (state == RESPONSE_STATE::FORCE_DELETE_RECEIPT) {
        engine::Log::Info("Delete All Receipt");
        prompt.title = Localized("コイン受け取り確認:");
        // Replaces the text built above: it tells the player the coins were already received and
        // asks them to write in with the code and the receipt if the number looks wrong.
        prompt.text = Localized(
                          "受取完了済であることを確認しました コインの数に問題がありましたら 上記コードとレシート情報を添付して "
                          "お問い合わせください") +
                      codeLine;
    }
    if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(true, "");

    if (!prompt.yesNo) {
        // The packet ends now; closing the notice later only marks it cancelled.
        RequestPrompts::Show(std::move(prompt), [packet](bool) { packet->SetRetry(false); });
        return nullptr;
    }
    // Shared between the waiting coroutine and the prompt's callback, so it outlives this call
    // whichever finishes first.
    auto answered = std::make_shared<bool>(false);
    RequestPrompts::Show(std::move(prompt), [packet, answered](bool yes) {
        // The packet is marked before the flag is raised, so the coroutine finds the final status
        // when it wakes.
        packet->SetRetry(yes);
        *answered = true;
    });
    return answered;
}
