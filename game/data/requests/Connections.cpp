/*
 * Sends API packages and routes their answers. CallAPI hands a package to ApiDataManager with a
 * callback into OnResponse, which stores the verdict in DataManager::LastResponseState and then
 * updates the server clock and delivers the text, reports the failure to the package, or leaves
 * for the title. Debug recording and the loading icon follow the same path; SplitStageList,
 * RequestToken and Analytics are helpers outside it.
 */
#include "game/data/requests/Connections.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "game/data/net/ApiDataManager.h"
#include "game/data/net/RequestLog.h"
#include "game/data/net/RequestPrompts.h"
#include "game/data/net/ServerTime.h"
#include "game/data/store/DataManager.h"
#include "game/debug/InspectorField.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/ui/BaseUIManager.h"

#include <nlohmann/json.hpp>

namespace {

// Null unless recording is switched on, so one test at the call covers both conditions.
InspectorField* Recording() {
    InspectorField* debug = InspectorField::Values.get();
    return debug && debug->IsRecordingAllAPI ? debug : nullptr;
}

// Fades the screen to black first when a window manager is there.
void FadeInThen(BaseUIManager* ui, NoParameterDel then) {
    if (ui) return ui->FadeIn(std::move(then));
    then();
}

void ChangeToTitle() {
    if (SceneSwitch* sw = SceneSwitch::Instance()) sw->ChangeScene(SceneSwitch::SceneID::Title, nullptr);
}

std::string ResponseRecord(const HTTPPacket& p) {
    nlohmann::ordered_json rec;
    rec["packetNumber"] = p.packetNumber;
    rec["status"] = ToString(p.status);
    rec["ResponseState"] = ToString(p.ResponseState);
    rec["response"] = RequestLog::MaskSecrets(p.response);
    return rec.dump();
}

}  // namespace

RESPONSE_STATE Connections::LastResponseState() { return DataManager::LastResponseState; }

int Connections::CallAPI(std::shared_ptr<ApiPackage> pac) {
    if (!pac) return -1;
    if (InspectorField* rec = Recording()) rec->ApiPackageRecords.push_back(pac->ToString());
    if (pac->IsShowLoadingIcon)
        if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(true, "");
    ApiDataManager* adm = ApiDataManager::Instance();
    // The callback holds pac by shared pointer, so the package stays alive as long as the callback
    // does. Without an ApiDataManager the number is -1 and takes the same failure branch as a
    // refused request.
    const int number = adm ? adm->FetchApi_UseDicParam(
                                 pac->Param(),
                                 [pac](HTTP_REQUEST_EVENT e, const std::shared_ptr<HTTPPacket>& packet) {
                                     OnResponse(*pac, e, packet);
                                 },
                                 pac->APIs())
                           : -1;
    if (number < 0) {
        // Nothing will answer, so nothing may keep the screen waiting either.
        engine::Log::Error("Connections: the request was not sent: " + pac->ToString());
        // Takes back the icon switched on above. The package gets no OnReceiveFromServer call from
        // this branch, so the negative return value is what tells the caller.
        if (pac->IsShowLoadingIcon)
            if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(false, "");
    }
    return number;
}

void Connections::OnResponse(ApiPackage& pac, HTTP_REQUEST_EVENT requestEvent, const std::shared_ptr<HTTPPacket>& packet) {
    if (InspectorField* rec = Recording()) rec->ApiResponseRecords.push_back(ResponseRecord(*packet));
    // Set before anything below can switch scenes, because the title reads it to explain the
    // return.
    UpdateLastResponseState(*packet);
    if (pac.IsShowLoadingIcon)
        if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(false, "");
    if (requestEvent != HTTP_REQUEST_EVENT::COMPLETE) {
        if (IsForceToTitle(*packet)) {
            // The title explains the state it finds; nobody here hears back.
            BackToTitlieWhenFailure(false);
            return;
        }
        if (Recording()) engine::Log::Error("server error : see the last record in 'ApiResponseRecords' !! ");
        // The package hears of the failure before the notice is queued, with an empty text and
        // true as the failure flag.
        pac.OnReceiveFromServer("", true);
        if (pac.BackToTitlieWhenFailure) BackToTitlieWhenFailure(true);
        return;
    }
    // The clock is updated first, so a receiver that measures dates already works with this
    // answer's time.
    UpdateServerTime(*packet);
    pac.OnReceiveFromServer(packet->response, false);
}

