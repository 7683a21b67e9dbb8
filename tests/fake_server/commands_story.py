"""The fake server's story and cat commands, and those of the profile, the tutorial, the
bottle mail and the rewarded adverts.

State kept per user beside the login chain's (keys starting with "_", added on first use):
"_stories" the finished story ids; "_cat_tasks" {cat id: last finished cat task};
"_equipment" the owned equipment ids and "_worn" {cat id: {kind: equipment id}};
"_bottle" the current bottle; "_ad_bonus" and "_ad_tasks" the advert counters. The cats
themselves live in "_cats" (the character_list rows).
"""

import datetime

from commands import (  # noqa: F401
    BAD_REQUEST,
    CONFIG,
    KIND_CHARACTER,
    KIND_COIN,
    KIND_CREDIT,
    KIND_ITEM,
    MASTER_TASKS,
    TIME_FORMAT,
    ApiError,
    command,
    command_shapes,
    give_coins,
    load_master,
    pay_coins,
)

MASTER_STORIES = {row["id"]: row for row in load_master("MasterStory")}
MASTER_CHARACTERS = {row["id"]: row for row in load_master("MasterCharacter")}
MASTER_EQUIPMENT = {row["id"]: row for row in load_master("MasterCharacterEquipment")}
MASTER_COLLECTIONS = {row["id"]: row for row in load_master("MasterCollection")}
MASTER_AD_SETTINGS = {row["id"]: row for row in load_master("MasterTaskAdvertisementSetting")}

COLLECTION_BATCH = 1
EXCHANGE_CONDITION = 1  # equipment got by exchange: what a new player starts with
EQUIP_SLOTS = {1: "head_id", 2: "face_id", 3: "neck_id", 4: "body_id", 5: "back_id", 6: "front_id",
               10: "costume_id", 99: "bg_image_id"}
COSTUME_KIND = 10

# Cat status: at home on the island, away on an adventure, far away (not yet come).
NEAR, ADVENTURE, FAR = 1, 2, 3
MAIN_STORY = 1           # story category of the main tasks' stories
ADVENTURE_S = 3600       # a finished cat story sends the cat on an adventure this long
APPEAR_S = 3600          # a cat that joined is far away this long
RELEASE_END_COIN = 30    # coins to bring a cat home early
APPEAR_COIN = 50         # coins to make a far cat appear at once
NAME_MAX = 10            # characters of a cat's or the player's name
MESSAGE_MAX = 100        # characters of a bottle message
TAKE_CAT_COIN = int(CONFIG["PUZZLE_LOCK_CHARACTER_COST"])

AD_BONUS_MAX_PER_DAY = int(CONFIG["VIEW_AD_MAX_COUNT_PER_DAY"])
AD_BONUS_COIN = int(CONFIG["VIEW_AD_REWARD_COIN_NUM"])
AD_BONUS_INTERVAL_S = 600
DAY_START_HOUR = int(CONFIG["GAME_START_DAY_HOUR"])
ADVERT_TASK_CATEGORY = 4


# --- helpers ----------------------------------------------------------------------------


def now_of(ctx):
    return datetime.datetime.strptime(ctx.now_text, TIME_FORMAT)


def text_of(moment):
    return moment.strftime(TIME_FORMAT)


def parse_time(text):
    try:
        return datetime.datetime.strptime(text, TIME_FORMAT)
    except (TypeError, ValueError):
        return None


def game_day(moment):
    """The game's day changes at DAY_START_HOUR, not at midnight."""
    return (moment - datetime.timedelta(hours=DAY_START_HOUR)).date().isoformat()


def next_day_start(moment):
    day = datetime.datetime.fromisoformat(game_day(moment))
    return day + datetime.timedelta(days=1, hours=DAY_START_HOUR)


def owned_cat(user, chara_id, what):
    for cat in user["_cats"]:
        if cat["master_id"] == chara_id:
            return cat
    raise ApiError(BAD_REQUEST, f"{what}: the player has no cat {chara_id}")


