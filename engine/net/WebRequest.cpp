/*
 * Runs HTTP requests over one shared libcurl multi handle, driven by Pump without locks or
 * threads. SendWebRequest only queues; the next Pump calls Start, which checks the address and the
 * bundle cache before it builds a transfer. When libcurl reports the end, Pump calls
 * FinishTransfer, which decodes pictures and bundles where needed. Every outcome goes through
 * Complete, which sets the result and runs the callbacks. libcurl's callbacks write into the
 * request through a raw pointer, so the pump's active map holds a shared reference until the
 * transfer ends.
 */
#include "engine/net/WebRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/NetPolicy.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <concepts>

namespace engine {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A line break inside a header would end it and begin another one on the wire.
bool HasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::string LastSegment(const std::string& url) {
    auto parts = NetPolicy::Parse(url);
    if (!parts) return {};
    const std::string& path = parts->path;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sorts libcurl's error codes into the few causes a player can be told about. Codes without a
// case, such as a failed certificate check, become Other.
WebRequest::Failure FailureOf(int curlCode) {
    switch (curlCode) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return WebRequest::Failure::CannotConnect;
        case CURLE_OPERATION_TIMEDOUT: return WebRequest::Failure::TimedOut;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_HTTP2_STREAM: return WebRequest::Failure::ConnectionLost;
        default: return WebRequest::Failure::Other;
    }
}


}  // namespace

// Owns what libcurl uses by pointer during one transfer. The easy handle is cleaned up first
// because it still refers to the URL handle, the header list and the error buffer. It must have
// left the multi handle before this is destroyed.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (headers) curl_slist_free_all(headers);
    }
};

struct NetPump {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> queued;
    // Started transfers by their easy handle. The reference keeps a request alive while libcurl
    // holds its raw pointer, even if the caller has dropped it.
    std::map<CURL*, std::shared_ptr<WebRequest>> active;
    bool hooked = false;
    // True while Pump runs, so a completion callback cannot enter it a second time.
    bool pumping = false;

    static NetPump& Get() {
        static NetPump p;
        if (!p.hooked) {
            p.hooked = true;
            curl_global_init(CURL_GLOBAL_DEFAULT);
            p.multi = curl_multi_init();
            // Requests go out after the frame has been drawn.
            Engine::AddSystem(FramePhase::EndOfFrame, [] { WebRequest::Pump(); }, 0);
            // At shutdown the objects that asked are gone already: end every request
            // without calling back into them.
            Engine::AddResetHook([] {
                auto& pump = Get();
                for (auto& r : pump.queued) r->completed_.clear();
                for (auto& [e, r] : pump.active) r->completed_.clear();
                WebRequest::AbortAll();
            });
        }
        return p;
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        // Checked before appending, so the buffer never passes the limit: with a limit of 100 and
        // 90 bytes held, a chunk of 11 is dropped whole.
        if (r->handler_.data_.size() + n > r->maxBytes_) {
            // Any count but n ends the transfer with a write error.
            r->tooLarge_ = true;
            return 0;
        }
        r->handler_.data_.append(data, n);
        return n;
    }

    // libcurl calls this once per header line, with the line end included and no terminating zero.
    // "Content-Type: text/html" is stored as "content-type" with "text/html"; the lower case is
    // what GetResponseHeader looks up. A repeated header keeps its last value.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after an interim one) starts over.
            r->statusLine_ = line;
            r->responseHeaders_.clear();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            size_t start = value.find_first_not_of(" \t");
            value = start == std::string::npos ? "" : value.substr(start);
            r->responseHeaders_[Lower(line.substr(0, colon))] = value;
        }
        return size * count;
    }

    // A total of 0 means the size is not known yet. Returning anything but 0 here could make
    // libcurl abort the transfer.
    static int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
        auto* r = static_cast<WebRequest*>(user);
        r->downloadTotal_ = static_cast<std::uint64_t>(dltotal);
        r->downloaded_ = static_cast<std::uint64_t>(dlnow);
        r->uploadTotal_ = static_cast<std::uint64_t>(ultotal);
        r->uploaded_ = static_cast<std::uint64_t>(ulnow);
        return 0;
    }
};

