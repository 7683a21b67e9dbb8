#pragma once
// Which addresses the game may contact. Only hosts that the settings name are reached:
// every address under "servers.<type>.api", ".asset" and ".web", plus the hosts listed in
// the arrays "allowedHosts" and "testHosts". Plain HTTP is allowed to loopback
// (127.0.0.0/8, ::1, localhost) and to the test hosts; every other host needs HTTPS.
#include <optional>
#include <string>

namespace engine {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, IPv6 without brackets
    std::string port;    // empty for the scheme's default
    std::string path;    // with the leading "/"
};

class NetPolicy {
public:
    // The address split by the same parser that sends it, or nothing when it is not a
    // valid absolute URL.
    static std::optional<UrlParts> Parse(const std::string& url);
    // Empty when the address may be contacted, else why not.
    static std::string Refusal(const std::string& url);
    static bool IsLoopbackHost(const std::string& host);
    // The address for logs: scheme, host, port and path; no user name, password or query.
    static std::string Redact(const std::string& url);
};

}  // namespace engine
