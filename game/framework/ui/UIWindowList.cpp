/*
 * Holds three fixed lists of window names and answers whether a name belongs to the first. Each
 * list is built on the first call of its function and then shared by reference for the rest of the
 * program, so callers must copy it before changing or sorting. The names are plain strings with no
 * check against the window classes, so a mistyped entry compiles and simply never matches.
 */
#include "game/framework/ui/UIWindowList.h"

#include <algorithm>

const std::vector<std::string>& UIWindowList::LocalUIWindowNames() {
    // Initialisation of a function's static is thread-safe in C++, and building it on first use
    // means that other static objects may ask for the list during start-up. No name here appears
    // in the map or puzzle list, so a window moved between lists has to be removed from the old
    // one to keep them apart.
    static const std::vector<std::string> names = {
        "LoadingMainWindow",          "TextWindow",
        "TitleMainWindow",            "TitleMenuWindow",
        "TitleSucceedDataWindow",     "TitleTransferDataWindow",
        "TitleTransferMailChangeWindow", "TitleTransferMailCreateWindow",
        "TitleTransferMailInputWindow", "TitleTransferMailWindow",
        "TitleTransferSelectWindow",  "WebViewWindow",
        "SexSelectWindow",            "TitleAgreeTermsWindow",
        "AniOffWindow",               "AssetDLSizeWindow",
    };
    return names;
}

const std::vector<std::string>& UIWindowList::MapUIWindowNames() {
    // Spelling is part of the key: "MapStageWindiow" and "MapEquipPupopWindow" must be written
    // exactly so wherever they are looked up. Tidying an entry here alone would break the match.
    static const std::vector<std::string> names = {
        "PlayGameWindow",         "MapCerberusWindow",        "BigEventWindow",          "CatGoodsConfirmWindow",
        "CatGoodsWindow",         "CatGuideWindow",           "CollectionDetailWindow",  "CollectionWindow",
        "EventRankingRewardWindow", "EventRankingWindow",     "FriendHeartRelatedWindow", "FriendInvitationWindow",
        "FriendMainWindow",       "ItemPurchaseWindow",       "MapAcceptAllWindow",      "MapBottleMailWindow",
        "MapBuyCoinsWindow",      "MapBuyHeartWindow",        "MapCatDetailWindow",      "MapCatInfoWindow",
        "MapChangeNameDoneWindow", "MapChangeNameWindow",     "MapHeartShortageWindow",  "MapLoginBonusDoneWindow",
        "MapLoginBonusWindow",    "MapMainWindow",            "MapMenuWindow",           "MapOptionWindow",
        "MapPresentWindow",       "MapProfileWindow",         "MapStarShortageWindow",   "MapStartAdventureWindow",
        "MapTaskWindow",          "MapVipWindow",             "MapWriteMailWindow",      "MapStageWindiow",
        "PastEventWindow",        "SmallEventWindow",         "TextAndPictWindow",       "TextAndSomePictsWindow",
        "PuzzleTutorialWindow",   "MapSupportWindow",         "AgeConfirmWindow",        "MapTaskRuleWindow",
        "AllClearWindow",         "HardModeWindow",           "HardMapStageWindiow",     "HardModeGuideWindow",
        "PersonalCoinSaleWindow", "ImgGuideWindow",           "MaskGuideWindow",         "MapLoginBonusStampWindow",
        "MapTakeCatWindow",       "PersonalItemSaleWindow",   "UserNewsWindow",          "MapExchangeOfficeWindow",
        "MapEquipPupopWindow",    "DressUpConfirmWindow",     "ItemBuyConfirmWindow",    "ChangeFavoriteWindow",
        "ClothesFilterWindow",    "MiddleEventWindow",        "ADVReplayWindow",         "ScoreResetWindow",
        "SetHeartBonusWindow",    "MapTakeCatListWindow",
    };
    return names;
}

const std::vector<std::string>& UIWindowList::PuzzleUIWindowNames() {
    // Overlaps the map list on purpose of lookup by either: "MaskGuideWindow", "TextAndPictWindow"
    // and "MapStageWindiow", among others, stand in both. Joining the two lists therefore gives
    // duplicates, and a shared window that is renamed must be changed in both places.
    static const std::vector<std::string> names = {
        "MapHeartShortageWindow", "AgeConfirmWindow",       "MapBuyCoinsWindow",   "ItemPurchaseWindow",
        "ResultBGWindow",         "ResultBondsWindow",      "ResultScoreWindow",   "ResultRewardWindow",
        "MapStageWindiow",        "PuzzleFailedWindow",     "PuzzleItemEffectWindow", "PuzzleMainWindow",
        "PuzzlePauseWindow",      "PuzzleStartWindow",      "PuzzleTutorialWindow", "TextAndPictWindow",
        "HardMapStageWindiow",    "PuzzleScoreTargetWindow", "PersonalCoinSaleWindow", "MaskGuideWindow",
        "PersonalItemSaleWindow", "ScoreResetWindow",       "SetHeartBonusWindow", "PuzzleShuffleWindow",
        "MapTakeCatListWindow",   "MapTakeCatWindow",       "ImgGuideWindow",
    };
    return names;
}

// Compares whole names, case included: "TextWindow" gives true, "TextAndPictWindow" false, and so
// does an empty or unknown name. The search is linear, which is cheap for a list of 16.
bool UIWindowList::IsLocalWindow(const std::string& name) {
    const auto& names = LocalUIWindowNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}
