/*
 * Forwards the games-page request to the publisher SDK through one object built on first use.
 */
#include "game/services/OrvaneSDKManager.h"

#include "platform/publisher/PublisherSdk.h"

OrvaneSDKManager* OrvaneSDKManager::instance() {
    static OrvaneSDKManager manager;
    return &manager;
}

void OrvaneSDKManager::gotoOrvaneGames() { platform::PublisherSdk::OpenGamesPage(); }
