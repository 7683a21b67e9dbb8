#pragma once
// One row of the player's task list (task_list): a main task (the next episode of the
// island's story, paid with stars), a cat task (a cat's story or puzzle, or bringing a cat
// home), an advert task or the hard-mode task. The server keeps the list; the data store
// holds its records and every request that can change tasks asks for it again.
#include "game/data/store/ServerData.h"

#include <string>

enum class TaskType : int { MainTask = 1, CatTask = 2, Advertisement = 4, HardMode = 101 };

// What a cat or hard-mode task does.
enum class TypeCatAction : int { None = 0, Puzzle = 1, Story = 2, ReturnAdventure = 3, Return = 4, HardMode = 6 };

class TaskListData : public ServerData {
public:
    int category = 0;  // TaskType
    // A cat task: the cat's master id; an advert task: its advert setting (1 the task
    // list's advert, 2 the heart-shortage window's).
    int event_id = 0;
    int task_id = 0;
    std::string title;  // as sent; Title() is what the player sees
    // How the task is reached: 1 on main tasks, 3 on a cat's puzzle task.
    int payment_type = 0;
    int cost = 0;  // the price on the row (stars on a main task)
    int story_id = 0;
    std::string end_date;
    bool can_progress = false;  // a main task the player can pay now
    int chara_level = 0;
    int action_type = 0;  // TypeCatAction
    int movie_id = 0;     // the advert kind of an advert task

    // The sent title as a localisation term (the sent text itself without a translation),
    // with the cats it names by placeholder named as the player knows them.
    std::string Title() const;
    TaskType Category() const { return static_cast<TaskType>(category); }
    TypeCatAction ActionType() const { return static_cast<TypeCatAction>(action_type); }
    int MovieID() const { return movie_id; }
    // A cat task that brings a cat home (from an adventure, or from far away).
    bool IsActionReturn() const {
        return Category() == TaskType::CatTask &&
               (ActionType() == TypeCatAction::ReturnAdventure || ActionType() == TypeCatAction::Return);
    }

    template <class V>
    void Fields(V& v) {
        v("category", category);
        v("event_id", event_id);
        v("task_id", task_id);
        v("title", title);
        v("payment_type", payment_type);
        v("cost", cost);
        v("story_id", story_id);
        v("end_date", end_date);
        v("can_progress", can_progress);
        v("chara_level", chara_level);
        v("action_type", action_type);
        v("movie_id", movie_id);
    }
};
