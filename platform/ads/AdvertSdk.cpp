/*
 * Simulates an interstitial with three process-wide values: a show uses up the loaded advert,
 * counts it and loads the next.
 */
#include "platform/ads/AdvertSdk.h"

#include "engine/core/Log.h"

namespace platform {
namespace {
bool g_loaded = true;
bool g_fills = true;
int g_shows = 0;
}  // namespace

bool AdvertSdk::IsInterstitialLoaded() { return g_loaded; }

void AdvertSdk::ShowInterstitial() {
    if (!g_loaded) return;
    ++g_shows;
    g_loaded = false;
    engine::Log::Info("AdvertSdk: interstitial shown");
    LoadInterstitial();  // the closed advert is replaced at once
}

// With g_fills off nothing is loaded, so the next ShowInterstitial returns without counting.
void AdvertSdk::LoadInterstitial() { g_loaded = g_fills; }

int AdvertSdk::interstitialShows() { return g_shows; }

void AdvertSdk::SetFillRate(bool fills) {
    g_fills = fills;
    g_loaded = fills;
}

void AdvertSdk::Reset() {
    g_loaded = true;
    g_fills = true;
    g_shows = 0;
}

}  // namespace platform
