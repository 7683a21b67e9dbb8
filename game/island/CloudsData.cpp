/*
 * Turns a placed cloud object into one entry of the cloud list: the name supplies the area id, the
 * transform the scale and position, the caller the template type. Entries are only appended, so
 * adding the same area twice leaves two.
 */
#include "game/island/CloudsData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"

#include <charconv>

namespace {

std::string Text(engine::Vector3 v) {
    return engine::text::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}

}  // namespace

void CloudsData::AddData(engine::GameObject* g, int objTypeID, bool isLog) {
    if (!g) return;
    const std::string& name = g->name;
    int id = 0;
    // The end check demands that the whole name is a number: "12" passes, "12 (1)" and an empty
    // name are logged and dropped.
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size()) {
        engine::Log::Error("Clouds Editor.AddData()  :  name'" + name + "' error ... name must be area id !!");
        return;
    }
    CloudData d;
    d.AreaID = id;
    d.ObjTypeID = objTypeID;
    d.Scale = g->transform()->localScale();
    const engine::Vector3 p = g->transform()->position();
    // The height is fixed at 3, whatever height the object was placed at.
    d.Position = engine::Vector3(p.x, 3, p.z);
    CloudDatas.push_back(d);
    if (isLog)
        engine::Log::Info(engine::text::Format(
            "Clouds Editor.AddData()  : AreaID '{0}' ,  ObjTypeID '{1}' \n                                       Scale '{2}', Position '{3}'",
            d.AreaID, d.ObjTypeID, Text(d.Scale), Text(d.Position)));
}
