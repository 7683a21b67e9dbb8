/*
 * Brings up the managers, then picks a path by the scene to be opened. A start aimed at the
 * loading scene only switches to the title scene. A start in another scene may have its tables
 * read here, and the map scene also gets a user, created if needed, whose data is fetched from the
 * server.
 */
#include "game/framework/boot/EntryPoint.h"

#include "engine/core/Log.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/net/CryptographicProtection.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/services/PurchaseManager.h"

void EntryPoint::OnSceneStart() {
    DataManager::Instance()->Init();
    AssetLoader::Instance()->Init();
    PurchaseManager::instance();
    SceneSwitch* sw = SceneSwitch::Instance();
    if (sw->nextSceneID == SceneSwitch::SceneID::Loading) {
        sw->ChangeScene(SceneSwitch::SceneID::Title, nullptr);
        return;
    }
    // A run started straight in a scene (the stage tester, --scene Map) skips the loading
    // scene that reads the built-in tables; read them here so that scene has its data.
    DataManager* dm = DataManager::Instance();
    if (!dm->UseAssetBundle() && !dm->isLoadedMasterData && sw->nextSceneID != SceneSwitch::SceneID::Title)
        dm->LoadMasterData();
    // Past this point only a map start on server data remains.
    if (DataManager::Instance()->IsUseLocalData() || sw->nextSceneID != SceneSwitch::SceneID::Map) return;
    if (CryptographicProtection::IsUserCreated()) {
        GetUserData();
        return;
    }
    // The data fetch has to wait for the answer, so OnCreateNewUser calls GetUserData once the new
    // user is stored.
    Connections().CreateNewUser(1, &EntryPoint::OnCreateNewUser);
}

void EntryPoint::OnCreateNewUser(std::shared_ptr<UserInit> userInit, bool isError) {
    // A failed creation ends here without a retry, and no user data is fetched.
    if (isError || !userInit) return;
    CryptographicProtection::CreateUser(userInit->user_id, userInit->crypted_user_id);
    engine::Log::Info("DataManager -> auto create user  ! userInit: " + userInit->ToString());
    GetUserData();
}

void EntryPoint::GetUserData() {
    if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(true, "");
    Connections().GetDataInTitle([](std::shared_ptr<UserInfo> user, bool isError) {
        if (!isError && user) {
            engine::Log::Info("DataManager -> auto login user : " + user->ToString());
            if (DataManager* dm = DataManager::Instance()) dm->UpdateData<UserInfo>(ApiDefine::user_info, user);
        }
        // Outside the success test, so the loading icon goes away after a failed fetch too.
        if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(false, "");
    });
}
