/*
 * Gives statuses their log names, looks up headers, and guards the step where a retry prompt's
 * answer changes a packet's status. HTTP's OnRetryYes and OnRetryNo both go through SetRetry.
 */
#include "game/data/net/HTTPPacket.h"

#include "engine/core/Log.h"

const char* ToString(HTTP_PACKET_STATUS status) {
    switch (status) {
        case HTTP_PACKET_STATUS::CREATE: return "CREATE";
        case HTTP_PACKET_STATUS::REQUEST: return "REQUEST";
        case HTTP_PACKET_STATUS::TIMEOUT: return "TIMEOUT";
        case HTTP_PACKET_STATUS::ERROR: return "ERROR";
        case HTTP_PACKET_STATUS::RETRY: return "RETRY";
        case HTTP_PACKET_STATUS::CANCEL: return "CANCEL";
        case HTTP_PACKET_STATUS::FORCE_CANCEL: return "FORCE_CANCEL";
        case HTTP_PACKET_STATUS::SUCCEEDED: return "SUCCEEDED";
    }
    return "?";
}

std::string HTTPPacket::HeaderValue(const std::string& name) const {
    // The match is exact, including case; the first of duplicate names wins.
    for (const auto& [k, v] : header)
        if (k == name) return v;
    return {};
}

bool HTTPPacket::SetRetry(bool retryEnable) {
    // The range test relies on the enum's order: SUCCEEDED (7) is refused, while RETRY (4) is
    // accepted, so a second answer replaces the first.
    const int s = static_cast<int>(status);
    if (s < static_cast<int>(HTTP_PACKET_STATUS::TIMEOUT) || s > static_cast<int>(HTTP_PACKET_STATUS::FORCE_CANCEL)) {
        engine::Log::Error(std::string("HTTPPacket.SetRetry: status stays ") + ToString(status));
        return false;
    }
    status = retryEnable ? HTTP_PACKET_STATUS::RETRY : HTTP_PACKET_STATUS::CANCEL;
    engine::Log::Error(std::string("HTTPPacket.SetRetry: status ") + ToString(status));
    return true;
}
