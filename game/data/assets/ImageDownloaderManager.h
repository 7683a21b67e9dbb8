#pragma once
// Fetches pictures by address one at a time and keeps each as a PNG in the image cache,
// so a picture is downloaded once. The manager's object ("ImageDownLoader") exists from
// the first request until its queue is empty, in the scene that made it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/assets/ImageHandler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ImageDownloader {

class Manager : public engine::Behaviour {
public:
    static inline engine::Ref<engine::GameObject> thisObject;
    static inline engine::Ref<Manager> instance;
    // Seconds one picture may take: the queue runs one download at a time, so a server
    // that never answers would otherwise hold back every later picture.
    static inline int DownloadTimeOut = 30;
    // Bytes one picture may have.
    static constexpr std::uint64_t MAX_PICTURE_BYTES = 16ull * 1024 * 1024;

    // Waiting handlers in request order; null until the first request.
    std::unique_ptr<std::vector<std::shared_ptr<ImageHandler>>> m_LoadList;
    bool m_Downloading = false;

    // A new handler, queued, handed back at once; poll its IsFinish.
    static std::shared_ptr<ImageHandler> Download(const std::string& fileName, const std::string& dirName,
                                                  const std::string& url);
    static void Download(std::shared_ptr<ImageHandler> handler);
    void AddDownloadData(std::shared_ptr<ImageHandler> data);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine OnDownLoad(std::shared_ptr<ImageHandler> data);
    engine::RoutineHandle routine_;
    std::shared_ptr<ImageHandler> current_;
};

}  // namespace ImageDownloader