WebRequest::WebRequest(std::string method, std::string url, Kind kind)
    : method_(std::move(method)), url_(std::move(url)), kind_(kind) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Make(std::string method, std::string url, Kind kind) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(method), std::move(url), kind));
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Make("GET", url, Kind::Buffer); }

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const WWWForm& form) {
    return Post(url, form.Encode(), WWWForm::contentType());
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body, const std::string& contentType) {
    auto r = Make("POST", url, Kind::Buffer);
    r->body_ = std::move(body);
    r->contentType_ = contentType;
    return r;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) { return Make("GET", url, Kind::Texture); }

std::shared_ptr<WebRequest> WebRequest::GetAssetBundle(const std::string& url) {
    return Make("GET", url, Kind::AssetBundle);
}

std::shared_ptr<WebRequest> WebRequest::GetAssetBundle(const std::string& url, const Hash128& hash) {
    return GetAssetBundle(url, CachedAssetBundle{LastSegment(url), hash});
}

std::shared_ptr<WebRequest> WebRequest::GetAssetBundle(const std::string& url, const CachedAssetBundle& version) {
    auto r = Make("GET", url, Kind::AssetBundle);
    r->version_ = version;
    return r;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_) {
        Log::Warningf("WebRequest: header '{}' set after sending; ignored", name);
        return;
    }
    if (name.empty() || HasControl(name) || name.find(':') != std::string::npos || HasControl(value)) {
        // The value may be a secret: only the name goes to the log.
        Log::Warningf("WebRequest: refused request header '{}': control character or bad name", name.substr(0, 100));
        // Nothing clears this again, so Start fails the request even if a valid header is set
        // afterwards.
        headerProblem_ = "Refused request header '" + name.substr(0, 100) + "'";
        return;
    }
    // Header names compare without regard to case. Setting one again replaces its value but keeps
    // the first spelling and position, so no header is sent twice.
    for (auto& [n, v] : headers_)
        if (Lower(n) == Lower(name)) {
            v = value;
            return;
        }
    headers_.emplace_back(name, value);
}

std::string WebRequest::GetRequestHeader(const std::string& name) const {
    for (const auto& [n, v] : headers_)
        if (Lower(n) == Lower(name)) return v;
    return {};
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = responseHeaders_.find(Lower(name));
    return it == responseHeaders_.end() ? std::string() : it->second;
}

// Stays at 0 while the total is unknown and reads 1 once the request is done, even after a
// failure. With 512 of 2048 bytes it gives 0.25.
float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    if (downloadTotal_ == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(downloadTotal_)));
}

float WebRequest::uploadProgress() const {
    if (isDone()) return 1.0f;
    if (uploadTotal_ == 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(uploaded_) / static_cast<double>(uploadTotal_)));
}

void WebRequest::OnCompleted(std::function<void(WebRequest&)> fn) {
    if (!fn) return;
    if (isDone()) fn(*this);
    else completed_.push_back(std::move(fn));
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    auto self = shared_from_this();
    if (sent_) {
        Log::Warningf("WebRequest: {} {} was already sent", method_, NetPolicy::Redact(url_));
        return self;
    }
    sent_ = true;
    // The queue shares ownership, so a caller may send a request and let go of it.
    NetPump::Get().queued.push_back(self);
    return self;
}

// Derives the failure from the result alone. A connection error says too little for that and
// becomes Other, so callers that know the cause pass it themselves.
void WebRequest::Complete(Result r, std::string error) {
    Failure why = Failure::Other;
    switch (r) {
        case Result::Success:
        case Result::InProgress: why = Failure::None; break;
        case Result::ProtocolError: why = Failure::HttpStatus; break;
        case Result::DataProcessingError: why = Failure::BadData; break;
        case Result::ConnectionError: why = Failure::Other; break;
    }
    Complete(r, std::move(error), why);
}

