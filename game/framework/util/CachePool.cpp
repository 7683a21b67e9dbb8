#include "game/framework/util/CachePool.h"

#include "engine/core/Log.h"

#include <cassert>
#include <string>

// A live id asked for again, or an id that is not live, is the caller's mistake: it
// stops debug builds and is logged (with a harmless answer) in release builds.

std::shared_ptr<ICachePool> CachePool::GetNewOne(int newID) {
    if (auto it = lives.find(newID); it != lives.end()) {
        assert(!"CachePool::GetNewOne: id already live");
        engine::Log::Error("CachePool::GetNewOne(" + std::to_string(newID) + ") id already live");
        return it->second;
    }
    std::shared_ptr<ICachePool> one;
    if (!idles.empty()) {
        one = idles.front();
        idles.erase(idles.begin());
    } else if (getNew) {
        one = getNew();
    }
    if (!one) return nullptr;
    one->Restart();
    one->SetID(newID);
    lives[newID] = one;
    return one;
}

void CachePool::Release(int id) {
    auto it = lives.find(id);
    if (it == lives.end()) return;
    auto one = it->second;
    one->Release();
    lives.erase(it);
    idles.push_back(one);
}

std::shared_ptr<ICachePool> CachePool::Get(int id) const {
    auto it = lives.find(id);
    if (it == lives.end()) {
        assert(!"CachePool::Get: id not live");
        engine::Log::Error("CachePool::Get(" + std::to_string(id) + ") id not live");
        return nullptr;
    }
    return it->second;
}

void CachePool::ClearAll() {
    for (auto& one : idles)
        if (one) one->Destroy();
    idles.clear();
    for (auto& [id, one] : lives)
        if (one) one->Destroy();
    lives.clear();
}
