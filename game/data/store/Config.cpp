/*
 * Turns name and value rows into typed settings. Both constructors end in Build, which skips null
 * rows and unknown names and passes the others to Apply. Apply finds the member for a name in
 * kIntKeys and stores the parsed integer, while the one text key is handled apart. A new integer
 * setting therefore needs a member in the class and an entry in the table.
 */
#include "game/data/store/Config.h"

#include "engine/core/Log.h"
#include "game/data/store/DataManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace {

// Ties a row name to the member it sets, so one loop can serve all the integer settings.
struct IntKey {
    std::string_view name;
    int Config::*field;
};

// The size must equal the number of entries: too small does not compile, and too large adds
// entries with an empty name and a null member pointer.
const std::array<IntKey, 29> kIntKeys = {{
    {"USER_MAX_HEART", &Config::USER_MAX_HEART},
    {"USER_MAX_EXT_HEART", &Config::USER_MAX_EXT_HEART},
    {"USER_HEART_RECOVERY_INTERVAL", &Config::USER_HEART_RECOVERY_INTERVAL},
    {"HEART_RECOVERY_DISPLAY_COIN", &Config::HEART_RECOVERY_DISPLAY_COIN},
    {"GAME_START_DAY_HOUR", &Config::GAME_START_DAY_HOUR},
    {"SCORE_MAX", &Config::SCORE_MAX},
    {"PUZZULE_CONTINUE_CREDIT", &Config::PUZZULE_CONTINUE_CREDIT},
    {"PUZZULE_CONTINUE_TURN", &Config::PUZZULE_CONTINUE_TURN},
    {"ENABLE_BOTTLE_MESSAGE_TASK_ID", &Config::ENABLE_BOTTLE_MESSAGE_TASK_ID},
    {"CREDIT_MAX_PAY", &Config::CREDIT_MAX_PAY},
    {"CREDIT_MAX_FREE", &Config::CREDIT_MAX_FREE},
    {"VIEW_AD_MAX_COUNT_PER_DAY", &Config::VIEW_AD_MAX_COUNT_PER_DAY},
    {"VIEW_AD_REWARD_COIN_NUM", &Config::VIEW_AD_REWARD_COIN_NUM},
    {"REVIEW_RECOMAND_STAGE_ID", &Config::REVIEW_RECOMAND_STAGE_ID},
    {"ANDROID_REVIEW_GAP", &Config::ANDROID_REVIEW_GAP},
    {"PUZZULE_CHARA_TARGET_SCORE_RATE", &Config::PUZZULE_CHARA_TARGET_SCORE_RATE},
    {"PUZZULE_BLOCK_COUNT_NEKOKAN", &Config::PUZZULE_BLOCK_COUNT_NEKOKAN},
    {"FLAG_VIEW_SYSEM_GUIDE_GUERRILLA", &Config::FLAG_VIEW_SYSEM_GUIDE_GUERRILLA},
    {"FLAG_VIEW_HOW_TO_PLAY", &Config::FLAG_VIEW_HOW_TO_PLAY},
    {"PUZZULE_NEKOKAN_POINT_2", &Config::PUZZULE_NEKOKAN_POINT_2},
    {"PUZZULE_NEKOKAN_POINT_3", &Config::PUZZULE_NEKOKAN_POINT_3},
    {"PUZZULE_NEKOKAN_POINT_4", &Config::PUZZULE_NEKOKAN_POINT_4},
    {"HARD_MODE_STAGE_ID", &Config::HARD_MODE_STAGE_ID},
    {"PUZZLE_LOCK_CHARACTER_COST", &Config::PUZZLE_LOCK_CHARACTER_COST},
    {"PUZZLE_LEVEL_BONUS_RATE", &Config::PUZZLE_LEVEL_BONUS_RATE},
    {"PUZZLE_RESET_SCORE_COIN", &Config::PUZZLE_RESET_SCORE_COIN},
    {"PUZZLE_RESET_SCORE_HEAET_PRESENT", &Config::PUZZLE_RESET_SCORE_HEAET_PRESENT},
    {"PUZZULE_DEFAULT_SCORE", &Config::PUZZULE_DEFAULT_SCORE},
    {"MAID_APEAER_TASK_ID", &Config::MAID_APEAER_TASK_ID},
}};

constexpr std::string_view kTextKey = "HARD_MODE_ERROR_TEXT";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal integer with an optional sign and white space around it.
std::optional<int> ParseInt(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is removed here. The digit check then
    // refuses "+-5", which would otherwise read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    }
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12a" stops at the "a" and is refused, as are an empty text
    // and a number too large for int.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Replaces a backslash followed by n with one line feed, so the four characters a, backslash, n, b
// become three. Any other backslash, also one at the very end, is kept.
std::string WithLineBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

Config::Config() {
    DataManager* dm = DataManager::Instance();
    if (dm && dm->IsListExist<MasterServerConfig>()) Build(*dm->GetDataList<MasterServerConfig>());
}

Config::Config(const std::vector<std::shared_ptr<MasterServerConfig>>& rows) { Build(rows); }

const std::vector<std::string_view>& Config::Keys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (const IntKey& key : kIntKeys) {
            k.push_back(key.name);
            // The text key is not in kIntKeys, so it is slotted in here to keep the declaration
            // order.
            if (key.name == "HARD_MODE_STAGE_ID") k.push_back(kTextKey);
        }
        return k;
    }();
    return keys;
}

bool Config::Apply(std::string_view name, std::string_view value) {
    if (name == kTextKey) {
        HARD_MODE_ERROR_TEXT = WithLineBreaks(value);
        return true;
    }
    for (const IntKey& key : kIntKeys) {
        if (key.name != name) continue;
        auto v = ParseInt(value);
        if (!v) return false;
        this->*key.field = *v;
        return true;
    }
    return false;
}

void Config::Build(const std::vector<std::shared_ptr<MasterServerConfig>>& rows) {
    for (const auto& row : rows) {
        if (!row) continue;
        // Known names are sorted out first, so that a false from Apply can only mean a bad value
        // and the error below is accurate.
        const bool known = row->name == kTextKey ||
                           std::any_of(kIntKeys.begin(), kIntKeys.end(), [&](const IntKey& k) { return k.name == row->name; });
        if (!known) continue;
        // A bad value loses only its own row.
        if (!Apply(row->name, row->value))
            engine::Log::Errorf("Config: the value '{}' of {} is not an integer; the row is ignored", row->value, row->name);
    }
}
