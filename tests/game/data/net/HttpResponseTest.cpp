// The answer check's order of verdicts and the readers of a command's own result.
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/net/ApiPackage.h"
#include "game/data/net/ResponseHandler.h"
#include "game/data/net/ResponseHelper.h"
#include "game/data/requests/StageList.h"
#include "game/data/requests/UserNewsPopupData.h"
#include "game/data/store/DataManager.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

// Feeds literal JSON answers to the code that judges and reads them. The verdict tests go through
// Verdict, which wraps one string in a packet and returns the handler's state; the later tests
// call the reader helpers and ApiPackage directly. The bundle version test also works on state
// held in DataManager and AssetBundleProcessor, so its rows build on one another. The block after
// the namespace runs nothing: it is checked while compiling.
class HttpResponseTest : public HeadlessTest {};

// A non-empty error stands for a failed transfer and outranks the body: a body that would be
// NORMAL by itself gives NO_RESPONSE with it. Validate does more than classify, since a good
// answer can also change the stored server bundle version.
RESPONSE_STATE Verdict(const std::string& answer, const std::string& error = {}) {
    auto p = std::make_shared<HTTPPacket>();
    p->response = answer;
    p->error = error;
    return ResponseHandler(p).Validate();
}

TEST_F(HttpResponseTest, ChecksRunInTheirFixedOrder) {
    struct Row {
        const char* answer;
        RESPONSE_STATE state;
    };
    // Several rows carry two signals to pin which one wins. Code 50502 with retry 2 deletes the
    // receipt, while 30000 with the same retry is merely prohibited from retrying. Code 99999
    // lacks is_enable_version and is still maintenance, whereas 10000 without it asks for a
    // version update.
    const std::vector<Row> rows = {
        {R"({"error_code":10000,"retry":0,"is_enable_version":true})", RESPONSE_STATE::NORMAL},
        {R"({"error_code":10000,"retry":1,"is_enable_version":true})", RESPONSE_STATE::FAIL_AND_RETRYABLE},
        {R"({"error_code":50502,"retry":2,"is_enable_version":true})", RESPONSE_STATE::FORCE_DELETE_RECEIPT},
        {R"({"error_code":50501,"retry":1,"is_enable_version":true})", RESPONSE_STATE::FAIL_AND_RETRYABLE},
        {R"({"error_code":99999})", RESPONSE_STATE::MAINTENENCE},
        {R"({"error_code":10000})", RESPONSE_STATE::VERSION_UPDATE},
        {R"({"error_code":21000,"retry":3,"is_enable_version":true})", RESPONSE_STATE::FORCE_TO_TITLE},
        {R"({"error_code":10000,"retry":4,"is_enable_version":true})", RESPONSE_STATE::NEGLECT_FOR_DUPLICATE},
        {R"({"error_code":30000,"retry":2,"is_enable_version":true})", RESPONSE_STATE::FAIL_AND_RETRY_PROHIBITED},
        {R"({"error_code":30000,"is_enable_version":true})", RESPONSE_STATE::NONE},
        {R"({"retry":0,"is_enable_version":true})", RESPONSE_STATE::NONE},
        // A retry sent as text counts as absent.
        {R"({"error_code":10000,"retry":"1","is_enable_version":true})", RESPONSE_STATE::NORMAL},
        {R"([1,2])", RESPONSE_STATE::INVALID_JSON},
        {"", RESPONSE_STATE::INVALID_JSON},
        {"{broken", RESPONSE_STATE::INVALID_JSON},
    };
    for (const auto& r : rows) EXPECT_EQ(Verdict(r.answer), r.state) << r.answer;
    EXPECT_EQ(Verdict(R"({"error_code":10000,"is_enable_version":true})", "HTTP/1.1 502 Bad Gateway"),
              RESPONSE_STATE::NO_RESPONSE);
}

// The answer check refuses what the record binder would refuse, so a deep answer ends
// as invalid JSON before any reader walks it.
TEST_F(HttpResponseTest, AnswersNestedPastTheBindersLimitAreInvalid) {
    // Depth must be at least 2: depth 3 gives "api_return":[[]], but depth 1 would leave the
    // member without a value and depth 0 would ask for a string of negative length.
    auto nested = [](int depth) {
        // The outer object is one level; the rest are arrays under "api_return".
        return std::string(R"({"error_code":10000,"is_enable_version":true,"api_return":)") +
               std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    struct Row {
        int depth;
        RESPONSE_STATE state;
    };
    // The first two rows sit on either side of the limit, so a shift by one in the check fails
    // here.
    const Row rows[] = {{engine::kMaxJsonDepth, RESPONSE_STATE::NORMAL},
                        {engine::kMaxJsonDepth + 1, RESPONSE_STATE::INVALID_JSON},
                        {10000, RESPONSE_STATE::INVALID_JSON}};
    for (const auto& r : rows) {
        engine::LogCapture log;
        EXPECT_EQ(Verdict(nested(r.depth)), r.state) << r.depth;
        // INVALID_JSON is also the verdict for broken text, so the log message proves that depth
        // was the reason. The capture is made anew for each row to keep one row's message out of
        // the next.
        EXPECT_EQ(log.Contains("nests deeper than"), r.state == RESPONSE_STATE::INVALID_JSON) << r.depth;
    }
}

TEST_F(HttpResponseTest, AGoodAnswerAnnouncesTheServersBundleVersion) {
    DataManager* dm = DataManager::Instance();
    dm->AssetBundleType = UseAssetType::Server_AssetBundle;
    AssetBundleProcessor::Instance()->SetAssetBundleVersion("1.0.0");
    struct Row {
        const char* version;
        const char* server;  // SERVER_VERSION afterwards
        bool newer;
    };
    // Order matters: the third row expects the 1.0.1 that the second one left in SERVER_VERSION.
    const std::vector<Row> rows = {
        {"1.0.0", "1.0.0", false},
        {"1.0.1", "1.0.1", true},
        {"../1", "1.0.1", false},  // not a version: refused, the last one stays
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.version);
        // The second row raises this flag; without the reset the third would still see it.
        dm->SetIsHadNewVerAssetBundleOnServer(false);
        const std::string answer =
            std::string(R"({"error_code":10000,"is_enable_version":true,"bundle_version":")") + r.version + "\"}";
        // A refused version does not spoil the verdict: "../1" still gives NORMAL.
        EXPECT_EQ(Verdict(answer), RESPONSE_STATE::NORMAL);
        EXPECT_EQ(AssetBundleProcessor::SERVER_VERSION, r.server);
        EXPECT_EQ(dm->IsHadNewVerAssetBundleOnServer(), r.newer);
    }
}

