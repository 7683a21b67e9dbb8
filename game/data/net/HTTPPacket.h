#pragma once
// One HTTP request of the game and its life: made once, sent, perhaps sent again after a
// retry prompt, and finished with one callback.
#include "engine/core/Routine.h"
#include "engine/net/WWWForm.h"
#include "game/data/net/RESPONSE_STATE.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class AssetBundle;
class Texture;
}  // namespace engine

enum class HTTP_PACKET_STATUS : int {
    CREATE = 0,
    REQUEST = 1,
    TIMEOUT = 2,
    ERROR = 3,
    RETRY = 4,
    CANCEL = 5,
    FORCE_CANCEL = 6,
    SUCCEEDED = 7,
};

// What a packet downloads.
enum class HTTP_PACKET_RESOURCE : int { TEXT = 0, BINARY = 1, ASSETBUNDLE = 2, TEXTURE = 3 };

// The outcome handed to a packet's callback.
enum class HTTP_REQUEST_EVENT : int { ERROR = 0, COMPLETE = 1 };

const char* ToString(HTTP_PACKET_STATUS status);

class HTTPPacket;
using OnHTTPRequestEvent = std::function<void(HTTP_REQUEST_EVENT requestEvent, const std::shared_ptr<HTTPPacket>& packet)>;

class HTTPPacket {
public:
    using Header = std::vector<std::pair<std::string, std::string>>;

    HTTP_PACKET_STATUS status = HTTP_PACKET_STATUS::CREATE;
    // Built once when the packet is made and sent unchanged with every attempt.
    Header header;
    // The transport error, or the text the retry prompt shows; empty when none.
    std::string error;
    int requestCount = 0;
    engine::WWWForm postData;
    // The answer: text for TEXT and BINARY (the bytes), else the texture or bundle.
    std::string response;
    std::shared_ptr<engine::Texture> responseTexture;
    std::shared_ptr<engine::AssetBundle> responseBundle;
    HTTP_PACKET_RESOURCE resource = HTTP_PACKET_RESOURCE::TEXT;
    // When not empty, the address to use instead of the API address.
    std::string urlOverride;
    engine::RoutineHandle routine;
    OnHTTPRequestEvent callback;
    int packetNumber = -1;
    // A version-update verdict counts as success instead of ending the packet.
    bool skipForce = false;
    // The query text appended to the address.
    std::string apiLog;
    RESPONSE_STATE ResponseState = RESPONSE_STATE::NONE;
    // The body before encoding, for the request log (secret values are masked there).
    std::string bodyText;
    bool isInitEndpoint = false;

    bool isSucceeded() const { return status == HTTP_PACKET_STATUS::SUCCEEDED; }
    bool isBusy() const {
        return status != HTTP_PACKET_STATUS::CANCEL && status != HTTP_PACKET_STATUS::FORCE_CANCEL &&
               status != HTTP_PACKET_STATUS::SUCCEEDED;
    }
    bool isError() const {
        return status == HTTP_PACKET_STATUS::TIMEOUT || status == HTTP_PACKET_STATUS::ERROR ||
               status == HTTP_PACKET_STATUS::CANCEL || status == HTTP_PACKET_STATUS::FORCE_CANCEL;
    }
    bool isRetry() const { return status == HTTP_PACKET_STATUS::RETRY; }
    bool isForced() const { return status == HTTP_PACKET_STATUS::FORCE_CANCEL; }
    HTTP_REQUEST_EVENT requestStatus() const {
        return status == HTTP_PACKET_STATUS::SUCCEEDED ? HTTP_REQUEST_EVENT::COMPLETE : HTTP_REQUEST_EVENT::ERROR;
    }
    // The header's value, empty when absent.
    std::string HeaderValue(const std::string& name) const;

    // Only while the status is TIMEOUT to FORCE_CANCEL: RETRY when retryEnable, else
    // CANCEL; true then. Otherwise nothing changes and the result is false.
    bool SetRetry(bool retryEnable);
};
