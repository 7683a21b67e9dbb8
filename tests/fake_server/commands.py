"""The fake server's commands: one function per command, registered under its wire name.

A handler gets the request context and the command's parameter object and returns what
goes under api_return[name]. It raises ApiError to fail the whole batch; the batch then
leaves no trace in the user state.

To add a command: write a function and put @command("wire_name", params={...}) on it, or
@command_shapes("wire_name", [{...}, {...}]) for one sent with several parameter sets.
"""

import copy
import hashlib
import json
import os
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
MASTER_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "GameMasterData_ja"))
FIXTURES = os.path.join(HERE, "fixtures")

# Answer codes. The first three are the client's own; the 4xxxx ones are this server's
# way of refusing a malformed request (the client shows them as an ordinary error).
OK = 10000
INVALID_UUID = 21000
MAINTENANCE = 99999
BAD_APP_TOKEN = 40001
BAD_REQUEST = 40002
UNKNOWN_COMMAND = 40003
NO_USER = 40004
BAD_AUTHORIZATION = 40100

# "retry" values the client reads: 1 may retry, 2 may not, 3 back to the title, 4 ignore.
RETRY_NONE = 0
RETRY_ALLOWED = 1
RETRY_PROHIBITED = 2
RETRY_TO_TITLE = 3
RETRY_DUPLICATE = 4


class ApiError(Exception):
    def __init__(self, code, message, retry=RETRY_PROHIBITED):
        super().__init__(message)
        self.code = code
        self.message = message
        self.retry = retry


@dataclass
class Handler:
    name: str
    fn: object
    needs_user: bool
    params: dict = field(default_factory=dict)
    # The parameter sets of a command sent in several forms (None: params only).
    shapes: list = None


HANDLERS = {}


def command(name, needs_user=True, params=None):
    """params maps each parameter key to its JSON type (int, str, bool, list, dict); the
    client must send exactly these keys, because it is the client's request we test."""

    def register(fn):
        HANDLERS[name] = Handler(name, fn, needs_user, dict(params or {}))
        return fn

    return register


def command_shapes(name, shapes, needs_user=True):
    """A command the client sends with one of several parameter sets (shapes, each as
    params above); each is checked as strictly as a single one."""

    def register(fn):
        command(name, needs_user=needs_user, params=shapes[0])(fn)
        HANDLERS[name].shapes = [dict(s) for s in shapes]
        return fn

    return register


def check_params(handler, params):
    expected = handler.params
    if handler.shapes:
        expected = next((s for s in handler.shapes if set(params) == set(s)), None)
        if expected is None:
            raise ApiError(BAD_REQUEST, f"{handler.name}: parameters {sorted(params)} fit none of "
                                        f"{[sorted(s) for s in handler.shapes]}")
    if set(params) != set(expected):
        raise ApiError(
            BAD_REQUEST,
            f"{handler.name}: parameters {sorted(params)} but expected {sorted(expected)}",
        )
    for key, kind in expected.items():
        value = params[key]
        # JSON true is a bool, and Python's bool is an int: keep them apart
        if isinstance(value, bool) != (kind is bool) or not isinstance(value, kind):
            raise ApiError(BAD_REQUEST, f"{handler.name}: {key} must be a JSON {kind.__name__}")


def public_user_id(user_id):
    # Stable per id, so a test can predict it; shown to players, so no internal number.
    return hashlib.sha256(f"lumora-user-{user_id}".encode()).hexdigest()[:12].upper()


def new_user_record(user_id, sex, now_text):
    """A fresh player in UserInfo's field order (the client binds by name, the log reads
    better in order). Keys starting with "_" are the server's own state, never sent."""
    start = LOGIN["new_user"]
    record = {
        "user_id": user_id,
        "name_type": 0,
        "sex": sex,
        "chara_level_bonus": 0,
        "heart": 5,
        "login_date": now_text,
        # Sign-up sends only the hero's sex; the name is the server's until the player
        # renames (user_profile_update). The stories speak it, so it is never empty.
        "user_name": start["user_name"],
        "star": 0,
        "last_heart_recover_date": now_text,
        "coin": 0,
        "crypted_user_id": public_user_id(user_id),
        "canbatch_id": 0,
        "task_id": 0,  # the last main task finished: none yet
        "vip_limit_date": None,
        "sns_url": "",
        "sns_list": [],
        "free_coin": 0,
        "paid_coin": 0,
        "medal": 0,
        "stage_id": 1,
        "favorite_id": 1,
    }
    record["coin"] = start["coin"]
    record["free_coin"] = start["free_coin"]
    record["paid_coin"] = start["paid_coin"]
    record["_items"] = {int(k): v for k, v in start["items"].items()}
    record["_tutorials"] = list(start["tutorials"])
    # What the island shows once: unread news and news pictures until they have been
    # answered, and the day of the last login bonus and stamp given.
    record["_news_count"] = LOGIN["news_count"]
    record["_news_popup"] = list(LOGIN["news_popup"])
    record["_bonus_day"] = ""
    record["_stamp_day"] = ""
    record["_stamp_days"] = 0
    record["_cats"] = copy.deepcopy(start["cats"])
    record["_presents"] = []
    record["_app_setting"] = None
    record["_play"] = None
    record["_high_scores"] = {}
    return record


