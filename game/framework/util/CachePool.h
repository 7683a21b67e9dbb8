#pragma once
// An id-keyed pool of reusable objects: released objects wait in order and the oldest
// is handed out first.
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ICachePool {
public:
    virtual ~ICachePool() = default;
    virtual int ID() const = 0;
    virtual void SetID(int id) = 0;
    virtual void Restart() = 0;
    virtual void Release() = 0;
    virtual void Destroy() = 0;
};

class CachePool {
public:
    using GetNewDel = std::function<std::shared_ptr<ICachePool>()>;

    explicit CachePool(GetNewDel getNew) : getNew(std::move(getNew)) {}

    // The oldest idle object, else a new one; restarted and live under newID. An id that
    // is already live is the caller's mistake.
    std::shared_ptr<ICachePool> GetNewOne(int newID);
    void Release(int id);
    // The live object with that id; an absent id is the caller's mistake.
    std::shared_ptr<ICachePool> Get(int id) const;
    bool ContainsKey(int id) const { return lives.count(id) != 0; }
    void ClearAll();

    std::map<int, std::shared_ptr<ICachePool>> lives;
    std::vector<std::shared_ptr<ICachePool>> idles;
    GetNewDel getNew;
};
