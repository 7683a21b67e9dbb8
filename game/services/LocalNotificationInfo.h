#pragma once
// What a local notification shows.
#include <cstdint>
#include <string>

namespace Quarn {

struct LocalNotificationInfo {
    std::string title;
    std::string message;  // also the ticker text
    int id = 0;           // a new notification with the same id replaces the old one
    std::uint8_t color[4] = {255, 68, 68, 255};
    bool sound = true, vibrate = true, light = true;
    std::string licon = "notify_icon_large";

    void SetID(int newId) { id = newId; }
};

}  // namespace Quarn
