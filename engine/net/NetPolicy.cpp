/*
 * Splits an address with libcurl's URL parser and compares its host with sets of names read from
 * the settings. Parse is the base of the rest: Refusal judges the parts it returns, Redact
 * rebuilds a printable address from them, and the server entries go through it too. The host sets
 * are built anew on each check, so a changed setting counts from the next call.
 */
#include "engine/net/NetPolicy.h"

#include "engine/core/Settings.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <set>

namespace engine {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Part(CURLU* u, CURLUPart part) {
    char* value = nullptr;
    // A part the address lacks, such as a port, makes libcurl return an error code, which becomes
    // an empty string here. A returned value belongs to the caller and needs curl_free.
    if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string out(value);
    curl_free(value);
    return out;
}

void AddHostOf(const nlohmann::json& value, std::set<std::string>& hosts) {
    if (!value.is_string()) return;
    auto parts = NetPolicy::Parse(value.get<std::string>());
    if (parts && !parts->host.empty()) hosts.insert(parts->host);
}

void AddListed(const char* key, std::set<std::string>& hosts) {
    const auto* list = Settings::Find(key);
    if (!list || !list->is_array()) return;
    for (const auto& h : *list) {
        if (!h.is_string()) continue;
        std::string host = Lower(h.get<std::string>());
        // Parse drops the brackets of an IPv6 host, so a listed "[::1]" must become "::1" to
        // match.
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
        if (!host.empty()) hosts.insert(host);
    }
}

std::set<std::string> TestHosts() {
    std::set<std::string> hosts;
    AddListed("testHosts", hosts);
    return hosts;
}

std::set<std::string> AllowedHosts() {
    std::set<std::string> hosts;
    if (const auto* servers = Settings::Find("servers"); servers && servers->is_object())
        for (const auto& [type, entry] : servers->items()) {
            if (!entry.is_object()) continue;
            for (const char* key : {"api", "asset", "web"})
                if (entry.contains(key)) AddHostOf(entry[key], hosts);
        }
    AddListed("allowedHosts", hosts);
    AddListed("testHosts", hosts);
    return hosts;
}

}  // namespace

std::optional<UrlParts> NetPolicy::Parse(const std::string& url) {
    if (url.empty()) return std::nullopt;
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> out;
    // The flag lets schemes unknown to libcurl parse as well, so Refusal can name the scheme
    // instead of calling the address invalid.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        UrlParts p;
        p.scheme = Lower(Part(u, CURLUPART_SCHEME));
        p.host = Lower(Part(u, CURLUPART_HOST));
        if (p.host.size() > 2 && p.host.front() == '[' && p.host.back() == ']') p.host = p.host.substr(1, p.host.size() - 2);
        p.port = Part(u, CURLUPART_PORT);
        p.path = Part(u, CURLUPART_PATH);
        if (!p.scheme.empty() && !p.host.empty()) out = std::move(p);
    }
    curl_url_cleanup(u);
    return out;
}

bool NetPolicy::IsLoopbackHost(const std::string& rawHost) {
    std::string host = Lower(rawHost);
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string NetPolicy::Refusal(const std::string& url) {
    auto parts = Parse(url);
    if (!parts) return "not a valid address";
    if (parts->scheme != "http" && parts->scheme != "https") return "the scheme '" + parts->scheme + "' is not allowed";
    // The host must equal an entry exactly; a subdomain needs an entry of its own.
    if (!AllowedHosts().count(parts->host)) return "the host '" + parts->host + "' is not named in the settings";
    if (parts->scheme == "http" && !IsLoopbackHost(parts->host) && !TestHosts().count(parts->host))
        return "plain HTTP to '" + parts->host + "' is not allowed; it needs HTTPS";
    return {};
}

std::string NetPolicy::Redact(const std::string& url) {
    auto parts = Parse(url);
    if (!parts) return "<invalid address>";
    // Only an IPv6 host contains a colon. Its brackets are put back so the port stays distinct:
    // "::1" with port 8080 prints as "[::1]:8080".
    bool v6 = parts->host.find(':') != std::string::npos;
    std::string out = parts->scheme + "://" + (v6 ? "[" + parts->host + "]" : parts->host);
    if (!parts->port.empty()) out += ":" + parts->port;
    return out + parts->path;
}

}  // namespace engine
