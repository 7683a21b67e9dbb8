// Answers nested deep enough to exhaust the stack of a recursive walker: the binder and
// the request log's masking refuse them with a log line, from the text and from a parsed
// document alike, while anything up to the limit still binds.
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/data/net/RequestLog.h"
#include "game/data/store/DataTableUtil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

class Holder : public ServerData {
public:
    int id = 0;
    nlohmann::ordered_json extra;
    std::vector<std::shared_ptr<Holder>> kids;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("extra", extra);
        v("kids", kids);
    }
};

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BindingLimitsTest, DeepValuesAreRefusedFromTextAndDocument) {
    const int limit = engine::kMaxJsonDepth;
    using Ints = std::vector<int>;
    EXPECT_TRUE(DataTableUtil::ParseValueFromText<Ints>(Nested(limit)));
    EXPECT_TRUE(DataTableUtil::ParseValue<Ints>(nlohmann::json::parse(Nested(limit))));
    for (int depth : {limit + 1, 10000}) {
        engine::LogCapture log;
        EXPECT_FALSE(DataTableUtil::ParseValueFromText<Ints>(Nested(depth))) << depth;
        EXPECT_FALSE(DataTableUtil::ParseValue<Ints>(nlohmann::ordered_json::parse(Nested(depth)))) << depth;
        EXPECT_EQ(log.Count("Record binding: the value nests deeper than 200 levels; refused"), 2) << log.Text();
    }
    // Deep inside a record: in a value kept as it came, and in nested records.
    std::string deepExtra = R"({"id": 3, "extra": )" + Nested(10000) + "}";
    std::string deepKids = R"({"id": 3, "kids": [)";
    for (int i = 0; i < 300; ++i) deepKids += R"({"kids": [)";
    for (int i = 0; i < 300; ++i) deepKids += "]}";
    deepKids += "]}";
    for (const std::string& text : {deepExtra, deepKids}) {
        engine::LogCapture log;
        EXPECT_EQ(DataTableUtil::ParseFromText<Holder>(text), nullptr);
        EXPECT_EQ(DataTableUtil::ParseFromObject<Holder>(nlohmann::ordered_json::parse(text)), nullptr);
        EXPECT_EQ(log.Count("nests deeper than 200 levels"), 2) << log.Text();
    }
    auto shallow = DataTableUtil::ParseFromText<Holder>(R"({"id": 3, "extra": [[1]], "kids": [{"id": 4}]})");
    ASSERT_NE(shallow, nullptr);
    EXPECT_EQ(shallow->extra.dump(), "[[1]]");
    ASSERT_EQ(shallow->kids.size(), 1u);
    EXPECT_EQ(shallow->kids[0]->id, 4);
}

TEST(BindingLimitsTest, MaskingRefusesDeepBodiesAndStillMasksTheRest) {
    engine::LogCapture log;
    const std::string deep = R"({"api_return": {"user_info": )" + Nested(10000) + "}}";
    EXPECT_EQ(RequestLog::MaskSecrets(deep), "<" + std::to_string(deep.size()) + " bytes, nested too deep>");
    EXPECT_TRUE(log.Contains("a body nested deeper than 200 levels is not shown")) << log.Text();
    // The limit leaves room for every real answer: secrets deep down are still masked.
    std::string nested = R"({"access_token": "t"})";
    for (int i = 0; i < 150; ++i) nested = R"({"a": )" + nested + "}";
    const std::string masked = RequestLog::MaskSecrets(nested);
    EXPECT_NE(masked.find(RequestLog::MASK), std::string::npos);
    EXPECT_EQ(masked.find("\"t\""), std::string::npos) << masked;
}

}  // namespace