// The result is set before the callbacks run, so they see a finished request, and a callback
// registered from inside one runs at once. The list is moved out first, so each callback runs once
// and the loop does not walk a list that can change. The caller must hold a reference, since a
// callback may drop the others.
void WebRequest::Complete(Result r, std::string error, Failure why) {
    result_ = r;
    error_ = std::move(error);
    failure_ = why;
    auto fns = std::move(completed_);
    completed_.clear();
    for (auto& f : fns) f(*this);
}

// Goes from the cheapest refusal to the real transfer. The address is checked before the cache, so
// a bundle from a host that is not allowed is not served from a cached copy either.
void WebRequest::Start() {
    auto& pump = NetPump::Get();
    if (!headerProblem_.empty()) return Complete(Result::ConnectionError, headerProblem_, Failure::NotAllowed);
    if (std::string why = NetPolicy::Refusal(url_); !why.empty()) {
        Log::Warningf("WebRequest: refused {} {}: {}", method_, NetPolicy::Redact(url_), why);
        return Complete(Result::ConnectionError, "Refused address: " + why, Failure::NotAllowed);
    }
    if (version_) {
        if (!version_->hash.isValid() || !AssetBundle::IsSafeName(version_->name, "WebRequest.GetAssetBundle"))
            return Complete(Result::DataProcessingError, "Refused bundle version: bad name or hash");
        if (Caching::IsVersionCached(*version_)) {
            std::string why;
            if (auto bundle = Caching::Load(version_->name, version_->hash, &why)) {
                fromCache_ = true;
                handler_.bundle_ = std::move(bundle);
                return Complete(Result::Success, {});
            }
            // The cache can also fail to load because a bundle of this name is in use. Downloading
            // would not help then, so the request ends here.
            if (AssetBundle::FindLoaded(version_->name))
                return Complete(Result::DataProcessingError, "The bundle '" + version_->name + "' is already loaded");
            // A damaged copy was dropped; fetch it again.
        }
    }

    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    t.easy = curl_easy_init();
    t.url = curl_url();
    if (!t.easy || !t.url ||
        curl_url_set(t.url, CURLUPART_URL, url_.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        transfer_.reset();
        return Complete(Result::ConnectionError, "Cannot set up the request");
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_CURLU, t.url);
    // Holds libcurl itself to the two schemes that NetPolicy::Refusal lets through.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could lead to a host not named
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Lumora/" LUMORA_VERSION);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &NetPump::OnWrite);
    // A raw pointer, valid because the active map holds the request until the easy handle is taken
    // out of the multi handle.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &NetPump::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &NetPump::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // libcurl calls the progress function only when this is switched off.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    // Seconds become milliseconds, 15 giving 15000. With 0 the option stays unset and libcurl sets
    // no limit on the whole transfer.
    if (timeout_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_) * 1000L);
    // Refused early when the answer announces a longer body; the write callback holds the
    // limit for answers that do not say.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    if (method_ != "GET") {
        // Never on a kept-alive connection, and none kept after: a dead connection found
        // on reuse makes libcurl send the request again on a new one by itself.
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    // A proxy from the environment would look for the loopback address on its own machine, so
    // these hosts bypass it.
    if (auto parts = NetPolicy::Parse(url_); parts && NetPolicy::IsLoopbackHost(parts->host))
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");

    bool hasContentType = false;
    for (const auto& [n, v] : headers_) {
        // A content type set by the caller wins over the one given to Post; sending both would
        // repeat the header.
        hasContentType = hasContentType || Lower(n) == "content-type";
        t.headers = curl_slist_append(t.headers, (n + ": " + v).c_str());
    }
    if (method_ == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the body, so
        // body_ must stay unchanged until the transfer is over.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body_.data());
        if (!hasContentType && !contentType_.empty())
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + contentType_).c_str());
        // A name without a value removes the header. Otherwise libcurl may add "Expect:
        // 100-continue" to a larger body and wait for an interim answer before sending it.
        t.headers = curl_slist_append(t.headers, "Expect:");
        uploadTotal_ = body_.size();
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    // After a failed add the multi handle does not know the easy handle, so it can be freed
    // directly.
    if (curl_multi_add_handle(pump.multi, e) != CURLM_OK) {
        transfer_.reset();
        return Complete(Result::ConnectionError, "Cannot start the request");
    }
    pump.active[e] = shared_from_this();
}

