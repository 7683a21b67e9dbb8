/*
 * Works through a queue of picture requests, one at a time. The static Download creates the
 * manager object when there is none and queues the handler; Update takes the front handler and
 * starts OnDownLoad, which fills it from the disk cache or the web. m_Downloading holds Update
 * back until that routine has given its result. Once the list is empty, Update destroys the
 * object, and the next request builds another.
 */
#include "game/data/assets/ImageDownloaderManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "game/data/assets/ImageLocalCache.h"

LUMORA_REGISTER_AS(ImageDownloader::Manager, "ImageDownloader.Manager");

namespace ImageDownloader {

namespace {
auto Now() { return std::chrono::system_clock::now(); }
}  // namespace

std::shared_ptr<ImageHandler> Manager::Download(const std::string& fileName, const std::string& dirName,
                                                const std::string& url) {
    auto handler = std::make_shared<ImageHandler>(fileName, dirName, url, TextureFormat::RGBA32);
    Download(handler);
    return handler;
}

void Manager::Download(std::shared_ptr<ImageHandler> handler) {
    if (!instance) {
        engine::GameObject* go = engine::GameObject::Create("ImageDownLoader");
        go->AddComponent<Manager>();
    }
    // Awake of the new component is what sets instance, so it is read again here and not taken
    // from AddComponent.
    if (Manager* m = instance.get()) m->AddDownloadData(std::move(handler));
}

void Manager::AddDownloadData(std::shared_ptr<ImageHandler> data) {
    if (!data) return;
    if (!m_LoadList) m_LoadList = std::make_unique<std::vector<std::shared_ptr<ImageHandler>>>();
    // A handler used before still carries its old result; without the reset a caller polling
    // IsFinish would take that for the new answer. Names and address stay.
    if (data->IsFinish) data->Reset();
    m_LoadList->push_back(std::move(data));
}

void Manager::Awake() {
    // A second manager removes itself and leaves the live one's static references alone.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    thisObject = gameObject();
    m_LoadList.reset();
    m_Downloading = false;
}

void Manager::Update() {
    // A null list means nothing was requested yet, so the object stays; only a list that exists
    // and is empty ends it.
    if (instance.get() != this || m_Downloading || !m_LoadList) return;
    if (!m_LoadList->empty()) {
        // Set before the routine starts, because a cache hit can clear it without ever waiting.
        m_Downloading = true;
        auto next = m_LoadList->front();
        m_LoadList->erase(m_LoadList->begin());
        routine_ = StartCoroutine(OnDownLoad(std::move(next)));
        return;
    }
    Destroy(gameObject());
    // Cleared at once, so a request made before the destruction completes creates a new manager
    // and does not join this one.
    instance.Reset();
    thisObject.Reset();
}

void Manager::OnDestroy() {
    // A duplicate or an already replaced manager must not clear the references of the current one.
    if (instance.get() == this) {
        instance.Reset();
        thisObject.Reset();
    }
    if (routine_) StopCoroutine(routine_);
    routine_.reset();
    m_Downloading = false;
    // The picture being fetched has already left the list, so this blanks only the handlers still
    // waiting.
    if (m_LoadList)
        for (auto& h : *m_LoadList)
            if (h) h->Reset("", "", "");
    m_LoadList.reset();
}

engine::Routine Manager::OnDownLoad(std::shared_ptr<ImageHandler> data) {
    engine::Log::Info(" >>>> ImageDownLoader : OnDownLoad(" + data->FilePath() + ")");
    if (auto cached = ImageLocalCache::LoadImage(*data)) {
        data->SetDownloadData(std::move(cached), Now());
        m_Downloading = false;
        co_return;
    }
    auto req = engine::WebRequest::Get(data->Url);
    req->SetTimeout(DownloadTimeOut);
    req->SetMaxResponseBytes(MAX_PICTURE_BYTES);
    req->SendWebRequest();
    while (!req->isDone()) co_await engine::WaitForSeconds(0.1f);
    if (req->isNetworkError() || req->isHttpError()) {
        std::string why = req->error();
        if (why.empty()) why = "HTTP " + std::to_string(req->responseCode());
        engine::Log::Error("Download Error:" + why);
        data->SetDownloadData(nullptr, Now());
        m_Downloading = false;
        co_return;
    }
    auto texture = engine::Texture::FromBytes(data->FileName, req->downloadHandler().data(), "", data->FileName);
    if (!texture) {
        // A picture that does not decode is a failure, not an empty success.
        engine::Log::Error("Download Error:the picture cannot be decoded");
        data->SetDownloadData(nullptr, Now());
        m_Downloading = false;
        co_return;
    }
    // What SaveImage hands back is what the caller gets; a failed write still yields the
    // downloaded texture.
    texture = ImageLocalCache::SaveImage(std::move(texture), data->FilePath());
    data->SetDownloadData(std::move(texture), Now());
    m_Downloading = false;
}

}  // namespace ImageDownloader