TEST_F(HttpResponseTest, ACommandReadsItsOwnMemberOfTheAnswer) {
    // The adjacent literals join into one JSON text, with each command's result under api_return
    // in a member named like its ApiDefine value.
    const std::string answer =
        R"({"api_return":{"stage_list":[{"category":1,"stage_id":3},{"category":2,"stage_id":1}],)"
        R"("user_news_popup":["a<br>b","c"],"present_count":4,"payment_item":true,)"
        R"("puzzle_reset_score":{"category":2,"stage_id":1,"tareget_score":1000}}})";
    auto stages = Network::Helper::GetDataListFromResponseJson<StageList>(ApiDefine::stage_list, answer);
    ASSERT_TRUE(stages);
    ASSERT_EQ(stages->size(), 2u);
    EXPECT_EQ((*stages)[0]->stage_id, 3);
    auto news = Network::Helper::GetDataListFromResponseJson<std::string>(ApiDefine::user_news_popup, answer);
    ASSERT_TRUE(news);
    // Text entries have their <br> turned into a line break.
    EXPECT_EQ((*news)[0], "a\nb");
    EXPECT_EQ(Network::Helper::GetOneDataFromResponseJson<int>(ApiDefine::present_count, answer), 4);
    EXPECT_TRUE(Network::Helper::GetOneDataFromResponseJson<bool>(ApiDefine::payment_item, answer));
    auto reset = Network::Helper::GetOneDataFromResponseJson<StageList>(ApiDefine::puzzle_reset_score, answer);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->tareget_score, 1000);

    // Missing members: an empty list, a null record, zero.
    auto none = Network::Helper::GetDataListFromResponseJson<StageList>(ApiDefine::task_list, answer);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(Network::Helper::GetOneDataFromResponseJson<StageList>(ApiDefine::user_info, answer));
    EXPECT_EQ(Network::Helper::GetOneDataFromResponseJson<int>(ApiDefine::user_news_count, answer), 0);
    // Valid JSON without api_return still gives a list, though an empty one; text that does not
    // parse gives null, so a caller can tell the two apart.
    EXPECT_TRUE(Network::Helper::GetDataListFromResponseJson<StageList>(ApiDefine::stage_list, R"({"error_code":1})")->empty());
    EXPECT_FALSE(Network::Helper::GetDataListFromResponseJson<StageList>(ApiDefine::stage_list, "not json"));
}

TEST_F(HttpResponseTest, APackageKeepsEachCommandOnceInItsFirstPlace) {
    ApiPackage pac;
    int first = 0, second = 0;
    pac.AddAPI<StageList>(ApiDefine::task_list, [&](ReceiveList<StageList>, bool) { ++first; });
    pac.AddAPI<int>(ApiDefine::present_count, [](int, bool) {});
    // Adding task_list again replaces its callback and parameters but keeps its slot, so it stays
    // ahead of present_count. The lambda counts only a call with a null list and the error flag
    // set.
    pac.AddAPI<StageList>(ApiDefine::task_list, [&](ReceiveList<StageList> l, bool e) { second += l == nullptr && e; },
                          ApiPackage::Params("a", 1, "a", 2));
    ASSERT_EQ(pac.APIs(), (std::vector<ApiDefine>{ApiDefine::task_list, ApiDefine::present_count}));
    // Params takes name and value pairs, and a repeated name keeps the last value. Param() runs
    // parallel to APIs(), with null for a command added without parameters.
    EXPECT_EQ(pac.Param()[0].dump(), R"({"a":2})");
    EXPECT_TRUE(pac.Param()[1].is_null());
    // A failed request still reaches the callbacks, so the caller learns of it; the replaced
    // callback must stay silent.
    pac.OnReceiveFromServer("", true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace

// The request layer opens its dialogs through the window framework by shape; keep that
// shape in step, or every retry question would silently read as "no".
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
// Nothing here is executed. Outside a template an expression that does not compile is itself an
// error, so a renamed member or changed parameter stops the build at this point. Return types are
// not checked, only that the calls and assignments are valid.
static_assert(requires(BaseUIManager* ui, std::shared_ptr<ToTextWindowPara> p) {
    ui->Open<TextWindow>(p, false);
    ui->GetWindow<TextWindow>();
    ui->FadeIn(NoParameterDel{});
    ui->IsBack();
    p->Title = std::string();
    p->Text = std::string();
    p->IsFrontOfAll = true;
    p->OnBoolCloseAniEnd = BoolParameterDel();
    p->Type = 1;
});