@command("user_init", needs_user=False, params={"sex": int})
def user_init(ctx, params):
    sex = params["sex"]
    if sex not in (1, 2):
        raise ApiError(BAD_REQUEST, "user_init: sex must be 1 (boy) or 2 (girl)")
    # A device that signs up again gets a new account, as after deleting the app's data.
    user = ctx.create_user(sex)
    return {"user_id": str(user["user_id"]), "crypted_user_id": user["crypted_user_id"], "sex": sex}


@command("title_init", needs_user=False)
def title_init(ctx, params):
    if ctx.user is not None:
        ctx.user["login_date"] = ctx.now_text
    return {
        "image_path_root": ctx.settings["image_path_root"],
        "max_main_stage_id": ctx.settings["max_main_stage_id"],
    }


@command("user_info")
def user_info(ctx, params):
    return public_user(ctx.user)


# --- data shared by the commands ------------------------------------------------------


def _load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def load_master(name):
    """The rows of one sample master table, by its name (MasterStage, ...)."""
    return _load_json(os.path.join(MASTER_DIR, name + ".json"))


LOGIN = _load_json(os.path.join(FIXTURES, "login.json"))
MASTER_STAGES = load_master("MasterStage")
MASTER_TASKS = load_master("MasterTask")
CONFIG = {row["name"]: row["value"] for row in load_master("MasterServerConfig")}
# The total experience at which each bond level begins, and each cat's top level.
MASTER_EXP = {row["lv"]: row["exp"] for row in load_master("MasterCharacterExp")}
MASTER_MAX_LEVEL = {row["id"]: row["max_level"] for row in load_master("MasterCharacter")}
PLAY_EXP = 10  # bond experience a won play gives the cat taken along

CONTINUE_COIN = int(CONFIG["PUZZULE_CONTINUE_CREDIT"])
CONTINUE_TURN = int(CONFIG["PUZZULE_CONTINUE_TURN"])
RESET_SCORE_COIN = int(CONFIG["PUZZLE_RESET_SCORE_COIN"])
RESET_SCORE_PRESENT = int(CONFIG["PUZZLE_RESET_SCORE_HEAET_PRESENT"])
DEFAULT_SCORE = int(CONFIG["PUZZULE_DEFAULT_SCORE"])
SHUFFLE_COIN = 50
CONTINUE_TIME = 10  # seconds a continue adds to a timed (cat) stage

TIME_FORMAT = "%Y-%m-%d %H:%M:%S"

# Object kinds of rewards, presents and shop rows.
KIND_HEART, KIND_HEART_RQUEST, KIND_COIN, KIND_CREDIT, KIND_MEDAL = 100, 101, 110, 120, 130
KIND_CHARACTER, KIND_DRESSED, KIND_ITEM, KIND_COLLECTION = 200, 201, 210, 240
STAGE_KEYS = ("category", "event_id", "stage_id", "quest_name", "difficulty", "continue_id", "story_id",
              "first_reward_free_credit", "reward_coin")
# The puzzle's statistics arrays and their fixed lengths.
FINISH_LENGTHS = {"item": 4, "color": 6, "type": 14}


def public_user(user):
    return {k: v for k, v in user.items() if not k.startswith("_")}


def master_stage(category, event_id, stage_id):
    for row in MASTER_STAGES:
        if (row["category"], row["event_id"], row["stage_id"]) == (category, event_id, stage_id):
            return row
    return None


def level_for_exp(exp, top):
    """The bond level a total experience reaches, as the client counts it from the same table."""
    return max([lv for lv, start in MASTER_EXP.items() if start <= exp and lv <= top], default=1)


