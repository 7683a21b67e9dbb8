"""The fake server's events commands: event details, rankings and their rewards, unlocking
a past event, friends with heart gifts and profiles, hard-mode pages, the collection and
the server-side master tables.

Other players are a fixed cast (PLAYERS): the first four are every new user's friends, all
of them appear in the event rankings and can be looked up by profile. Per-user state, made
on first use: "_friends" (id -> what may be done today), "_hearts_sent" and
"_hearts_requested" (one entry per heart), "_unlocked_events", "_event_points",
"_hard_rewards" (page -> 2 once its reward was given) and "_collections".
"""

import copy

from commands import (BAD_REQUEST, CONFIG, KIND_COLLECTION, KIND_CREDIT, KIND_HEART, LOGIN, MASTER_STAGES,
                      MASTER_TASKS, ApiError, command, give_coins, load_master, pay_coins, public_user_id)
from commands_story import MASTER_COLLECTIONS

MASTER_CHARACTERS = load_master("MasterCharacter")
MASTER_ITEMS = load_master("MasterItem")

BADGE = 1  # MasterCollection kind of a badge (2: treasure)

# --- the other players --------------------------------------------------------------

PLAYERS = [
    {"user_id": 900001, "name": "ハル", "sex": 1, "stage_id": 24, "task_id": 12, "canbatch_id": 3,
     "favorite_id": 2, "chara_num": 5, "collections": [1, 2, 3, 101, 102],
     "points": {100: 4, 90: 1200, 101: 35}},
    {"user_id": 900002, "name": "ナツ", "sex": 2, "stage_id": 12, "task_id": 6, "canbatch_id": 0,
     "favorite_id": 1, "chara_num": 2, "collections": [1, 104],
     "points": {100: 2, 90: 800, 101: 0}},
    {"user_id": 900003, "name": "アキ", "sex": 2, "stage_id": 40, "task_id": 20, "canbatch_id": 7,
     "favorite_id": 5, "chara_num": 9, "collections": [1, 2, 3, 4, 5, 7, 101, 103, 107],
     "points": {100: 5, 90: 3100, 101: 60}},
    {"user_id": 900004, "name": "フユ", "sex": 1, "stage_id": 8, "task_id": 4, "canbatch_id": 1,
     "favorite_id": 3, "chara_num": 1, "collections": [1],
     "points": {100: 0, 90: 0, 101: 0}},
    {"user_id": 900005, "name": "ソラ", "sex": 1, "stage_id": 31, "task_id": 15, "canbatch_id": 2,
     "favorite_id": 4, "chara_num": 6, "collections": [1, 2, 105],
     "points": {100: 3, 90: 2500, 101: 44}},
    {"user_id": 900006, "name": "ミナミ", "sex": 2, "stage_id": 19, "task_id": 9, "canbatch_id": 0,
     "favorite_id": 6, "chara_num": 3, "collections": [],
     "points": {100: 1, 90: 400, 101: 12}},
]
PLAYER_BY_ID = {p["user_id"]: p for p in PLAYERS}
FRIENDS_OF_NEW_USER = [900001, 900002, 900003, 900004]


def player_equipment(player):
    return {"master_id": player["favorite_id"], "head_id": 0, "face_id": 0, "neck_id": 0, "body_id": 0,
            "back_id": 0, "front_id": 0, "costume_id": 0, "bg_image_id": 0}


def friends(user):
    """id -> {"can_present", "can_request"}: made on first use."""
    return user.setdefault("_friends", {
        pid: {"can_present": True, "can_request": True} for pid in FRIENDS_OF_NEW_USER})


def send_heart(user, friend_id, now_text):
    """Records one heart the user sent (the present box's heart requests come here too)."""
    user.setdefault("_hearts_sent", []).append({"to": friend_id, "date": now_text})
    state = friends(user).get(friend_id)
    if state is not None:
        state["can_present"] = False


# --- collections ----------------------------------------------------------------------


def collections(user):
    return user.setdefault("_collections", [])


