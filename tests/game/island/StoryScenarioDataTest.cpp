// The sample stories against the sample island: every main story's map objects are
// absent when it first plays and stand once its task is done (or the other way round for
// what it clears away), and the camera goes where they stand.
#include "engine/vn/ScenarioParser.h"
#include "engine/vn/ScenarioTable.h"
#include "game/data/master/MasterMapobject.h"
#include "game/data/master/MasterStory.h"
#include "game/data/master/MasterTask.h"
#include "game/data/store/DataManager.h"
#include "game/island/MapObjManager.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

float Number(const std::string& cell) {
    float v = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), v);
    return v;
}

class StoryScenarioDataTest : public HeadlessTest {};

TEST_F(StoryScenarioDataTest, MainStoriesBuildWhatIsNotThereYetAndLookWhereItStands) {
    DataManager* dm = DataManager::Instance();
    ASSERT_TRUE(dm->LoadMasterData());
    std::map<int, std::shared_ptr<MasterMapobject>> objects;
    const auto objectRows = dm->GetDataList<MasterMapobject>();
    const auto taskRows = dm->GetDataList<MasterTask>();
    const auto storyRows = dm->GetDataList<MasterStory>();
    for (auto& o : *objectRows) objects[o->id] = o;
    std::map<int, int> taskOfStory;
    for (auto& t : *taskRows)
        if (t->category == 1) taskOfStory[t->story_id] = t->task_id;
    int checked = 0;
    std::map<int, std::set<int>> built, cleared;  // object id -> the tasks whose stories do it
    for (auto& story : *storyRows) {
        if (story->category != 1) continue;
        ASSERT_TRUE(taskOfStory.count(story->id)) << "story " << story->id;
        // A task's story plays on the island of the task before it; once it is done the
        // player's task id is that task's, and the island is rebuilt from there.
        const int after = taskOfStory[story->id];
        const int before = after - 1;
        for (const char* sex : {"boy_", "girl_"}) {
            const std::string name = sex + story->episode_obj;
            SCOPED_TRACE(name);
            std::ifstream in(std::string(LUMORA_RESOURCE_DIR) + "/map_adv_testpro/Scenario/" + name + ".txt");
            ASSERT_TRUE(in) << "no scenario";
            std::stringstream ss;
            ss << in.rdbuf();
            engine::vn::ScenarioTable table;
            ASSERT_TRUE(engine::vn::ScenarioParser::Parse(ss.str(), table));
            for (const auto& row : table.rows) {
                if (row.Cell("Command") != "SendMessage") continue;
                const std::string action = row.Cell("Arg3");
                if (action != "CreateMapObj" && action != "DeleteMapObj") continue;
                const int id = static_cast<int>(Number(row.Cell("Arg4")));
                ASSERT_TRUE(objects.count(id)) << "object " << id;
                const MasterMapobject& o = *objects[id];
                const bool create = action == "CreateMapObj";
                (create ? built : cleared)[id].insert(after);
                EXPECT_EQ(MapObjManager::StandsAt(o, before), !create) << action << " " << id << " on line " << row.Line();
                EXPECT_EQ(MapObjManager::StandsAt(o, after), create) << action << " " << id << " after the story";
                EXPECT_NEAR(Number(row.Cell("Arg5")), o.x_cord, 0.01f) << "the camera goes to object " << id;
                EXPECT_NEAR(Number(row.Cell("Arg6")), o.y_cord, 0.01f) << "the camera goes to object " << id;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 90);
    // The other way round: an object that comes or goes with a task does so in that task's
    // story, so a rebuilt island never shows something no story has put there.
    for (auto& [id, o] : objects) {
        if (o->arrange_task_id > 0) {
            EXPECT_TRUE(built[id].count(o->arrange_task_id)) << "object " << id << " arrives with task " << o->arrange_task_id;
        }
        if (o->remove_task_id < 9999) {
            EXPECT_TRUE(cleared[id].count(o->remove_task_id)) << "object " << id << " goes with task " << o->remove_task_id;
        }
    }
}

}  // namespace