def stage_record(row):
    return {k: row[k] for k in STAGE_KEYS}


def pay_coins(user, amount, what):
    """Free coins first, then paid ones; the whole batch fails when there are too few."""
    if user["coin"] < amount:
        raise ApiError(BAD_REQUEST, f"{what}: {amount} coins needed, {user['coin']} held")
    free = min(user["free_coin"], amount)
    user["free_coin"] -= free
    user["paid_coin"] -= amount - free
    user["coin"] = user["free_coin"] + user["paid_coin"]


def give_coins(user, amount):
    user["free_coin"] += amount
    user["coin"] = user["free_coin"] + user["paid_coin"]


def check_token(ctx, key, value):
    """A request token: the build's fixed text for key, then the scene time as a number."""
    prefix = ctx.state.secrets.get("requestTokens", {}).get(key, "")
    rest = value[len(prefix):] if prefix and value.startswith(prefix) else None
    try:
        ok = rest is not None and rest != "" and float(rest) >= 0
    except ValueError:
        ok = False
    if not ok:
        raise ApiError(BAD_REQUEST, f"{key}: not a request token of this build")


def the_play(ctx, params, what):
    play = ctx.user["_play"]
    key = (params["category"], params["event_id"], params["stage_id"])
    if play is None or tuple(play["stage"]) != key:
        raise ApiError(BAD_REQUEST, f"{what}: no play of stage {key} was started")
    return play


def items_rows(user):
    return [{"obj_id": n, "obj_value": user["_items"].get(n, 0), "item_type": 1} for n in (1, 2, 3, 4)]


def playing_cat(user):
    for cat in user["_cats"]:
        if cat.get("is_set"):
            return cat
    return None


# --- login chain ----------------------------------------------------------------------


@command("event_info_list", params={"event_status": int})
def event_info_list(ctx, params):
    status = params["event_status"]
    if status not in (1, 2):
        raise ApiError(BAD_REQUEST, "event_info_list: event_status is 1 (current) or 2 (past)")
    rows = copy.deepcopy(LOGIN["events_current"] if status == 1 else LOGIN["events_past"])
    for row in rows:  # a past big event bought with event_payment_past is open to this user
        if row["id"] in ctx.user.get("_unlocked_events", ()):
            row["play_status"] = 2
    return rows


@command("task_list")
def task_list(ctx, params):
    user = ctx.user
    rows = []
    for task in MASTER_TASKS:
        if task["category"] == 1 and task["task_id"] == user["task_id"] + 1:
            rows.append({
                "category": 1, "event_id": task["event_id"], "task_id": task["task_id"], "title": task["title"],
                "payment_type": task["payment_type"], "cost": task["cost"], "story_id": task["story_id"],
                "end_date": "", "can_progress": user["star"] >= task["cost"], "chara_level": 0,
                "action_type": 0, "movie_id": 0,
            })
    return rows


@command("stage_list")
def stage_list(ctx, params):
    """The current main stage (the next one to clear) and the cat stages."""
    user = ctx.user
    rows = []
    main = master_stage(1, 0, user["stage_id"])
    if main is not None:
        rows.append({"category": 1, "event_id": 0, "stage_id": main["stage_id"], "tareget_score": 0})
    for row in MASTER_STAGES:
        if row["category"] == 2:
            key = f"2-{row['event_id']}-{row['stage_id']}"
            rows.append({"category": 2, "event_id": row["event_id"], "stage_id": row["stage_id"],
                         "tareget_score": user["_high_scores"].get(key, DEFAULT_SCORE)})
    return rows


@command("scheduler")
def scheduler(ctx, params):
    return dict(LOGIN["scheduler"])


@command("user_tutorial_status")
def user_tutorial_status(ctx, params):
    return list(ctx.user["_tutorials"])


@command("user_tutorial_progress", params={"tutorial_id": int})
def user_tutorial_progress(ctx, params):
    pending = ctx.user["_tutorials"]
    if params["tutorial_id"] not in pending:
        return False
    pending.remove(params["tutorial_id"])
    return True


@command("message_check_status")
def message_check_status(ctx, params):
    return 0


@command("user_news_count")
def user_news_count(ctx, params):
    # The client opens the news page whenever the count is above 0, and that visit reads
    # them: the count is answered once.
    count = ctx.user.get("_news_count", 0)
    ctx.user["_news_count"] = 0
    return count


