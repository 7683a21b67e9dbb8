#pragma once
// The game's one HTTP client. A request becomes an HTTPPacket that posts to the game
// server on a routine of its own: it waits for the answer with a time-out, has the
// answer validated, asks the player whether to retry when the network or the server
// says so, sends the same packet again on "yes", and reports the outcome once to the
// packet's callback. Lives for the whole run.
#include "game/data/net/HTTPPacket.h"
#include "game/data/store/ServerType.h"
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WebRequest;
}

class HTTP : public SingletonDontDestroyMonoBehaviour<HTTP> {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int API_SUCCESS_CODE = 10000;
    static constexpr int INVALID_UUID = 21000;
    static constexpr int MAINTENENCE = 99999;
    static constexpr const char* API_PATH = "api/exec";
    static constexpr const char* INIT_PATH = "init/exec";
    static constexpr const char* MST_PATH = "mst/exec";
    static constexpr int VERSION_NUMBER = 12;
    static constexpr float RETRY_DELAY_TIME = 1.0f;
    static constexpr const char* APP_TOKEN_FORMAT = "{0}{1:D12}";

    // Every packet made during the run; a packet's number is its index.
    std::vector<std::shared_ptr<HTTPPacket>> packetList;
    // Seconds of engine real time allowed for one attempt.
    float timeOut = 15;
    bool DumpResponse = false;
    // The "error_message" of the last maintenance answer.
    std::string MaintainenceTime;
    bool MaintainenceMode = false;
    bool VersionUp = false;
    // The longest API answer taken; a longer one fails as a transport error does, so a
    // broken or hostile server cannot fill the memory.
    std::uint64_t maxAnswerBytes = 16ull * 1024 * 1024;

    // The API base address of a server type (settings "servers.<type>.api"); empty for
    // Local, and for any other value with the error "HTTP : no server !!".
    static std::string GetDOMAIN(ServerType type);
    // The base address of the data store's current server type.
    static std::string DOMAIN();
    static std::string GetURLPath();
    static std::string GetURLPath(const std::string& path);
    // "App-Id", "App-Token" and, on the test server types only, the Basic credential.
    static HTTPPacket::Header requestHeader(std::int64_t apiHash);
    // The App-Token text: the local time in microseconds and the hash in 12 digits or more.
    static std::string AppToken(std::int64_t unixMicros, std::int64_t apiHash);

    // An API packet to "api/exec"; null when no HTTP service exists.
    static std::shared_ptr<HTTPPacket> Request(const Json* postData, std::int64_t apiHash, const std::string& apiLog,
                                               const HTTPPacket::Header* header, OnHTTPRequestEvent callback,
                                               bool skipForceFlag);
    // The same to resourceURL; finds or creates the service first.
    static std::shared_ptr<HTTPPacket> Request(const std::string& resourceURL, const Json* postData,
                                               std::int64_t apiHash, const std::string& apiLog,
                                               const HTTPPacket::Header* header, OnHTTPRequestEvent callback,
                                               bool skipForceFlag);
    // A download packet; null when no HTTP service exists.
    static std::shared_ptr<HTTPPacket> Request(const std::string& resourceURL, HTTP_PACKET_RESOURCE res);
    // Starts the packet's routine and lists it; null when no HTTP service exists.
    static std::shared_ptr<HTTPPacket> Request(std::shared_ptr<HTTPPacket> packet);

    // The answer's "error_code"; 0 for an empty text, no JSON object, or no such key.
    static std::int64_t GetStatus(std::string_view json);
    // The answer's "error_message"; NOREASON when there is none.
    static std::string GetErrorMessage(std::string_view json);
    static bool IsINVALID_UUID(std::string_view json) { return GetStatus(json) == INVALID_UUID; }
    static void AllClear();
    static bool PacketSuccession(int packetNumber);
    static bool IsAnyPacketBusy();
    static void OnRetryYes(const std::shared_ptr<HTTPPacket>& packet) {
        if (packet) packet->SetRetry(true);
    }
    static void OnRetryNo(const std::shared_ptr<HTTPPacket>& packet) {
        if (packet) packet->SetRetry(false);
    }

private:
    static std::shared_ptr<HTTPPacket> MakeApiPacket(const Json* postData, std::int64_t apiHash,
                                                     const std::string& apiLog, const HTTPPacket::Header* header,
                                                     OnHTTPRequestEvent callback, bool skipForceFlag);
    engine::Routine RequestOperation(std::shared_ptr<HTTPPacket> packet);
    // The answer step and the retry prompt hand back a flag that turns true once the
    // packet's routine may go on (null: at once). Plain calls rather than child routines,
    // so a finished packet keeps no routine alive.
    std::shared_ptr<bool> APIResponse(const std::shared_ptr<HTTPPacket>& packet, engine::WebRequest& req);
    static std::shared_ptr<bool> PromptRetry(const std::shared_ptr<HTTPPacket>& packet, RESPONSE_STATE state);
    std::shared_ptr<engine::WebRequest> MakeWebRequest(const HTTPPacket& packet, const std::string& url) const;
    // What the prompt says about a request that failed below the answer.
    static std::string TransportErrorText(const engine::WebRequest& req);
};
