#pragma once
// What the device keeps for itself in the key-value store: one-time flags, the advert
// counters, the story being played. Each property reads its key with its default and
// writes it at once.
#include <string>

// The answer to the store-review request; NONE is never stored.
enum class REVIEW_TYPE : int { NONE = 0, COMMIT = 1, DENY = 2 };

class LocalData {
public:
    static inline const std::string REVIEW = "review";
    static inline const std::string key = "cat_localData_";
    static inline const std::string NameImageFolder = "img";

    static inline const std::string ALL_TUTORIAL = "allTutorial";
    static inline const std::string AGREE_TERMS = "agreeTerms";
    static inline const std::string COUNT_ADVERTISEMENT = "countAdvertisement";
    static inline const std::string interruptedStoryID_key = "cat_localData_interruptedStoryID";
    static inline const std::string ShowAdvertiseItemCount_Key = "ShowAdvertiseItemCount";
    static inline const std::string ServerDateTime_Key = "ServerDateTimeDay";
    static inline const std::string ShowAdvertiseItem2ndCount_key = "ShowAdvertiseItem2ndCount";
    static inline const std::string FirstTimeReplayStory_key = "FirstTimeReplayStory";

    static bool IsAgeConfirm();
    static void SetIsAgeConfirm(bool value);
    // A user account exists on this device.
    static bool IsUserCreated();
    static bool IsDoAllTutorial();
    static void SetIsDoAllTutorial(bool value);
    static REVIEW_TYPE ReviewStatus();
    static void SetReviewStatus(REVIEW_TYPE value);
    static bool IsAgreeTerms();
    static void SetIsAgreeTerms(bool value);
    static int CountAdvertisement();
    // Counts one more showing of the advert notice, up to 2; the value is not used.
    static void SetCountAdvertisement(int value);
    static int InterruptedStoryID();
    static void SetInterruptedStoryID(int value);
    // 1 by default on Android, where animated characters are heavy.
    static bool IsAniOffMode();
    static void SetIsAniOffMode(bool value);
    static bool IsAniOffMode_Puzzle();
    static void SetIsAniOffMode_Puzzle(bool value);
    static bool IsAnimeOffLocalDataSend();
    static void SetIsAnimeOffLocalDataSend(bool value);
    static int ServerDateTimeDay();
    static void SetServerDateTimeDay(int value);
    static bool IsNeedShowAniOffWindow();
    static void SetIsNeedShowAniOffWindow(bool value);
    // Stored inverted: true while the stored value is 0.
    static bool isFirstTimeReplayStory();
    static void SetisFirstTimeReplayStory(bool value);

    // Advert counters of the MasterTaskAdvertisementSetting rows (ids 1 and 2): puzzles
    // started since that advert was last watched, ready at view_span.
    static void PuzzleCountForAdvertisement();
    static void AddPuzzleCountForAdvertisement(const std::string& counterKey, int viewSpan);
    static bool IsWatchAdvertisement(int id);
    // id 1 or 2: that counter to 0 (its advert was watched); id 0: every counter ready.
    static void ResetPuzzleCountForAdvertisement(int id);
    // The key-value key of the counter of setting id; empty (with the error line) for an
    // id without a counter.
    static std::string AdvertisementCounterKey(int id);
};
