/*
 * Reads and writes small device-side values in the key-value store, with no copy held in memory,
 * so each getter sees the last stored value. The advert counters also depend on the master table:
 * its rows supply the view span at which a counter is ready. Puzzle counting raises a counter to
 * that span, IsWatchAdvertisement compares the two, and the reset starts the count again or makes
 * the counters ready.
 */
#include "game/data/net/LocalData.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/data/master/MasterTaskAdvertisementSetting.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/store/DataManager.h"

namespace {

// Flags are stored as ints, and any nonzero value reads as true.
bool GetFlag(const std::string& k, int def) { return engine::Prefs::GetInt(k, def) != 0; }
void SetFlag(const std::string& k, bool value) { engine::Prefs::SetInt(k, value ? 1 : 0); }

const char* kUnknownId = "Unknown Advertisement ID";

// The loaded advert settings, or null when the master table is not there.
std::shared_ptr<DataManager::List<MasterTaskAdvertisementSetting>> AdvertSettings() {
    // The list is asked for only once it is known to exist; callers must handle null.
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterTaskAdvertisementSetting>()) return nullptr;
    return dm->GetDataList<MasterTaskAdvertisementSetting>();
}

// Each advert setting row's counter key with the row's view span, in table order; a row
// without a key ends the walk (the rows after it are not the game's).
template <class F>
void ForEachAdvertCounter(F&& f) {
    auto settings = AdvertSettings();
    if (!settings) return;
    for (const auto& row : *settings) {
        if (!row) continue;
        const std::string counter = LocalData::AdvertisementCounterKey(row->id);
        // With rows of ids 1, 3, 2 only the first is visited: id 3 logs the error and stops the
        // walk before id 2.
        if (counter.empty()) return;
        f(counter, row->view_span);
    }
}

}  // namespace

bool LocalData::IsAgeConfirm() { return GetFlag(key + "IsAgeConfirm", 0); }
void LocalData::SetIsAgeConfirm(bool value) { SetFlag(key + "IsAgeConfirm", value); }

bool LocalData::IsUserCreated() { return CryptographicProtection::IsUserCreated(); }

bool LocalData::IsDoAllTutorial() { return GetFlag(key + ALL_TUTORIAL, 0); }
void LocalData::SetIsDoAllTutorial(bool value) { SetFlag(key + ALL_TUTORIAL, value); }

// This key goes without the "cat_localData_" prefix. The stored int is cast without a range check.
REVIEW_TYPE LocalData::ReviewStatus() { return static_cast<REVIEW_TYPE>(engine::Prefs::GetInt(REVIEW, 0)); }
void LocalData::SetReviewStatus(REVIEW_TYPE value) { engine::Prefs::SetInt(REVIEW, static_cast<int>(value)); }

bool LocalData::IsAgreeTerms() { return GetFlag(key + AGREE_TERMS, 0); }
void LocalData::SetIsAgreeTerms(bool value) { SetFlag(key + AGREE_TERMS, value); }

int LocalData::CountAdvertisement() { return engine::Prefs::GetInt(key + COUNT_ADVERTISEMENT, 0); }
void LocalData::SetCountAdvertisement(int) {
    // Repeated calls take the stored count from 0 to 1 to 2, then write nothing more.
    const int count = CountAdvertisement();
    if (count < 2) engine::Prefs::SetInt(key + COUNT_ADVERTISEMENT, count + 1);
}

int LocalData::InterruptedStoryID() { return engine::Prefs::GetInt(interruptedStoryID_key, 0); }
void LocalData::SetInterruptedStoryID(int value) { engine::Prefs::SetInt(interruptedStoryID_key, value); }

bool LocalData::IsAniOffMode() {
    // The platform only picks the default; once a value has been stored, that value decides.
    const int def = engine::Application::platform() == engine::RuntimePlatform::Android ? 1 : 0;
    return GetFlag(key + "IsAniOffMode", def);
}
void LocalData::SetIsAniOffMode(bool value) { SetFlag(key + "IsAniOffMode", value); }

