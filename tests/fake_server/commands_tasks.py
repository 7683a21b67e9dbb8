"""The fake server's task list and the cat that comes along into a puzzle.

Replaces the plain task_list (the current main task only) with the rows the island's task
window knows: the current main task, each offered cat's next story once its level allows it, the
return of a cat that is away (on an adventure, or far), and the hard-mode task once hard
mode is open. Advert tasks are left out: the client has no advert player yet.

Taking a cat along: character_puzzle marks the chosen cat `is_set` (the flag puzzle_start
and puzzle_finish read); a locked cat (status 11) is paid for at each puzzle_start, and a
lock the player can no longer pay for ends there; a treat (status 1) is used up by the
finished play. No state of its own: it lives in the cats of "_cats".
"""

import commands
import commands_story
from commands import CONFIG, MASTER_TASKS, command, pay_coins

HARD_MODE_STAGE_ID = int(CONFIG["HARD_MODE_STAGE_ID"])
TAKE_CAT_COIN = int(CONFIG["PUZZLE_LOCK_CHARACTER_COST"])
NEAR, ADVENTURE, FAR = commands_story.NEAR, commands_story.ADVENTURE, commands_story.FAR
MAIN_TASK, CAT_TASK, HARD_MODE_TASK = 1, 2, 101
ACTION_STORY, ACTION_RETURN_ADVENTURE, ACTION_RETURN, ACTION_HARD_MODE = 2, 3, 4, 6
TREAT, LOCK_IN = 1, 11

# The handlers this module builds on, as registered before it.
_plain_task_list = commands.HANDLERS["task_list"].fn
_plain_character_puzzle = commands.HANDLERS["character_puzzle"].fn
_plain_puzzle_start = commands.HANDLERS["puzzle_start"].fn
_plain_puzzle_finish = commands.HANDLERS["puzzle_finish"].fn


def task_row(category, event_id, task_id, title, cost, story_id=0, payment_type=0, chara_level=0, action=0,
             can_progress=False):
    return {"category": category, "event_id": event_id, "task_id": task_id, "title": title,
            "payment_type": payment_type, "cost": cost, "story_id": story_id, "end_date": "",
            "can_progress": can_progress, "chara_level": chara_level, "action_type": action, "movie_id": 0}


def cat_rows(user):
    rows = []
    done = commands_story.cat_tasks(user)
    for cat in user["_cats"]:
        cat_id = cat["master_id"]
        if cat["status"] == NEAR:
            if not cat.get("is_choise"):  # a cat the server does not offer yet has no story to tell
                continue
            last = done.get(str(cat_id), 0)
            task = next((t for t in MASTER_TASKS
                         if t["category"] == CAT_TASK and t["event_id"] == cat_id and t["task_id"] == last + 1), None)
            if task is not None and task["cost"] <= cat["level"]:
                rows.append(task_row(CAT_TASK, cat_id, task["task_id"], task["title"], task["cost"], task["story_id"],
                                     task["payment_type"], cat["level"], ACTION_STORY))
        elif cat["status"] == ADVENTURE:
            rows.append(task_row(CAT_TASK, cat_id, 0, f"{cat['name']}をむかえにいく", cat["force_release_end_cost"],
                                 chara_level=cat["level"], action=ACTION_RETURN_ADVENTURE))
        elif cat["status"] == FAR:
            rows.append(task_row(CAT_TASK, cat_id, 0, f"{cat['name']}をさがす", cat["force_appear_cost"],
                                 chara_level=cat["level"], action=ACTION_RETURN))
    return rows


@command("task_list")
def task_list(ctx, params):
    user = ctx.user
    rows = _plain_task_list(ctx, params) + cat_rows(user)
    if user["stage_id"] >= HARD_MODE_STAGE_ID:
        rows.append(task_row(HARD_MODE_TASK, 0, 1, "ハードモード", 0, action=ACTION_HARD_MODE))
    return rows


@command("character_puzzle", params={"chara_id": int, "status": int})
def character_puzzle(ctx, params):
    accepted = _plain_character_puzzle(ctx, params)
    if accepted:
        for cat in ctx.user["_cats"]:
            cat["is_set"] = cat["status_puzzle_chara"] in (TREAT, LOCK_IN)
    return accepted


@command("puzzle_start", params={"category": int, "event_id": int, "stage_id": int, "heart_num": int, "hash": str})
def puzzle_start(ctx, params):
    user = ctx.user
    locked = next((c for c in user["_cats"] if c.get("is_set") and c["status_puzzle_chara"] == LOCK_IN), None)
    answer = _plain_puzzle_start(ctx, params)
    if locked is not None:
        if user["coin"] >= TAKE_CAT_COIN:
            pay_coins(user, TAKE_CAT_COIN, "puzzle_start")
        else:  # the lock ends; the cat still joins this play, as the answer says
            locked["status_puzzle_chara"] = 0
            locked["is_set"] = False
    return answer


@command("puzzle_finish", params={"category": int, "event_id": int, "stage_id": int, "play_result": int,
                                  "score": int, "rest_value": int, "combo": int, "target_obj_num": int, "item": list,
                                  "piece": dict})
def puzzle_finish(ctx, params):
    answer = _plain_puzzle_finish(ctx, params)
    for cat in ctx.user["_cats"]:
        if cat["status_puzzle_chara"] == TREAT:
            cat["status_puzzle_chara"] = 0
            cat["is_set"] = False
    return answer
