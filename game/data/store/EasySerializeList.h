#pragma once
// A list kept as the text {"datas":[...]}; the local show-logs store themselves so.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class EasySerializeList {
public:
    std::vector<T> datas;

    EasySerializeList() = default;
    explicit EasySerializeList(std::vector<T> list) : datas(std::move(list)) {}
    virtual ~EasySerializeList() = default;

    std::string ToJson() const {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["datas"] = datas;
        return j.dump();
    }
    // False, leaving datas untouched, for a text that is not such an object.
    bool FromJson(std::string_view text) {
        auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) return false;
        auto it = j.find("datas");
        if (it == j.end()) {
            datas.clear();
            return true;
        }
        if (!it->is_array()) return false;
        try {
            datas = it->template get<std::vector<T>>();
        } catch (const nlohmann::json::exception&) {
            return false;
        }
        return true;
    }

    template <class V>
    void Fields(V& v) {
        v("datas", datas);
    }
};