def give_collection(user, master_id, now_text):
    """False when no such collection item exists; owning it again changes nothing."""
    if master_id not in MASTER_COLLECTIONS:
        return False
    owned = collections(user)
    if all(c["collection_unique_id"] != master_id for c in owned):
        owned.append({"collection_unique_id": master_id, "new_flag": 1, "insert_date": now_text,
                      "update_date": now_text})
    return True


def collection_rows(user_id, owned, canbatch_id):
    rows = []
    for c in owned:
        kind = MASTER_COLLECTIONS[c["collection_unique_id"]]["kind"]
        rows.append({"user_id": user_id, "collection_unique_id": c["collection_unique_id"], "kind": kind,
                     "new_flag": c.get("new_flag", 0), "insert_date": c["insert_date"],
                     "update_date": c["update_date"],
                     "is_set": kind == BADGE and canbatch_id == c["collection_unique_id"]})
    return rows


def player_collections(player):
    # The cast got their items long ago.
    return [{"collection_unique_id": mid, "new_flag": 0, "insert_date": "2019-03-01 10:00:00",
             "update_date": "2019-03-01 10:00:00"} for mid in player["collections"]]


@command("collection_list")
def collection_list(ctx, params):
    user = ctx.user
    return collection_rows(user["user_id"], collections(user), user.get("canbatch_id", 0))


# --- events ---------------------------------------------------------------------------

