#include "game/data/net/ApiDefine.h"

#include "RunPython.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// The command numbers feed the request hash, so the client's table must be the
// server's, number for number and letter for letter.
TEST(ApiDefineTest, SameTableAsTheServer) {
    PythonResult r = RunPython(R"PY(
import json, sys
sys.path.insert(0, ".")
from api_define import API_DEFINE
print(json.dumps(list(API_DEFINE)))
)PY",
                               "");
    ASSERT_EQ(r.status, 0) << r.out;
    auto names = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(names.is_array()) << r.out;
    ASSERT_EQ(names.size(), 130u);
    for (int i = 0; i < 130; ++i) {
        const std::string name = names[static_cast<size_t>(i)].get<std::string>();
        EXPECT_EQ(ApiDefineName(static_cast<ApiDefine>(i)), name) << i;
        EXPECT_EQ(static_cast<int>(ApiDefineFromName(name)), i) << name;
    }
    EXPECT_EQ(ApiDefineName(static_cast<ApiDefine>(130)), "");
    EXPECT_EQ(ApiDefineFromName("user_infos"), ApiDefine::none);
}

}  // namespace