def new_cat(master_id):
    row = MASTER_CHARACTERS[master_id]
    return {
        "master_id": master_id, "name": row["name"], "status": NEAR, "level": 1, "exp": 0, "release_end": "",
        "appear_end": "", "time_schedule": row["time_schedule"], "force_release_end_cost": 0,
        "force_appear_cost": 0, "next_level_activity": 0, "is_set": False, "bonus_level": 0, "is_choise": True,
        "status_puzzle_chara": 0, "costume_id": 0,
    }


def come_home(user, cat):
    """A cat back from its adventure brings one puzzle item."""
    item = (cat["master_id"] - 1) % 4 + 1
    user["_items"][item] = user["_items"].get(item, 0) + 1
    cat.update(status=NEAR, release_end="", force_release_end_cost=0)
    return {"title": "アイテム発見", "comment": f"{cat['name']}が冒険から帰ってきたよ",
            "reward_list": [{"obj_kind": KIND_ITEM, "obj_id": item, "obj_value": 1}]}


def cat_tasks(user):
    return user.setdefault("_cat_tasks", {})


# --- stories and tasks ------------------------------------------------------------------


@command("story_finish", params={"story_id": int})
def story_finish(ctx, params):
    """The first play of a story: the main task it closes moves on, a cat's meeting story
    brings that cat, and a cat's own story sends it on an adventure. A cat met in a main
    story has just walked the island with the player and stays at home; one met in any
    other story is far away for a while. Story 0 and replays change nothing."""
    user = ctx.user
    story_id = params["story_id"]
    if story_id == 0:
        return []
    story = MASTER_STORIES.get(story_id)
    if story is None:
        raise ApiError(BAD_REQUEST, f"story_finish: no story {story_id}")
    finished = user.setdefault("_stories", [])
    if story_id in finished:
        return []
    finished.append(story_id)
    now = now_of(ctx)
    rows = []
    for task in MASTER_TASKS:
        if task["story_id"] != story_id:
            continue
        if task["category"] == 1 and task["task_id"] == user["task_id"] + 1:
            user["task_id"] = task["task_id"]
        elif task["category"] == 2:
            cat_tasks(user)[str(task["event_id"])] = task["task_id"]
            cat = next((c for c in user["_cats"] if c["master_id"] == task["event_id"]), None)
            if cat is not None and cat["status"] == NEAR:
                cat.update(status=ADVENTURE, release_end=text_of(now + datetime.timedelta(seconds=ADVENTURE_S)),
                           force_release_end_cost=RELEASE_END_COIN)
    for row in MASTER_CHARACTERS.values():
        if row["story_id"] == story_id and all(c["master_id"] != row["id"] for c in user["_cats"]):
            cat = new_cat(row["id"])
            if story["category"] != MAIN_STORY:
                cat.update(status=FAR, appear_end=text_of(now + datetime.timedelta(seconds=APPEAR_S)),
                           force_appear_cost=APPEAR_COIN)
            user["_cats"].append(cat)
            rows.append({"title": "なかまが増えたよ", "comment": f"{row['name']}がなかまになったよ", "is_character": True,
                         "reward_list": [{"obj_kind": KIND_CHARACTER, "obj_id": row["id"], "obj_value": 1}]})
    return rows


@command("task_finished", params={"category": int, "event_id": int})
def task_finished(ctx, params):
    """The last finished task of a category and event (0 for none)."""
    if params["category"] == 1:
        return ctx.user["task_id"]
    if params["category"] == 2:
        return cat_tasks(ctx.user).get(str(params["event_id"]), 0)
    return 0


# --- cats -------------------------------------------------------------------------------