bool LocalData::IsAniOffMode_Puzzle() { return GetFlag(key + "IsAniOffMode_Puzzle", 0); }
void LocalData::SetIsAniOffMode_Puzzle(bool value) { SetFlag(key + "IsAniOffMode_Puzzle", value); }

// The key ends in "Sent" although the method ends in "Send"; getter and setter must keep the same
// spelling, or the stored flag is lost.
bool LocalData::IsAnimeOffLocalDataSend() { return GetFlag(key + "IsAnimeOffLocalDataSent", 0); }
void LocalData::SetIsAnimeOffLocalDataSend(bool value) { SetFlag(key + "IsAnimeOffLocalDataSent", value); }

int LocalData::ServerDateTimeDay() { return engine::Prefs::GetInt(ServerDateTime_Key, 0); }
void LocalData::SetServerDateTimeDay(int value) { engine::Prefs::SetInt(ServerDateTime_Key, value); }

bool LocalData::IsNeedShowAniOffWindow() { return GetFlag("anioff", 1); }
void LocalData::SetIsNeedShowAniOffWindow(bool value) { SetFlag("anioff", value); }

// An absent key reads as 0, so a new device counts as first time; setting false stores 1.
bool LocalData::isFirstTimeReplayStory() { return engine::Prefs::GetInt(key + FirstTimeReplayStory_key, 0) == 0; }
void LocalData::SetisFirstTimeReplayStory(bool value) {
    engine::Prefs::SetInt(key + FirstTimeReplayStory_key, value ? 0 : 1);
}

// Only the second counter's key takes the prefix. Changing either form would abandon counts
// already stored on devices.
std::string LocalData::AdvertisementCounterKey(int id) {
    if (id == 1) return ShowAdvertiseItemCount_Key;
    if (id == 2) return key + ShowAdvertiseItem2ndCount_key;
    engine::Log::Error(kUnknownId);
    return {};
}

void LocalData::AddPuzzleCountForAdvertisement(const std::string& counterKey, int viewSpan) {
    // The span is also the default, so a counter never stored is already ready and stays
    // unwritten. With span 3, a reset counter goes 0, 1, 2, 3 and stops; a stored 5, left from a
    // larger span, is pulled back to 3.
    const int count = engine::Prefs::GetInt(counterKey, viewSpan);
    if (count < viewSpan) engine::Prefs::SetInt(counterKey, count + 1);
    else if (count > viewSpan) engine::Prefs::SetInt(counterKey, viewSpan);
}

void LocalData::PuzzleCountForAdvertisement() { ForEachAdvertCounter(AddPuzzleCountForAdvertisement); }

bool LocalData::IsWatchAdvertisement(int id) {
    auto settings = AdvertSettings();
    if (!settings) {
        engine::Log::Error("MasterTaskAdvertisementSetting not Exist!");
        return false;
    }
    std::shared_ptr<MasterTaskAdvertisementSetting> row;
    for (const auto& r : *settings)
        if (r && r->id == id) {
            row = r;
            break;
        }
    if (!row) {
        engine::Log::Error("MasterAdvertisementSettingData is null!");
        return false;
    }
    const std::string counter = AdvertisementCounterKey(id);
    // A row may exist for an id that has no counter; the key lookup has then logged the error.
    if (counter.empty()) return false;
    // Uses the same default as the counting, so an advert with no stored count is ready. The test
    // is equality: a count above the span is not ready until the next puzzle count lowers it.
    return engine::Prefs::GetInt(counter, row->view_span) == row->view_span;
}

void LocalData::ResetPuzzleCountForAdvertisement(int id) {
    // These two ids need no table row, so the reset works even before the master data is loaded.
    if (id == 1 || id == 2) {
        engine::Prefs::SetInt(AdvertisementCounterKey(id), 0);
        return;
    }
    if (id != 0) {
        engine::Log::Error(kUnknownId);
        return;
    }
    // Ready means storing each row's own span, so without the master table this changes nothing.
    ForEachAdvertCounter([](const std::string& counter, int viewSpan) { engine::Prefs::SetInt(counter, viewSpan); });
}