void Connections::UpdateLastResponseState(const HTTPPacket& packet) {
    DataManager::LastResponseState = packet.ResponseState;
}

bool Connections::IsForceToTitle(const HTTPPacket& packet) {
    switch (packet.ResponseState) {
        case RESPONSE_STATE::NO_RESPONSE:
        case RESPONSE_STATE::MAINTENENCE:
        case RESPONSE_STATE::VERSION_UPDATE:
        case RESPONSE_STATE::FORCE_TO_TITLE:
        case RESPONSE_STATE::INVALID_UUID: return true;
        // Other failures, such as INVALID_JSON, are reported to the package, whose own flag
        // decides about the title.
        default: return false;
    }
}

void Connections::BackToTitlieWhenFailure(bool isShowPopup) {
    BaseUIManager* ui = BaseUIManager::Instance();
    // When IsBack holds, the scene changes at once, with neither notice nor fade.
    if (ui && ui->IsBack()) {
        ChangeToTitle();
        return;
    }
    if (!isShowPopup) {
        FadeInThen(ui, &ChangeToTitle);
        return;
    }
    RequestPrompt prompt;
    prompt.title = engine::text::Localization::Get("通信失敗");
    prompt.text = engine::text::Localization::Get("タイトルに戻ります");
    // Whether or not the notice could be shown, the way back to the title is taken.
    RequestPrompts::Show(std::move(prompt), [](bool) { FadeInThen(BaseUIManager::Instance(), &ChangeToTitle); });
}

void Connections::UpdateServerTime(const HTTPPacket& packet) {
    auto doc = nlohmann::ordered_json::parse(packet.response, nullptr, false);
    std::string now, next;
    bool missing = false;
    // Both keys are checked before giving up, so an answer lacking both logs two errors.
    for (auto [key, out] : {std::pair{"server_date_time", &now}, std::pair{"schedule_change_time", &next}}) {
        auto it = doc.is_object() ? doc.find(key) : doc.end();
        if (doc.is_object() && it != doc.end() && it->is_string()) *out = it->get<std::string>();
        else {
            engine::Log::Error(std::string(key) + " : No Key in Response Json!");
            missing = true;
        }
    }
    // Without its dates the answer leaves the clock as it was.
    if (missing) return;
    auto clock = ServerTime::FromServerTexts(now, next);
    if (!clock) return;
    if (DataManager* dm = DataManager::Instance()) dm->UpdateData<ServerTime>(ApiDefine::update_server_time, clock);
}

void Connections::SplitStageList(const std::vector<std::shared_ptr<StageList>>* rows, bool resetToEmpty) {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    // With resetToEmpty, rows without a category 1 entry leave an empty StageList; otherwise
    // MainStageData stays null and its readers must expect that.
    dm->MainStageData = resetToEmpty ? std::make_shared<StageList>() : nullptr;
    dm->SuddenStageData.clear();
    // The old stages are already gone at this point, so null rows still clear both members.
    if (!rows) return;
    for (const auto& row : *rows) {
        if (!row) continue;
        // A later category 1 row replaces an earlier one, while category 2 rows are all kept in
        // their order; other categories are dropped.
        if (row->category == 1) dm->MainStageData = row;
        else if (row->category == 2) dm->SuddenStageData.push_back(row);
    }
}

std::string Connections::RequestToken(const std::string& key) {
    const std::string prefix = engine::Settings::GetString("requestTokens." + key);
    // A missing prefix is logged but does not stop the caller: the result is then the time text
    // alone.
    if (prefix.empty()) engine::Log::Error("Connections: no request token text for " + key + " in the settings");
    return prefix + engine::text::FloatText(static_cast<float>(engine::Time::timeSinceLevelLoad()));
}

void Connections::Analytics(const std::string& name) {
    // Until a LogAnalyticsEvent handler is set, events go to the log instead.
    if (LogAnalyticsEvent) LogAnalyticsEvent(name);
    else engine::Log::Info("analytics: " + name);
}