@command("present_chara_reward")
def present_chara_reward(ctx, params):
    """Every cat whose adventure has ended comes home with its find."""
    user = ctx.user
    now = now_of(ctx)
    rewards = []
    for cat in user["_cats"]:
        end = parse_time(cat["release_end"])
        if cat["status"] == ADVENTURE and end is not None and end <= now:
            rewards.append(come_home(user, cat))
    return rewards


@command("character_release_end", params={"chara_id": int})
def character_release_end(ctx, params):
    user = ctx.user
    cat = owned_cat(user, params["chara_id"], "character_release_end")
    if cat["status"] != ADVENTURE:
        raise ApiError(BAD_REQUEST, f"character_release_end: cat {cat['master_id']} is not on an adventure")
    pay_coins(user, cat["force_release_end_cost"], "character_release_end")
    return [come_home(user, cat)]


@command("character_appear", params={"chara_id": int})
def character_appear(ctx, params):
    """False for a cat that is not far away."""
    user = ctx.user
    cat = owned_cat(user, params["chara_id"], "character_appear")
    if cat["status"] != FAR:
        return False
    pay_coins(user, cat["force_appear_cost"], "character_appear")
    cat.update(status=NEAR, appear_end="", force_appear_cost=0)
    return True


@command("character_rename", params={"chara_id": int, "name": str})
def character_rename(ctx, params):
    """False for an empty, too long or control-character name, and for a cat that may not
    be named (yet)."""
    cat = owned_cat(ctx.user, params["chara_id"], "character_rename")
    naming_level = MASTER_CHARACTERS.get(cat["master_id"], {}).get("naming_level", 0)
    if not good_name(params["name"]) or naming_level == 0 or cat["level"] < naming_level:
        return False
    cat["name"] = params["name"]
    return True


def good_name(name):
    return 0 < len(name.strip()) and len(name) <= NAME_MAX and all(ch.isprintable() for ch in name)


@command("character_puzzle", params={"chara_id": int, "status": int})
def character_puzzle(ctx, params):
    """One cat comes along at a time: a treat (1) costs coins now, a lock (11) is paid
    at each puzzle, 0 ends either. False for a cat that is not at home."""
    user = ctx.user
    status = params["status"]
    if status not in (0, 1, 11):
        raise ApiError(BAD_REQUEST, "character_puzzle: status is 0, 1 or 11")
    cat = owned_cat(user, params["chara_id"], "character_puzzle")
    if status == 0:
        cat["status_puzzle_chara"] = 0
        return True
    if cat["status"] != NEAR:
        return False
    if status == 1:
        pay_coins(user, TAKE_CAT_COIN, "character_puzzle")
    for other in user["_cats"]:
        other["status_puzzle_chara"] = 0
    cat["status_puzzle_chara"] = status
    return True


@command("character_set_favorite", params={"chara_id": int})
def character_set_favorite(ctx, params):
    cat = owned_cat(ctx.user, params["chara_id"], "character_set_favorite")
    ctx.user["favorite_id"] = cat["master_id"]
    return True


# --- equipment --------------------------------------------------------------------------


def owned_equipment(user):
    if "_equipment" not in user:
        cats = {c["master_id"] for c in user["_cats"]}
        user["_equipment"] = [e["id"] for e in MASTER_EQUIPMENT.values()
                              if e["master_id"] in cats and e["condition_type"] == EXCHANGE_CONDITION]
    return user["_equipment"]


def worn(user, cat_id):
    return user.setdefault("_worn", {}).setdefault(str(cat_id), {})


def equip_data(user, cat_id):
    slots = worn(user, cat_id)
    data = {"master_id": cat_id}
    for kind, key in EQUIP_SLOTS.items():
        data[key] = slots.get(str(kind), 0)
    return data


def is_worn(user, equipment_id):
    return any(equipment_id in slots.values() for slots in user.get("_worn", {}).values())


