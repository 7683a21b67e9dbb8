#pragma once
// What stories need of the island's map objects (MapObjManager).
class IStoryMapObjects {
public:
    virtual ~IStoryMapObjects() = default;
    virtual bool IsExist(int mapObjId) const = 0;
    // Places the object where its master row says.
    virtual void CreateMapObj(int mapObjId) = 0;
    virtual void DeleteMapObj(int mapObjId) = 0;
    virtual void UnlockNextArea() = 0;
};
