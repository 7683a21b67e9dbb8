#pragma once
// The one check every server answer passes before anything in it is used: the
// transport outcome and the answer's top-level fields become one verdict.
#include "game/data/net/HTTPPacket.h"
#include "game/data/net/RESPONSE_STATE.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ResponseHandler {
public:
    static constexpr const char* ERROR_CODE = "error_code";
    static constexpr const char* REVIEW_VERSION = "is_review_version";
    static constexpr const char* ENABLE_VERSION = "is_enable_version";
    static constexpr const char* BUNDLE_VERSION = "bundle_version";
    static constexpr const char* RETRY = "retry";

    explicit ResponseHandler(std::shared_ptr<HTTPPacket> packet) : m_PacketToValidate(std::move(packet)) {}

    // On the packet's error and response text; the first check that holds decides.
    RESPONSE_STATE Validate();

    static bool IsValidJson(std::string_view json);
    static bool IsMaintainenceMode(std::string_view json);
    static bool IsUpdateVersionExists(std::string_view json);
    static bool IsForceToTitle(std::string_view json);
    static bool IsNeglect(std::string_view json);
    static bool IsRetryAble(std::string_view json);
    static bool IsForceDeleteReceipt(std::string_view json);
    static bool IsRetryProhibited(std::string_view json);
    static bool IsResponseSucceed(std::string_view json);
    // Also marks a new asset version in the data store when the server's differs.
    static bool IsAssetBundleUpdate(std::string_view json);

    // Deletes every stored purchase receipt (the billing bridge sets it once it runs);
    // without one nothing is deleted.
    static inline std::function<void()> DeleteAllReceipts;

private:
    std::shared_ptr<HTTPPacket> m_PacketToValidate;
};