@command("user_news_popup")
def user_news_popup(ctx, params):
    # Each news picture pops up once.
    ids = ctx.user.get("_news_popup", [])
    ctx.user["_news_popup"] = []
    return list(ids)


def give_obj(user, obj):
    """A login bonus's gift waits in the present box (a bare object; see commands_presents)."""
    user["_presents"].append({"obj_kind": obj["obj_kind"], "obj_id": obj["obj_id"], "obj_value": obj["obj_value"]})


def today(ctx):
    return ctx.now_text[:10]


@command("login_bonus_stamp")
def login_bonus_stamp(ctx, params):
    """The stamp card on the first login of a day: one more day stamped (status 1 today,
    2 before), its gift credited. Later logins that day, and a full card, answer none."""
    user = ctx.user
    if user.get("_stamp_day") == today(ctx):
        return []
    cards = copy.deepcopy(LOGIN["login_bonus_stamp"])
    days = user.get("_stamp_days", 0) + 1
    if not cards or days > len(cards[0]["bonus_list"]):
        return []
    user["_stamp_day"] = today(ctx)
    user["_stamp_days"] = days
    for card in cards:
        for i, day in enumerate(card["bonus_list"]):
            day["status"] = 2 if i < days - 1 else 1 if i == days - 1 else 0
            if i == days - 1:
                give_obj(user, day)
    return cards


@command("login_bonus")
def login_bonus(ctx, params):
    """The day's login bonus, given on the first login of the day only."""
    user = ctx.user
    if user.get("_bonus_day") == today(ctx):
        return []
    user["_bonus_day"] = today(ctx)
    bonuses = copy.deepcopy(LOGIN["login_bonus"])
    for bonus in bonuses:
        for obj in bonus["bonus_list"]:
            give_obj(user, obj)
    return bonuses


@command("character_list")
def character_list(ctx, params):
    return copy.deepcopy(ctx.user["_cats"])


@command("present_ranking_reward")
def present_ranking_reward(ctx, params):
    return []


@command("item_list")
def item_list(ctx, params):
    return items_rows(ctx.user)


@command("payment_list_item_stage")
def payment_list_item_stage(ctx, params):
    return copy.deepcopy(LOGIN["payment_list_item_stage"])


@command("user_app_setting", params={"flag_anime_story": int, "flag_anime_puzzle": int})
def user_app_setting(ctx, params):
    for key in ("flag_anime_story", "flag_anime_puzzle"):
        if params[key] not in (0, 1):
            raise ApiError(BAD_REQUEST, f"user_app_setting: {key} is 0 or 1")
    ctx.user["_app_setting"] = dict(params)
    return 1


@command("payment_credit_personal")
def payment_credit_personal(ctx, params):
    return copy.deepcopy(LOGIN["payment_credit_personal"])


@command("collection_list")
def collection_list(ctx, params):
    return []


@command("character_equip_list")
def character_equip_list(ctx, params):
    return []


@command("present_count")
def present_count(ctx, params):
    return len(ctx.user["_presents"])


# --- puzzle ---------------------------------------------------------------------------


def continue_presents(bought):
    """The free items of the next continue: a colour bomb with the first, a cross bomb after."""
    return [{"obj_kind": KIND_ITEM, "obj_id": 2 if bought == 0 else 3, "obj_value": 1}]


