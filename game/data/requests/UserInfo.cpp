#include "game/data/requests/UserInfo.h"

#include <fmt/format.h>

std::string UserInfo::ToString() const {
    return fmt::format("user_id:{} user_name:{} sex:{} heart:{} coin:{} task_id:{} stage_id:{}", user_id, user_name, sex,
                       heart, coin, task_id, stage_id);
}