@command("character_equip_list")
def character_equip_list(ctx, params):
    """One row per owned item; status 2 while some cat wears it, else 1."""
    user = ctx.user
    rows = []
    for n, eid in enumerate(owned_equipment(user), start=1):
        row = MASTER_EQUIPMENT[eid]
        rows.append({"id": n, "master_id": row["master_id"], "equipment_id": eid, "kind": row["kind"],
                     "status": 2 if is_worn(user, eid) else 1})
    return rows


@command("character_equip", params={"chara_id": int, "equipment_id": int})
def character_equip(ctx, params):
    user = ctx.user
    cat = owned_cat(user, params["chara_id"], "character_equip")
    eid = params["equipment_id"]
    row = MASTER_EQUIPMENT.get(eid)
    if row is None or eid not in owned_equipment(user):
        raise ApiError(BAD_REQUEST, f"character_equip: equipment {eid} is not owned")
    if row["master_id"] not in (0, cat["master_id"]):
        raise ApiError(BAD_REQUEST, f"character_equip: equipment {eid} does not fit cat {cat['master_id']}")
    worn(user, cat["master_id"])[str(row["kind"])] = eid
    if row["kind"] == COSTUME_KIND:
        # the cat list names the costume a cat wears
        cat["costume_id"] = eid
    return equip_data(user, cat["master_id"])


@command("character_equip_remove", params={"chara_id": int, "kind": int})
def character_equip_remove(ctx, params):
    user = ctx.user
    cat = owned_cat(user, params["chara_id"], "character_equip_remove")
    if params["kind"] not in EQUIP_SLOTS:
        raise ApiError(BAD_REQUEST, f"character_equip_remove: no slot of kind {params['kind']}")
    worn(user, cat["master_id"]).pop(str(params["kind"]), None)
    if params["kind"] == COSTUME_KIND:
        cat["costume_id"] = 0
    return equip_data(user, cat["master_id"])


# --- profile ----------------------------------------------------------------------------


@command_shapes("user_profile_update", [
    {"name_type": int, "name_value": str},
    {"canbatch_id": int},
    {"name_type": int, "name_value": str, "canbatch_id": int},
])
def user_profile_update(ctx, params):
    """A new name and/or badge (a badge of the collection table, or 0 for none); false,
    changing nothing, when either is refused."""
    user = ctx.user
    if "name_value" in params and not good_name(params["name_value"]):
        return False
    if "canbatch_id" in params:
        badge = params["canbatch_id"]
        row = MASTER_COLLECTIONS.get(badge)
        if badge != 0 and (row is None or row["kind"] != COLLECTION_BATCH):
            return False
        user["canbatch_id"] = badge
    if "name_value" in params:
        user["user_name"] = params["name_value"]
        user["name_type"] = params["name_type"]
    return True


# --- bottle mail ------------------------------------------------------------------------


def bottle(ctx):
    user = ctx.user
    if "_bottle" not in user:
        user["_bottle"] = {
            "user_id": user["user_id"], "receive_day": ctx.now_text, "type": 1, "from_user_id": 0,
            "create_day": ctx.now_text, "done_send": False, "message": "ようこそ！島のくらしを楽しんでね",
            "from_user_name": "運営", "from_user_name_type": 0, "from_user_sns_url": "", "from_user_canbatch_id": 0,
        }
    return user["_bottle"]


@command("message_receive")
def message_receive(ctx, params):
    current = bottle(ctx)
    ordered = ("user_id", "receive_day", "type", "from_user_id", "create_day", "done_send", "message",
               "from_user_name_type", "from_user_name", "from_user_sns_url", "from_user_canbatch_id")
    return {k: current[k] for k in ordered}