// Pump has already taken the request out of the active map. The handle leaves the multi handle
// first, then status and error text are copied, because resetting the transfer frees both the
// handle and the error buffer.
void WebRequest::FinishTransfer(int code) {
    auto& pump = NetPump::Get();
    CURL* e = transfer_->easy;
    curl_multi_remove_handle(pump.multi, e);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    std::string curlError = transfer_->errbuf[0] ? transfer_->errbuf : curl_easy_strerror(static_cast<CURLcode>(code));
    transfer_.reset();

    // Must come before the general error check: when OnWrite stops a transfer, libcurl reports a
    // write error, which FailureOf would turn into Other.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        handler_.data_.clear();
        std::string why = "The answer is larger than " + std::to_string(maxBytes_) + " bytes";
        Log::Warningf("WebRequest: {} {} refused: {}", method_, NetPolicy::Redact(url_), why);
        return Complete(Result::ConnectionError, why, Failure::TooLarge);
    }
    if (code != CURLE_OK) {
        Log::Warningf("WebRequest: {} {} failed: {}", method_, NetPolicy::Redact(url_), curlError);
        return Complete(Result::ConnectionError, curlError, FailureOf(code));
    }
    // The body of an error answer stays readable in the handler. Redirects are not followed, so a
    // 302 passes this check like any other status below 400.
    if (status >= 400) {
        return Complete(Result::ProtocolError, statusLine_.empty() ? "HTTP " + std::to_string(status) : statusLine_);
    }
    if (kind_ == Kind::Texture) return FinishTexture();
    if (kind_ == Kind::AssetBundle) return FinishBundle();
    Complete(Result::Success, {});
}

void WebRequest::FinishTexture() {
    // The same gate as every other picture: PNG or JPEG by signature, size read from the
    // header before anything is decoded.
    std::string why;
    SDL_Surface* decoded = Texture::DecodeImage(handler_.data_, NetPolicy::Redact(url_), &why);
    if (!decoded) return Complete(Result::DataProcessingError, "Cannot decode the picture: " + why);
    // The handler keeps the decoded surface for surface(), and the texture is made from a separate
    // copy, so the two do not share pixels.
    SDL_Surface* forTexture = SDL_DuplicateSurface(decoded);
    handler_.surface_ = std::shared_ptr<SDL_Surface>(decoded, SDL_FreeSurface);
    if (!forTexture) return Complete(Result::DataProcessingError, std::string("Cannot copy the picture: ") + SDL_GetError());
    std::string file = LastSegment(url_);
    // Only the last extension goes: "/icons/sword.v2.png" names the texture "sword.v2".
    size_t dot = file.rfind('.');
    handler_.texture_ = Texture::FromSurface(forTexture, dot == std::string::npos ? file : file.substr(0, dot));
    if (handler_.texture_) handler_.texture_->path = NetPolicy::Redact(url_);
    Complete(Result::Success, {});
}

// Takes the bytes out of the handler, so text() and data() are empty for bundle requests. With a
// version, the hash is compared before anything is stored or loaded, so a mismatch reaches neither
// the cache nor the engine.
void WebRequest::FinishBundle() {
    std::string bytes = std::move(handler_.data_);
    handler_.data_.clear();
    if (version_) {
        Hash128 got = Hash128::Compute(bytes);
        if (!(got == version_->hash)) {
            Log::Warningf("WebRequest: the bundle '{}' from {} does not match its hash (expected {}, got {}); rejected",
                          version_->name, NetPolicy::Redact(url_), version_->hash.ToString(), got.ToString());
            return Complete(Result::DataProcessingError, "The bundle does not match its hash");
        }
        if (Caching::ready()) {
            std::string why;
            // Stored before loading because the load takes the bytes away. A failed store is only
            // logged; the bundle still loads from memory.
            if (!Caching::Store(version_->name, version_->hash, bytes, &why))
                Log::Warningf("WebRequest: the bundle '{}' is not cached: {}", version_->name, why);
        }
    }
    AssetBundle::LoadFailure why = AssetBundle::LoadFailure::None;
    auto bundle = AssetBundle::LoadFromMemory(std::move(bytes), NetPolicy::Redact(url_), &why);
    if (!bundle) {
        // Removes the copy stored above when it cannot be read, so the next request does not find
        // it. A name clash says nothing about the bytes, so the cached copy stays.
        if (version_ && why == AssetBundle::LoadFailure::Unreadable)
            Caching::ClearCachedVersion(version_->name, version_->hash);
        return Complete(Result::DataProcessingError, why == AssetBundle::LoadFailure::AlreadyLoaded
                                                         ? "A bundle of that name is already loaded"
                                                         : "The download is not a usable bundle");
    }
    handler_.bundle_ = std::move(bundle);
    Complete(Result::Success, {});
}

