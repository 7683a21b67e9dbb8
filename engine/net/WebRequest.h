#pragma once
// HTTP requests on libcurl's multi interface, pumped once per frame on the main thread
// (at the end of the frame, after drawing); no thread of our own. Results, callbacks and
// waiting routines all see them on the main thread.
//
//   auto req = engine::WebRequest::Post(url, form);
//   req->SetRequestHeader("App-Token", token);
//   req->SetTimeout(15);
//   co_await req->SendWebRequest();
//   if (req->isNetworkError() || req->isHttpError()) ... else req->downloadHandler().text();
//
// Only the addresses the settings name are contacted (NetPolicy.h); any other fails with a
// clear error and nothing is sent. Request headers are never logged.
//
// A request other than GET goes out on a connection of its own that is closed after the
// answer: libcurl resends a request by itself when a kept-alive connection turns out to
// be dead, and a game command must not reach the server twice without the player asking.
// Every answer is buffered up to a byte limit; past it the request fails.
#include "engine/assets/BundleCache.h"
#include "engine/core/Yieldable.h"
#include "engine/net/WWWForm.h"

#include <SDL_surface.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AssetBundle;
class Texture;

// What arrived: the body as text and bytes, and for the texture and bundle requests the
// decoded picture or the loaded bundle.
class DownloadHandler {
public:
    const std::string& text() const { return data_; }
    const std::string& data() const { return data_; }
    std::vector<std::uint8_t> bytes() const { return {data_.begin(), data_.end()}; }
    // Texture requests: the decoded picture (RGBA32), null when it could not be decoded.
    const std::shared_ptr<SDL_Surface>& surface() const { return surface_; }
    // Texture requests, once the engine has a Texture type with FromBytes.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Bundle requests.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }

private:
    friend class WebRequest;
    friend struct NetPump;
    std::string data_;
    std::shared_ptr<SDL_Surface> surface_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<AssetBundle> bundle_;
};

class WebRequest : public Yieldable, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
    enum class Kind { Buffer, Texture, AssetBundle };
    // Why a request did not succeed, for messages that tell the player what happened.
    enum class Failure {
        None,
        NotAllowed,      // refused before sending: an address or header our rules do not allow
        CannotConnect,   // no connection: refused, unreachable, unknown host
        TimedOut,        // the time-out passed
        ConnectionLost,  // the connection broke or closed before the whole answer arrived
        TooLarge,        // the answer passed its byte limit
        Aborted,
        HttpStatus,      // the server answered with a status of 400 or more
        BadData,         // an answer that cannot be used (picture, bundle, hash)
        Other,
    };
    // What any answer may hold unless a request sets its own limit.
    static constexpr std::uint64_t kDefaultMaxResponseBytes = 64ull * 1024 * 1024;

    static std::shared_ptr<WebRequest> Get(const std::string& url);
    // URL-encoded form body.
    static std::shared_ptr<WebRequest> Post(const std::string& url, const WWWForm& form);
    static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType);
    static std::shared_ptr<WebRequest> GetTexture(const std::string& url);
    // A bundle, not cached.
    static std::shared_ptr<WebRequest> GetAssetBundle(const std::string& url);
    // A bundle through the download cache: served from the cache when this version is
    // there (nothing is sent), else downloaded, checked against the hash, cached and loaded.
    // This form keys the cache by the last segment of the address's path.
    static std::shared_ptr<WebRequest> GetAssetBundle(const std::string& url, const Hash128& hash);
    static std::shared_ptr<WebRequest> GetAssetBundle(const std::string& url, const CachedAssetBundle& version);

    ~WebRequest() override;

    // Before sending. A name or value with a line break or other control character is
    // refused (logged by name only) and the request then fails when sent.
    void SetRequestHeader(const std::string& name, const std::string& value);
    std::string GetRequestHeader(const std::string& name) const;
    // Whole seconds for the whole exchange; 0 waits as long as it takes.
    void SetTimeout(int seconds) { timeout_ = seconds < 0 ? 0 : seconds; }
    int timeout() const { return timeout_; }
    // The most bytes the answer's body may have; a longer one fails as TooLarge. 0 means
    // the default limit.
    void SetMaxResponseBytes(std::uint64_t bytes) { maxBytes_ = bytes == 0 ? kDefaultMaxResponseBytes : bytes; }
    std::uint64_t maxResponseBytes() const { return maxBytes_; }

    // Queues the request; it goes out at the end of this frame. Returns itself, to await.
    std::shared_ptr<WebRequest> SendWebRequest();
    // Stops the exchange at once: done, with the error "Request aborted".
    void Abort();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    Kind kind() const { return kind_; }
    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // The exchange failed on our side: no connection, time-out, refused address, abort, or
    // an answer that could not be used (a bundle that does not match its hash).
    bool isNetworkError() const {
        return result_ == Result::ConnectionError || result_ == Result::DataProcessingError;
    }
    // The server answered with a status of 400 or more.
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    // 0 until an answer's status line arrived (and for bundles served from the cache).
    long responseCode() const { return responseCode_; }
    // Empty on success.
    const std::string& error() const { return error_; }
    Failure failure() const { return failure_; }
    bool fromCache() const { return fromCache_; }
    float downloadProgress() const;
    float uploadProgress() const;
    std::uint64_t downloadedBytes() const { return downloaded_; }
    const DownloadHandler& downloadHandler() const { return handler_; }
    // Response headers by name, case-insensitive.
    std::string GetResponseHeader(const std::string& name) const;
    const std::map<std::string, std::string>& responseHeaders() const { return responseHeaders_; }

    // Runs once the request is done (at once when it already is), on the main thread.
    void OnCompleted(std::function<void(WebRequest&)> fn);

    bool keepWaiting() const override { return !isDone(); }
    const char* waitKind() const override { return "WebRequest"; }

    // Main loop side: starts queued requests, moves the transfers on, finishes those that
    // are done. The engine calls it at the end of every frame.
    static void Pump();
    // Blocks up to maxMs for network activity (a test's or a blocking load's wait between
    // pumps, instead of sleeping).
    static void WaitForActivity(int maxMs);
    // Pumps in place until this request is done or maxSeconds of real time have passed.
    bool WaitForCompletion(double maxSeconds);
    // Requests queued or on the wire.
    static int activeCount();
    // Aborts everything. The engine's shutdown does it too, dropping the callbacks first.
    static void AbortAll();

private:
    struct Transfer;
    WebRequest(std::string method, std::string url, Kind kind);
    static std::shared_ptr<WebRequest> Make(std::string method, std::string url, Kind kind);
    void Start();
    void FinishTransfer(int curlCode);
    // The failure follows from the result unless given.
    void Complete(Result r, std::string error);
    void Complete(Result r, std::string error, Failure why);
    void FinishBundle();
    void FinishTexture();

    std::string method_;
    std::string url_;
    Kind kind_;
    std::string body_;
    std::string contentType_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string headerProblem_;
    int timeout_ = 0;
    std::uint64_t maxBytes_ = kDefaultMaxResponseBytes;
    bool tooLarge_ = false;
    bool sent_ = false;
    std::optional<CachedAssetBundle> version_;

    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string statusLine_;
    std::string error_;
    Failure failure_ = Failure::None;
    bool fromCache_ = false;
    std::uint64_t downloaded_ = 0, downloadTotal_ = 0, uploaded_ = 0, uploadTotal_ = 0;
    std::map<std::string, std::string> responseHeaders_;
    DownloadHandler handler_;
    std::vector<std::function<void(WebRequest&)>> completed_;
    std::unique_ptr<Transfer> transfer_;

    friend struct NetPump;
};

}  // namespace engine
