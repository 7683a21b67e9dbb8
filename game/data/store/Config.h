#pragma once
// The server settings, built from the MasterServerConfig rows when the master tables
// have been stored. Keys match the rows' names exactly (their spelling is the
// server's); a key no row names stays 0, the text empty; of several rows with one name
// the last wins.
#include "game/data/master/MasterServerConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Config {
public:
    // From the data store's current MasterServerConfig rows.
    Config();
    // From the given rows (the constructor above uses the stored ones).
    explicit Config(const std::vector<std::shared_ptr<MasterServerConfig>>& rows);

    int USER_MAX_HEART = 0;
    int USER_MAX_EXT_HEART = 0;
    int USER_HEART_RECOVERY_INTERVAL = 0;
    int HEART_RECOVERY_DISPLAY_COIN = 0;
    int GAME_START_DAY_HOUR = 0;
    int SCORE_MAX = 0;
    int PUZZULE_CONTINUE_CREDIT = 0;
    int PUZZULE_CONTINUE_TURN = 0;
    int ENABLE_BOTTLE_MESSAGE_TASK_ID = 0;
    int CREDIT_MAX_PAY = 0;
    int CREDIT_MAX_FREE = 0;
    int VIEW_AD_MAX_COUNT_PER_DAY = 0;
    int VIEW_AD_REWARD_COIN_NUM = 0;
    int REVIEW_RECOMAND_STAGE_ID = 0;
    int ANDROID_REVIEW_GAP = 0;
    int PUZZULE_CHARA_TARGET_SCORE_RATE = 0;
    int PUZZULE_BLOCK_COUNT_NEKOKAN = 0;
    int FLAG_VIEW_SYSEM_GUIDE_GUERRILLA = 0;
    int FLAG_VIEW_HOW_TO_PLAY = 0;
    int PUZZULE_NEKOKAN_POINT_2 = 0;
    int PUZZULE_NEKOKAN_POINT_3 = 0;
    int PUZZULE_NEKOKAN_POINT_4 = 0;
    int HARD_MODE_STAGE_ID = 0;
    std::string HARD_MODE_ERROR_TEXT;  // "\n" (backslash, n) already turned into line breaks
    int PUZZLE_LOCK_CHARACTER_COST = 0;
    int PUZZLE_LEVEL_BONUS_RATE = 0;
    int PUZZLE_RESET_SCORE_COIN = 0;
    int PUZZLE_RESET_SCORE_HEAET_PRESENT = 0;
    int PUZZULE_DEFAULT_SCORE = 0;
    int MAID_APEAER_TASK_ID = 0;

    // The key names in declaration order.
    static const std::vector<std::string_view>& Keys();
    // Sets one key from a row's value; false for an unknown name or a value that is not
    // an integer (the key then keeps what it had).
    bool Apply(std::string_view name, std::string_view value);

private:
    void Build(const std::vector<std::shared_ptr<MasterServerConfig>>& rows);
};