# The details the event list does not carry. Event 101 is a middle event that ended
# before the listed ones; the master data has its stages.
EVENT_DETAILS = {
    100: {"rule": "イベントステージをクリアしてスタンプを集めよう！"},
    90: {"rule": "1回のパズルで消したボムの数を競おう！"},
    101: {"rule": "掘り出した像の数を競おう！みんなの合計にも注目！"},
}
EXTRA_EVENTS = {
    101: {"id": 101, "type": 30, "name": "月夜のお茶会", "from_date": "2019-04-01 12:00:00",
          "to_date": "2019-04-15 23:59:59", "info_start": "2019-03-28 12:00:00", "info_end": "2019-04-20 23:59:59",
          "cost": 0, "banner": "event_101", "banner_path": "img/banner/event_101.png", "play_status": 2},
}
# Big events: stamp sheets by stages cleared. Ranking events: sheets by points.
SHEETS = {
    100: [(0, 3, {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 100}, 0),
          (3, 5, {"obj_kind": KIND_COLLECTION, "obj_id": 8, "obj_value": 1}, 1)],
    90: [(0, 1000, {"obj_kind": KIND_HEART, "obj_id": 1, "obj_value": 3}, 0),
         (1000, 3000, {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 200}, 1)],
    101: [(0, 50, {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 150}, 0),
          (50, 100, {"obj_kind": KIND_COLLECTION, "obj_id": 108, "obj_value": 1}, 1)],
}
RANKING_BRACKETS = [
    (1, 1, [{"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 500}, {"obj_kind": KIND_COLLECTION, "obj_id": 10,
                                                                       "obj_value": 1}]),
    (2, 3, [{"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 300}]),
    (4, 10, [{"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 100}]),
    (11, 100, [{"obj_kind": KIND_HEART, "obj_id": 1, "obj_value": 3}]),
]


def listed_events():
    return {e["id"]: e for e in LOGIN["events_current"] + LOGIN["events_past"]}


def find_event(event_id, what):
    event = listed_events().get(event_id) or EXTRA_EVENTS.get(event_id)
    if event is None:
        raise ApiError(BAD_REQUEST, f"{what}: no event {event_id}")
    return event


def event_stages(event_id):
    return sorted((r for r in MASTER_STAGES if r["category"] == 3 and r["event_id"] == event_id),
                  key=lambda r: r["stage_id"])


def cleared(user, row):
    return user["_high_scores"].get(f"{row['category']}-{row['event_id']}-{row['stage_id']}", 0) > 0


def user_points(user, event):
    """Stamps of a big event (stages cleared); points of a ranking event (kept per user;
    a middle event with stages counts one per cleared stage on top)."""
    stages = event_stages(event["id"])
    done = sum(1 for r in stages if cleared(user, r))
    if event["type"] // 10 == 1:
        return done
    return user.setdefault("_event_points", {}).get(str(event["id"]), 0) + done * 10


def reward_sheets(event, points):
    sheets = []
    rows = SHEETS.get(event["id"], [])
    current = next((i for i, s in enumerate(rows) if points < s[1]), len(rows) - 1)
    for i, (before, nxt, obj, ui_type) in enumerate(rows):
        sheets.append({
            "is_next_reward": i == current,
            "before_reward_point": before,
            "next_reward_point": nxt,
            "next_reward_obj": [dict(event_id=event["id"], reward_id=i + 1, reward_number=1, **obj)],
            "ui_type": ui_type,
        })
    return sheets


def ranking_rows(user, event):
    entries = [(p["points"].get(event["id"], 0), p["user_id"], p["name"], p["canbatch_id"], "") for p in PLAYERS]
    entries.append((user_points(user, event), user["user_id"], user["user_name"], user.get("canbatch_id", 0),
                    user.get("sns_url", "")))
    # Best first; among equal scores the lower id (the earlier player) first.
    entries.sort(key=lambda e: (-e[0], e[1]))
    return [{"rank": i + 1, "user_id": uid, "crypted_user_id": public_user_id(uid), "name": name, "score": score,
             "canbatch_id": badge, "sns_url": sns} for i, (score, uid, name, badge, sns) in enumerate(entries)]


@command("event_info", params={"event_id": int})
def event_info(ctx, params):
    user = ctx.user
    event = find_event(params["event_id"], "event_info")
    stages = event_stages(event["id"])
    nxt = next((r for r in stages if not cleared(user, r)), None)
    points = user_points(user, event)
    total = points + sum(p["points"].get(event["id"], 0) for p in PLAYERS)
    info = {k: event[k] for k in ("id", "type", "name")}
    info["rule"] = EVENT_DETAILS.get(event["id"], {}).get("rule", "")
    info.update({k: event[k] for k in ("from_date", "to_date", "info_start", "info_end", "cost", "banner",
                                       "banner_path")})
    info.update({
        "is_clear": bool(stages) and nxt is None,
        "next_stage": None if nxt is None else {"category": 3, "event_id": event["id"], "stage_id": nxt["stage_id"],
                                                "tareget_score": 0},
        "current_reward_point": points,
        "reward": reward_sheets(event, points),
        "target_object_id": 0,
        "total_point_all_user": total,
    })
    return info


@command("event_ranking_reward", params={"event_id": int})
def event_ranking_reward(ctx, params):
    event = find_event(params["event_id"], "event_ranking_reward")
    if event["type"] // 10 == 1:
        return []  # a big event ranks nobody
    return [{"event_id": event["id"], "group_id": 1, "reward_id": i + 1, "rank_from": lo, "rank_to": hi,
             "obj_list": copy.deepcopy(objs)} for i, (lo, hi, objs) in enumerate(RANKING_BRACKETS)]


@command("ranking_set_event", params={"event_id": int})
def ranking_set_event(ctx, params):
    event = find_event(params["event_id"], "ranking_set_event")
    if event["type"] // 10 == 1:
        raise ApiError(BAD_REQUEST, f"ranking_set_event: event {event['id']} is a big event, without a ranking")
    rows = ranking_rows(ctx.user, event)
    mine = next(r for r in rows if r["user_id"] == ctx.user["user_id"])
    return {"count": len(rows), "all": rows, "my": dict(mine)}


@command("event_payment_past", params={"event_id": int})
def event_payment_past(ctx, params):
    """True when this call unlocked the past big event for its price in coins; false for an
    event already open, one that is not a big event or too few coins (nothing is paid)."""
    user = ctx.user
    past = {e["id"]: e for e in LOGIN["events_past"]}
    event = past.get(params["event_id"])
    if event is None:
        raise ApiError(BAD_REQUEST, f"event_payment_past: {params['event_id']} is not a past event")
    unlocked = user.setdefault("_unlocked_events", [])
    if event["type"] // 10 != 1 or event["play_status"] != 0 or event["id"] in unlocked:
        return False
    if user["coin"] < event["cost"]:
        return False
    pay_coins(user, event["cost"], "event_payment_past")
    unlocked.append(event["id"])
    return True


# --- friends --------------------------------------------------------------------------


def current_event_id():
    current = LOGIN["events_current"]
    return current[0]["id"] if current else None


@command("friend_list")
def friend_list(ctx, params):
    event_id = current_event_id()
    rows = []
    for pid, state in friends(ctx.user).items():
        p = PLAYER_BY_ID[pid]
        points = p["points"].get(event_id, 0) if event_id is not None else 0
        rows.append({"friend_id": pid, "friend_name": p["name"], "friend_facebook_id": 0, "friend_twitter_id": 0,
                     "friend_canbatch_id": p["canbatch_id"], "friend_sns_url": "",
                     "can_present": state["can_present"], "can_request": state["can_request"],
                     "is_event": points > 0, "event_point": points})
    return rows


def heart_targets(user, ids, what):
    if any(not isinstance(i, int) or isinstance(i, bool) for i in ids):
        raise ApiError(BAD_REQUEST, f"{what}: target_user_id_list holds user ids (numbers)")
    known = friends(user)
    for i in ids:
        if i not in known:
            raise ApiError(BAD_REQUEST, f"{what}: {i} is not a friend")
    return list(dict.fromkeys(ids))


@command("present_heart", params={"target_user_id_list": list})
def present_heart(ctx, params):
    """Sends a heart to every listed friend who may get one today; answers their ids."""
    user = ctx.user
    sent = []
    for fid in heart_targets(user, params["target_user_id_list"], "present_heart"):
        if friends(user)[fid]["can_present"]:
            send_heart(user, fid, ctx.now_text)
            sent.append(fid)
    return sent


@command("request_heart", params={"target_user_id_list": list})
def request_heart(ctx, params):
    """Asks every listed friend who may be asked today for a heart; answers their ids."""
    user = ctx.user
    asked = []
    for fid in heart_targets(user, params["target_user_id_list"], "request_heart"):
        state = friends(user)[fid]
        if state["can_request"]:
            user.setdefault("_hearts_requested", []).append({"to": fid, "date": ctx.now_text})
            state["can_request"] = False
            asked.append(fid)
    return asked


def badge_count(owned):
    return sum(1 for c in owned if MASTER_COLLECTIONS[c["collection_unique_id"]]["kind"] == BADGE)


def someone(ctx, target, what):
    """(user id, profile, collection rows) of a player of the cast or of the user."""
    user = ctx.user
    if target == user["user_id"]:
        owned = collections(user)
        profile = {"user_id": target, "stage_id": user["stage_id"], "task_id": user["task_id"],
                   "canbatch_id": user.get("canbatch_id", 0), "crypt_user_id": user["crypted_user_id"],
                   "favorite_id": user["favorite_id"], "chara_num": len(user["_cats"]),
                   "collection_num": badge_count(owned), "equipment_set": None, "name": user["user_name"],
                   "sex": user["sex"]}
        return profile, collection_rows(target, owned, user.get("canbatch_id", 0))
    p = PLAYER_BY_ID.get(target)
    if p is None:
        raise ApiError(BAD_REQUEST, f"{what}: no player {target}")
    owned = player_collections(p)
    profile = {"user_id": target, "stage_id": p["stage_id"], "task_id": p["task_id"], "canbatch_id": p["canbatch_id"],
               "crypt_user_id": public_user_id(target), "favorite_id": p["favorite_id"], "chara_num": p["chara_num"],
               "collection_num": badge_count(owned), "equipment_set": player_equipment(p), "name": p["name"],
               "sex": p["sex"]}
    return profile, collection_rows(target, owned, p["canbatch_id"])


@command("friend_profile", params={"target_user_id": int})
def friend_profile(ctx, params):
    return someone(ctx, params["target_user_id"], "friend_profile")[0]


@command("friend_collection_list", params={"target_user_id": int})
def friend_collection_list(ctx, params):
    return someone(ctx, params["target_user_id"], "friend_collection_list")[1]


# --- hard mode ------------------------------------------------------------------------

HARD_STAGE_FILE_BASE = 200
HARD_STAGES = sorted((r for r in MASTER_STAGES if r["category"] == 101), key=lambda r: r["stage_id"])
HARD_GROUP_SIZE = 5
HARD_GROUPS = (len(HARD_STAGES) + HARD_GROUP_SIZE - 1) // HARD_GROUP_SIZE
HARD_MODE_STAGE_ID = int(CONFIG["HARD_MODE_STAGE_ID"])
HARD_PAGE_REWARD = {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 100}
NORMAL_MAX_STAGE_ID = max(r["stage_id"] for r in MASTER_STAGES if r["category"] == 1)


def hard_open(user):
    # stage_id is the next main stage to clear
    return user["stage_id"] > HARD_MODE_STAGE_ID


def hard_high(user, stage_id):
    return user["_high_scores"].get(f"101-0-{stage_id}", 0)


def hard_can_play(user, index):
    if not hard_open(user):
        return False
    return index == 0 or hard_high(user, HARD_STAGES[index - 1]["stage_id"]) > 0


def hard_thresholds(stage_id):
    first = 2000 + 200 * stage_id
    return [first, first * 3 // 2, first * 2]


@command("stage_list_hard_by_group", params={"group_id": int})
def stage_list_hard_by_group(ctx, params):
    user = ctx.user
    group = params["group_id"]
    if group < 1:
        raise ApiError(BAD_REQUEST, "stage_list_hard_by_group: pages start at 1")
    max_group = 1
    for g in range(1, HARD_GROUPS + 1):
        if hard_can_play(user, (g - 1) * HARD_GROUP_SIZE):
            max_group = g
    first = (group - 1) * HARD_GROUP_SIZE
    stages, achieved = [], 0
    for index in range(first, min(first + HARD_GROUP_SIZE, len(HARD_STAGES))):
        row = HARD_STAGES[index]
        high = hard_high(user, row["stage_id"])
        stars = [{"is_achived": high >= t, "target_score": t} for t in hard_thresholds(row["stage_id"])]
        achieved += sum(s["is_achived"] for s in stars)
        # Hard stage N plays the stage file 200 + N (stage_201 ... stage_210).
        stages.append({"category": 101, "event_id": 0, "stage_id": row["stage_id"],
                       "stage_file_id": HARD_STAGE_FILE_BASE + row["stage_id"],
                       "high_score": high, "turn_minus": 0, "target_score": stars[0]["target_score"],
                       "can_play": hard_can_play(user, index), "score": stars})
    reward = None
    if stages:
        given = user.setdefault("_hard_rewards", {})
        status = given.get(str(group), 0)
        if status == 0 and achieved == 3 * len(stages):
            # every star of the page: the reward is given with this answer
            give_coins(user, HARD_PAGE_REWARD["obj_value"])
            given[str(group)] = 2
            status = 1
        reward = {"status": status, "obj": dict(HARD_PAGE_REWARD)}
    return {"stage_list": stages, "target_score_count": 3 * len(stages), "achived_score_count": achieved,
            "normal_max_stage_id": NORMAL_MAX_STAGE_ID, "max_stage_id": HARD_STAGES[-1]["stage_id"],
            "max_group_id": max_group, "reward": reward}


# --- master tables --------------------------------------------------------------------


@command("master_task")
def master_task(ctx, params):
    return copy.deepcopy(MASTER_TASKS)


@command("master_character")
def master_character(ctx, params):
    return copy.deepcopy(MASTER_CHARACTERS)


@command("master_item")
def master_item(ctx, params):
    return copy.deepcopy(MASTER_ITEMS)


@command("master_stage")
def master_stage_table(ctx, params):
    return copy.deepcopy(MASTER_STAGES)