void WebRequest::Abort() {
    if (isDone()) return;
    // Removing the request from the map or the queue may drop the last other reference; this one
    // keeps it alive through Complete.
    auto self = shared_from_this();
    auto& pump = NetPump::Get();
    if (transfer_) {
        // The handle is also the map's key, so both removals come before the reset that frees it.
        curl_multi_remove_handle(pump.multi, transfer_->easy);
        pump.active.erase(transfer_->easy);
        transfer_.reset();
    }
    auto& q = pump.queued;
    q.erase(std::remove(q.begin(), q.end(), self), q.end());
    Complete(Result::ConnectionError, "Request aborted", Failure::Aborted);
}

void WebRequest::Pump() {
    auto& pump = NetPump::Get();
    if (pump.pumping) return;
    pump.pumping = true;
    // Works on a batch of its own: a request sent by a callback during this loop lands in the
    // emptied queue and waits for the next Pump. One aborted meanwhile is already done and is
    // skipped.
    auto queued = std::move(pump.queued);
    pump.queued.clear();
    for (auto& r : queued)
        if (!r->isDone()) r->Start();
    if (!pump.active.empty()) {
        int running = 0;
        // Does not block; it moves data that is ready and returns.
        curl_multi_perform(pump.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(pump.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = pump.active.find(msg->easy_handle);
            if (it == pump.active.end()) continue;
            // The copied reference keeps the request alive after the map entry is erased. The code
            // is copied too, since removing the handle in FinishTransfer invalidates the message.
            auto r = it->second;
            int code = msg->data.result;
            pump.active.erase(it);
            r->FinishTransfer(code);
        }
    }
    pump.pumping = false;
}

void WebRequest::WaitForActivity(int maxMs) {
    auto& pump = NetPump::Get();
    // Queued requests have no socket to wait on yet, so without a started transfer this returns at
    // once.
    if (pump.active.empty() || maxMs <= 0) return;
    curl_multi_poll(pump.multi, nullptr, 0, maxMs, nullptr);
}

// Sends the request if needed and pumps at least once, even with maxSeconds at 0. Each round also
// advances other requests and may run their callbacks. On false the request is not aborted and
// goes on with later pumps.
bool WebRequest::WaitForCompletion(double maxSeconds) {
    auto self = shared_from_this();
    if (!sent_) SendWebRequest();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!isDone()) {
        if (NetPump::Get().pumping) return false;  // not from inside a completion callback
        Pump();
        if (isDone()) break;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Short waits keep the deadline check frequent; one poll overruns it by about 10 ms at
        // most.
        WaitForActivity(10);
    }
    return true;
}

int WebRequest::activeCount() {
    auto& pump = NetPump::Get();
    return static_cast<int>(pump.queued.size() + pump.active.size());
}

void WebRequest::AbortAll() {
    auto& pump = NetPump::Get();
    // Works on a copy because each Abort removes its request from the queue or the map.
    std::vector<std::shared_ptr<WebRequest>> all = pump.queued;
    for (auto& [e, r] : pump.active) all.push_back(r);
    for (auto& r : all) r->Abort();
}

}  // namespace engine
