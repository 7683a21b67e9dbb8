#pragma once
// The island scene's window manager. Every island window comes from the built-in
// resources once PrepareWindowCache has run.
//
// It also runs the opening chain, the steps shown when the island opens. The island's
// own windows of those steps are not part of the build yet: their steps pass on at once,
// so the chain reaches the map clock's cat-reward step and its end.
#include "game/framework/ui/BaseUIManager.h"

#include <string_view>

class ADVManager;

class MapUIManager : public BaseUIManager {
public:
    enum class MethodsOnMap : int {
        None = 0,
        Tutorial = 1,
        Story = 2,
        EventReward = 3,
        CatAdventure = 4,
        News = 5,
        RankingReward = 6,
        LoginBonus = 7,
        CatReward = 8,
        Max = 9,
    };
    static std::string_view MethodName(MethodsOnMap step);

    static MapUIManager* Instance();
    void Init() override;
    void ClearAll() override;
    engine::Routine PrepareWindowCache() override;

    // The heads-up display, without animation, when the island has its template.
    void OpenMainWindow();
    // One step of the opening chain.
    void MethodOnOpenMap(MethodsOnMap step);
    // The island's story player, under the child "ADVCanvas"; found and set up by Init.
    engine::Ref<ADVManager> ADV;
    // A story plays over the island.
    bool IsStoryPlay() const;
};
