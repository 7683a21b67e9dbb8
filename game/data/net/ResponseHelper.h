#pragma once
// Reading a validated answer: the whole text unpacked once per reader, then each
// command's own result under "api_return" bound to typed records by property name.
#include "game/data/net/ApiDefine.h"
#include "game/data/store/DataTableUtil.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What a callback receives for a command's result of type T: a shared record, or the
// value itself for numbers, bools and texts.
template <class T>
inline constexpr bool IsPlainResult = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;
template <class T>
using ReceiveOne = std::conditional_t<IsPlainResult<T>, T, std::shared_ptr<T>>;
template <class T>
using ReceiveElement = std::conditional_t<IsPlainResult<T>, T, std::shared_ptr<T>>;
// A list result; null when the package failed (never an empty list in its place).
template <class T>
using ReceiveList = std::shared_ptr<std::vector<ReceiveElement<T>>>;

class ResponseUnpack {
public:
    using Json = nlohmann::ordered_json;
    enum class Kind { None, Dict, List };

    Json m_Data;
    Kind m_Type = Kind::None;

    bool IsList() const { return m_Type == Kind::List; }
    bool IsDict() const { return m_Type == Kind::Dict; }
    // The parsed answer with every "<br>" read as a line break; null for an empty text or
    // one that is not JSON. The command is not used.
    const Json* Unpack(ApiDefine api, std::string_view json);
};

// The typed readers of an answer. In a namespace of their own: the general helpers of
// the game are a class Helper too, and both are used side by side.
namespace Network {

class Helper {
public:
    using Json = nlohmann::ordered_json;

    // The command's list result: null when the answer is not a JSON object; a new empty
    // list when "api_return" or the command's member is missing or empty.
    template <class T>
    static ReceiveList<T> GetDataListFromResponseJson(ApiDefine api, std::string_view json) {
        ResponseUnpack unpack;
        const Json* doc = unpack.Unpack(api, json);
        if (!doc || !unpack.IsDict()) return nullptr;
        const Json* member = Member(*doc, api);
        if (!member || (member->is_array() && member->empty())) return std::make_shared<std::vector<ReceiveElement<T>>>();
        auto bound = DataTableUtil::ParseValue<std::vector<ReceiveElement<T>>>(*member);
        if (!bound) return nullptr;
        return std::make_shared<std::vector<ReceiveElement<T>>>(std::move(*bound));
    }

    // The command's single result: the bound record or null; for numbers and bools the
    // bound value, or 0 / false when the member is missing or null.
    template <class T>
    static ReceiveOne<T> GetOneDataFromResponseJson(ApiDefine api, std::string_view json) {
        ResponseUnpack unpack;
        const Json* doc = unpack.Unpack(api, json);
        if (!doc || !unpack.IsDict()) return ReceiveOne<T>{};
        const Json* member = Member(*doc, api);
        if (!member) return ReceiveOne<T>{};
        if constexpr (IsPlainResult<T>) {
            return DataTableUtil::ParseValue<T>(*member).value_or(T{});
        } else {
            return DataTableUtil::ParseFromObject<T>(*member);
        }
    }

private:
    // api_return[command name], or null.
    static const Json* Member(const Json& doc, ApiDefine api);
};

}  // namespace Network