def send_message(ctx, message, to_user_id):
    """Into the sea (0) or to another player, whose next bottle it becomes; false for an
    empty or too long text, or an addressee who is not another player."""
    user = ctx.user
    if not message.strip() or len(message) > MESSAGE_MAX:
        return False
    if to_user_id != 0:
        target = ctx.state.users.get(to_user_id)
        if target is None or target is user:
            return False
        target["_bottle"] = {
            "user_id": to_user_id, "receive_day": ctx.now_text, "type": 3, "from_user_id": user["user_id"],
            "create_day": ctx.now_text, "done_send": False, "message": message,
            "from_user_name_type": user["name_type"], "from_user_name": user["user_name"],
            "from_user_sns_url": user["sns_url"], "from_user_canbatch_id": user["canbatch_id"],
        }
    bottle(ctx)["done_send"] = True
    return True


@command_shapes("message_send", [{"message": str, "to_user_id": int}, {"message": str}])
def message_send(ctx, params):
    return send_message(ctx, params["message"], params.get("to_user_id", 0))


# --- adverts ----------------------------------------------------------------------------


def ad_bonus(ctx):
    """The bonus video's counter, started again on each game day."""
    state = ctx.user.setdefault("_ad_bonus", {"last": "", "day": "", "count": 0})
    today = game_day(now_of(ctx))
    if state["day"] != today:
        state.update(day=today, count=0)
    return state


def ad_bonus_wait_s(ctx, state):
    now = now_of(ctx)
    if state["count"] >= AD_BONUS_MAX_PER_DAY:
        return (next_day_start(now) - now).total_seconds()
    last = parse_time(state["last"])
    if last is None:
        return 0
    return max(0.0, (last + datetime.timedelta(seconds=AD_BONUS_INTERVAL_S) - now).total_seconds())


def check_bonus_type(what, params):
    if params["type"] != "bonus":
        raise ApiError(BAD_REQUEST, f"{what}: only the bonus video is served")


@command("ad_reward", params={"type": str})
def ad_reward(ctx, params):
    """The bonus video's coins, or no reward while the next one is not due."""
    check_bonus_type("ad_reward", params)
    state = ad_bonus(ctx)
    if ad_bonus_wait_s(ctx, state) > 0:
        return {"rewards": []}
    state["count"] += 1
    state["last"] = ctx.now_text
    give_coins(ctx.user, AD_BONUS_COIN)
    return {"rewards": [{"heart": 0, "coin": AD_BONUS_COIN, "metal": 0, "star": 0}]}


@command("ad_reward_interval", params={"type": str})
def ad_reward_interval(ctx, params):
    check_bonus_type("ad_reward_interval", params)
    state = ad_bonus(ctx)
    return {"lastGetAdRewardAt": state["last"], "durationToNextReward": int(ad_bonus_wait_s(ctx, state) * 1000)}


@command("receive_ad_reward", params={"category": int, "event_id": int, "task_id": int})
def receive_ad_reward(ctx, params):
    """An advert task's reward: a star for the first advert setting, coins for the second,
    at most its max_view_count times a game day (then no reward)."""
    user = ctx.user
    if params["category"] != ADVERT_TASK_CATEGORY:
        raise ApiError(BAD_REQUEST, "receive_ad_reward: advert tasks are category 4")
    setting = MASTER_AD_SETTINGS.get(params["event_id"])
    if setting is None or params["task_id"] <= 0:
        raise ApiError(BAD_REQUEST, "receive_ad_reward: no such advert task")
    today = game_day(now_of(ctx))
    seen = user.setdefault("_ad_tasks", {}).setdefault(str(setting["id"]), {"day": today, "count": 0})
    if seen["day"] != today:
        seen.update(day=today, count=0)
    if seen["count"] >= setting["max_view_count"]:
        return []
    seen["count"] += 1
    if setting["id"] == 1:
        user["star"] += 1
        obj = {"obj_kind": KIND_COIN, "obj_id": 1, "obj_value": 1}
    else:
        give_coins(user, AD_BONUS_COIN)
        obj = {"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": AD_BONUS_COIN}
    return [{"title": "広告報酬", "comment": "広告を見てくれてありがとう", "reward_list": [obj]}]
