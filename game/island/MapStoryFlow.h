#pragma once
// The island driver's story operations: starting a story as a first play, a replay or a
// test, relaying its map actions to a new executor each, and at its end the story-finish
// request with the reward popups and the next step of the island's opening chain; also
// the chain's event-reward and adventure-notice steps. It sits next to MapManager on
// "Map Camera"; MapManager's operations of the same names hand over to it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/requests/ObjData.h"
#include "game/framework/boot/Delegates.h"
#include "game/island/ADVOverParam.h"
#include "game/island/ADVParam.h"
#include "game/island/IStoryCamera.h"
#include "game/island/IStoryCharacters.h"
#include "game/island/IStoryMapObjects.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ADVManager;
class StoryFinishData;
class RewardInfoData;

class MapStoryFlow : public engine::Behaviour {
public:
    static constexpr const char* DRIVER_OBJECT = "Map Camera";

    // --- wired by the island scene ---------------------------------------------------------
    engine::Ref<ADVManager> adv;  // the story player under "ADVCanvas"
    std::shared_ptr<IStoryCamera> cameraController;
    std::shared_ptr<IStoryMapObjects> mapObjManager;
    std::shared_ptr<IStoryCharacters> charaManager;
    // Run once when the opening story (id 0) ends.
    NoParameterDel onOpeningStoryEnd;
    // Begins the island's opening chain at a step: "EventReward", "Tutorial",
    // "CatAdventure" or "News".
    std::function<void(const std::string& step)> beginChainAt;
    // The island window manager's reward popup (title, text, objects, close-end).
    std::function<void(const std::string& title, const std::string& text, const std::vector<ObjData>& objects,
                       NoParameterDel onCloseEnd)>
        openGetPresentPopup;

    // --- operations ------------------------------------------------------------------------
    void PlayADV(int storyID);
    void ReplayADV(int storyID);
    void PlayTestADV(const std::string& storyName);
    void GetStoryReward(const std::vector<std::shared_ptr<StoryFinishData>>& rewards, NoParameterDel callback);
    NoParameterDel SetPlayCharaStory(int catID);
    void GetPresentListFromServer();
    void ShowGoAdventure();

    // A popup's text: the comment, then a line per object ("\n{0}" for collection
    // objects, else "\n{0} × {1}" with the value).
    static std::string RewardText(const std::string& comment, const std::vector<ObjData>& objects);
    // The flow of the scene's island driver; null outside the island.
    static MapStoryFlow* Find();

    // The story player in use (the wired one, else the scene's).
    ADVManager* Adv();
    void OnADVCall(const ADVParam& para);
    void OnADVOver(const ADVOverParam& para);

private:
    void Start(int storyID, bool isFirstPlay);
    // Hides the loading icon once the story shows its first page (or a choice, or hands
    // the island a map action), for stories that open on text rather than on a map action.
    engine::Routine HideLoadingIconOnFirstPage(int play);
    engine::Routine AsyncADVOver(ADVOverParam para);
    void AfterStoryFinish(const ADVOverParam& para, const std::vector<std::shared_ptr<StoryFinishData>>& rewards,
                          bool isError);
    void BeginChain(const std::string& step);
    void OpenPlainText(const std::string& title, const std::string& text, NoParameterDel onCloseEnd);

    // Counts the plays started here and their ends, so that a wait of an earlier play
    // never touches the icon of a later one.
    int playCount_ = 0;
};
