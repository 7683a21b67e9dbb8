#include "game/data/net/ResponseHelper.h"

#include "engine/core/Log.h"

namespace {

// The server marks line breaks in its texts with "<br>". It becomes the JSON escape of
// a line break, which our reader takes where a raw one inside a text would be refused.
std::string ReplaceBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 4, "<br>") == 0) {
            out += "\\n";
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

const ResponseUnpack::Json* ResponseUnpack::Unpack(ApiDefine, std::string_view json) {
    if (json.empty()) return nullptr;
    Json doc = Json::parse(ReplaceBreaks(json), nullptr, false);
    if (!doc.is_discarded() && doc.is_object()) {
        m_Data = std::move(doc);
        m_Type = Kind::Dict;
        return &m_Data;
    }
    engine::Log::Error("@@ ResponseUnpack:Unpack() Error not a JSON object");
    doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return nullptr;
    m_Data = std::move(doc);
    m_Type = Kind::List;
    return &m_Data;
}

const Network::Helper::Json* Network::Helper::Member(const Json& doc, ApiDefine api) {
    auto ret = doc.find("api_return");
    if (ret == doc.end() || !ret->is_object()) return nullptr;
    auto it = ret->find(std::string(ApiDefineName(api)));
    if (it == ret->end() || it->is_null()) return nullptr;
    return &*it;
}
