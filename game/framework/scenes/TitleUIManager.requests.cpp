// TitleUIManager's server requests. They live apart from the rest of the class because
// the request layer's headers and the general helpers both declare a class Helper.
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/framework/scenes/TitleUIManager.h"

void TitleUIManager::DisableLive2D() {
    LocalData::SetIsAniOffMode(false);
    LocalData::SetIsAniOffMode_Puzzle(false);
    Connections().SendAnimeOffData();
}
