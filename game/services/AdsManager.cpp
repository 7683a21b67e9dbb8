/*
 * Loads an interstitial ahead of time through the platform's advert SDK and shows it on request,
 * ignoring requests made before Init has run.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "platform/ads/AdvertSdk.h"

void AdsManager::Init() {
    isInitialized = true;
    platform::AdvertSdk::LoadInterstitial();
}

void AdsManager::ShowInterstitial() {
    if (!isInitialized) return;
    if (!platform::AdvertSdk::IsInterstitialLoaded()) return;
    platform::AdvertSdk::ShowInterstitial();
    engine::Log::Info("Attribution: ad view AdType=Interstitial");
}