@command("puzzle_start", params={"category": int, "event_id": int, "stage_id": int, "heart_num": int, "hash": str})
def puzzle_start(ctx, params):
    user = ctx.user
    check_token(ctx, "hash", params["hash"])
    row = master_stage(params["category"], params["event_id"], params["stage_id"])
    if row is None:
        raise ApiError(BAD_REQUEST, "puzzle_start: no such stage")
    if row["category"] == 1 and row["stage_id"] > user["stage_id"]:
        raise ApiError(BAD_REQUEST, "puzzle_start: this main stage is not open yet")
    hearts = params["heart_num"]
    if hearts < 1 or (row["category"] != 2 and hearts != 1):
        raise ApiError(BAD_REQUEST, "puzzle_start: heart_num is 1, or more on a cat stage")
    if user["heart"] < hearts:
        raise ApiError(BAD_REQUEST, "puzzle_start: not enough hearts", RETRY_PROHIBITED)
    user["heart"] -= hearts
    timed = row["category"] == 2
    user["_play"] = {"stage": [row["category"], row["event_id"], row["stage_id"]], "continues": 0, "shuffles": 1}
    cat = playing_cat(user)
    return {
        "stage": stage_record(row),
        "continue_object": {
            "id": 1,
            "obj": [{"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": CONTINUE_COIN}],
            "item": continue_presents(0),
            "recovery_turn_value": 0 if timed else CONTINUE_TURN,
            "recovery_time_value": CONTINUE_TIME if timed else 0,
        },
        "chara": None if cat is None else {"id": cat["master_id"], "level": cat["level"], "exp": cat["exp"],
                                           "bonus_level": cat["bonus_level"]},
        "target_score": user["_high_scores"].get(f"2-{row['event_id']}-{row['stage_id']}", DEFAULT_SCORE) if timed else 0,
        "event_info": None,
        "shuffle_object": {"obj": {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": SHUFFLE_COIN}, "shuffle_count": 1},
    }


@command("item_use_multi", params={"item_list": dict})
def item_use_multi(ctx, params):
    used = params["item_list"]
    if sorted(used) != ["1", "2", "3", "4"] or any(v not in (0, 1) or isinstance(v, bool) for v in used.values()):
        raise ApiError(BAD_REQUEST, 'item_use_multi: item_list is {"1".."4": 0 or 1}')
    items = ctx.user["_items"]
    for key, value in used.items():
        if value == 1:
            if items.get(int(key), 0) < 1:
                raise ApiError(BAD_REQUEST, f"item_use_multi: no item {key} left")
            items[int(key)] -= 1
    return True


@command("puzzle_finish", params={"category": int, "event_id": int, "stage_id": int, "play_result": int, "score": int,
                                  "rest_value": int, "combo": int, "target_obj_num": int, "item": list,
                                  "piece": dict})
def puzzle_finish(ctx, params):
    user = ctx.user
    play = the_play(ctx, params, "puzzle_finish")
    piece = params["piece"]
    arrays = {"item": params["item"], "color": piece.get("color"), "type": piece.get("type")}
    if sorted(piece) != ["color", "type"]:
        raise ApiError(BAD_REQUEST, "puzzle_finish: piece is {color, type}")
    for name, values in arrays.items():
        if (not isinstance(values, list) or len(values) != FINISH_LENGTHS[name]
                or any(not isinstance(v, int) or isinstance(v, bool) or v < 0 for v in values)):
            raise ApiError(BAD_REQUEST, f"puzzle_finish: {name} is {FINISH_LENGTHS[name]} counts")
    if params["play_result"] != 1:
        raise ApiError(BAD_REQUEST, "puzzle_finish: only won plays are reported")
    category, event_id, stage_id = play["stage"]
    row = master_stage(category, event_id, stage_id)
    user["_play"] = None
    key = f"{category}-{event_id}-{stage_id}"
    best = user["_high_scores"].get(key, 0)
    renew = params["score"] > best
    if renew:
        user["_high_scores"][key] = params["score"]
    reward = [{"obj_kind": KIND_COIN, "obj_id": 1, "obj_value": 1},
              {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": row["reward_coin"]}]
    first_clear = category == 1 and stage_id == user["stage_id"]
    if first_clear:
        reward.append({"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": row["first_reward_free_credit"]})
    user["star"] += 1
    for r in reward[1:]:
        give_coins(user, r["obj_value"])
    next_row = master_stage(category, event_id, stage_id + 1)
    if first_clear and next_row is not None:
        user["stage_id"] = stage_id + 1
    cat = playing_cat(user)
    chara = None
    if cat is not None:
        top = MASTER_MAX_LEVEL.get(cat["master_id"], max(MASTER_EXP))
        at_top = cat["level"] >= top
        # A cat at its top level gains nothing; one reaching it stops at the level's start.
        exp_after = cat["exp"] if at_top else min(cat["exp"] + PLAY_EXP, MASTER_EXP.get(top, cat["exp"] + PLAY_EXP))
        lv_after = max(cat["level"], level_for_exp(exp_after, top))
        chara = {"chara_id": cat["master_id"], "lv": cat["level"], "exp": cat["exp"], "exp_after": exp_after,
                 "lv_after": lv_after, "is_lvmax": at_top, "is_released": False, "release_end_date": ""}
        cat["exp"] = exp_after
        cat["level"] = lv_after
    return {
        "score": params["score"],
        "bonus_score": 0,
        "high_score": max(best, params["score"]),
        "high_score_renew": renew,
        "chara": chara,
        "reward": reward,
        "open_story_id": row["story_id"],
        "next_stage": stage_record(next_row) if next_row is not None else None,
        "is_force_to_main": False,
    }


@command("puzzle_continue", params={"category": int, "event_id": int, "stage_id": int, "continue_count": int,
                                    "continue_hash": str})
def puzzle_continue(ctx, params):
    user = ctx.user
    check_token(ctx, "continue_hash", params["continue_hash"])
    play = the_play(ctx, params, "puzzle_continue")
    if params["continue_count"] != play["continues"]:
        raise ApiError(BAD_REQUEST, f"puzzle_continue: {play['continues']} continues were bought in this play")
    pay_coins(user, CONTINUE_COIN, "puzzle_continue")
    play["continues"] += 1
    timed = play["stage"][0] == 2
    return {
        "user_obj": [{"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": user["coin"]}],
        "continue_count": play["continues"],
        "recovery_turn_value": 0 if timed else CONTINUE_TURN,
        "recovery_time_value": CONTINUE_TIME if timed else 0,
        "continue_object": {
            "id": 1, "number": play["continues"] + 1, "recovery_turn_value": 0 if timed else CONTINUE_TURN,
            "recovery_time_value": CONTINUE_TIME if timed else 0,
            "obj": [{"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": CONTINUE_COIN}],
            "item": continue_presents(play["continues"]),
        },
    }


@command("puzzle_shuffle", params={"category": int, "event_id": int, "stage_id": int, "shuffle_count": int,
                                   "shuffle_hash": str})
def puzzle_shuffle(ctx, params):
    user = ctx.user
    check_token(ctx, "shuffle_hash", params["shuffle_hash"])
    play = the_play(ctx, params, "puzzle_shuffle")
    if params["shuffle_count"] != play["shuffles"]:
        raise ApiError(BAD_REQUEST, f"puzzle_shuffle: the offer on sale is shuffle {play['shuffles']}")
    pay_coins(user, SHUFFLE_COIN, "puzzle_shuffle")
    play["shuffles"] += 1
    return {
        "shuffle_count": params["shuffle_count"],
        "shuffle_object": {"obj": {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": SHUFFLE_COIN},
                           "shuffle_count": play["shuffles"]},
        "user_obj": [{"obj_id": 2, "obj_kind": KIND_CREDIT, "obj_value": user["coin"]}],
    }


@command("puzzle_reset_score", params={"category": int, "event_id": int, "stage_id": int})
def puzzle_reset_score(ctx, params):
    user = ctx.user
    if params["category"] != 2 or master_stage(2, params["event_id"], params["stage_id"]) is None:
        raise ApiError(BAD_REQUEST, "puzzle_reset_score: only cat stages have a score to reset")
    pay_coins(user, RESET_SCORE_COIN, "puzzle_reset_score")
    user["_high_scores"].pop(f"2-{params['event_id']}-{params['stage_id']}", None)
    for _ in range(RESET_SCORE_PRESENT):
        user["_presents"].append({"obj_kind": KIND_HEART, "obj_id": 1, "obj_value": 1})
    return {"category": 2, "event_id": params["event_id"], "stage_id": params["stage_id"],
            "tareget_score": DEFAULT_SCORE}


@command("item_use", params={"item_id": int, "num": int})
def item_use(ctx, params):
    items = ctx.user["_items"]
    n, count = params["item_id"], params["num"]
    if count < 1 or items.get(n, 0) < count:
        raise ApiError(BAD_REQUEST, f"item_use: {count} of item {n} not held")
    items[n] -= count
    return True


@command("payment_item", params={"shop_item_id": int})
def payment_item(ctx, params):
    user = ctx.user
    for row in LOGIN["payment_list_item_stage"]:
        if row["id"] == params["shop_item_id"] and row["on_sales"]:
            pay_coins(user, row["price"], "payment_item")
            user["_items"][row["item_id"]] = user["_items"].get(row["item_id"], 0) + row["num"]
            return True
    raise ApiError(BAD_REQUEST, "payment_item: no such item on sale")


# --- the command groups in their own modules (imported last: they build on the above,
# and a group that registers a command again replaces the plain one above) -------------
import commands_story  # noqa: E402,F401
import commands_events  # noqa: E402,F401
import commands_presents  # noqa: E402,F401
import commands_payment  # noqa: E402,F401
import commands_transfer  # noqa: E402,F401
import commands_tasks  # noqa: E402,F401
