"""The fake server's presents commands: the present box, receiving, and the reward popups
of the island's opening.

"_presents" holds the waiting presents (present_count counts them). Other commands may
put a bare object there ({"obj_kind", "obj_id", "obj_value"}); the box turns such an entry
into a whole present the first time it looks. The first look at the box also brings the
welcome presents and queues one popup about them. Receiving moves a present to
"_presents_received" and credits what it holds; a heart request from a friend is
received by sending that friend a heart.
"""

import copy
import datetime

from commands import (KIND_CHARACTER, KIND_COIN, KIND_COLLECTION, KIND_CREDIT, KIND_HEART, KIND_HEART_RQUEST,
                      KIND_ITEM, KIND_MEDAL, LOGIN, TIME_FORMAT, command, give_coins)
from commands_events import MASTER_CHARACTERS, MASTER_ITEMS, PLAYER_BY_ID, give_collection, send_heart

FROM_GAME, FROM_FRIEND = 1, 2  # a present's kind: who sent it
WAITING, RECEIVED = 0, 1
ITEM_LIMITS = {row["id"]: row["limit"] for row in MASTER_ITEMS}


def later(now_text, days):
    now = datetime.datetime.strptime(now_text, TIME_FORMAT)
    return (now + datetime.timedelta(days=days)).strftime(TIME_FORMAT)


def new_present(user, now_text, obj, comment, sender=None, limit_days=None):
    user["_present_seq"] = user.get("_present_seq", 0) + 1
    friend = PLAYER_BY_ID.get(sender) if sender is not None else None
    return {
        "id": user["_present_seq"],
        "kind": FROM_FRIEND if friend else FROM_GAME,
        "type": 0,
        "expired_flag": 0 if limit_days else 1,
        "from_user_id": sender or 0,
        "user_id": user["user_id"],
        "from_user_canbatch_id": friend["canbatch_id"] if friend else 0,
        "from_user_sns_url": "",
        "status": WAITING,
        "obj": {"obj_kind": obj["obj_kind"], "obj_id": obj["obj_id"], "obj_value": obj["obj_value"]},
        "title": "",
        "comment": comment,
        "from_date": now_text,
        "to_date": later(now_text, limit_days) if limit_days else "",
        "insert_date": now_text,
        "update_date": now_text,
    }


WELCOME = [
    ({"obj_kind": KIND_HEART, "obj_id": 1, "obj_value": 3}, "ようこそ ルモラの島へ", None, None),
    ({"obj_kind": KIND_CREDIT, "obj_id": 2, "obj_value": 100}, "はじめてのコインです", None, 7),
    ({"obj_kind": KIND_ITEM, "obj_id": 2, "obj_value": 1}, "パズルで使ってみよう", None, None),
    ({"obj_kind": KIND_COLLECTION, "obj_id": 1, "obj_value": 1}, "記念のバッジです", None, None),
    ({"obj_kind": KIND_HEART_RQUEST, "obj_id": 1, "obj_value": 1}, "ハートをください", 900002, 3),
]


def box(user, now_text):
    """The waiting presents, with the welcome presents on the first look."""
    waiting = user["_presents"]
    for i, entry in enumerate(waiting):
        if "id" not in entry:
            waiting[i] = new_present(user, now_text, entry, "プレゼントです")
    if not user.get("_welcome_given"):
        user["_welcome_given"] = True
        added = [new_present(user, now_text, obj, comment, sender, days) for obj, comment, sender, days in WELCOME]
        waiting.extend(added)
        user.setdefault("_popups", []).append({
            "title": "ようこそ",
            "comment": "お届け物が届いています",
            "reward_list": [dict(p["obj"]) for p in added if p["obj"]["obj_kind"] != KIND_HEART_RQUEST],
        })
    return waiting


def received(user):
    return user.setdefault("_presents_received", [])


def credit(user, present, now_text):
    """Gives what the present holds; False (nothing given) when it does not fit."""
    obj = present["obj"]
    kind, oid, value = obj["obj_kind"], obj["obj_id"], obj["obj_value"]
    if kind == KIND_HEART:
        user["heart"] += value
    elif kind == KIND_HEART_RQUEST:
        send_heart(user, present["from_user_id"], now_text)
    elif kind == KIND_COIN:
        user["star"] += value
    elif kind == KIND_CREDIT:
        if oid == 1:  # paid coins
            user["paid_coin"] += value
            user["coin"] = user["free_coin"] + user["paid_coin"]
        else:
            give_coins(user, value)
    elif kind == KIND_MEDAL:
        user["medal"] += value
    elif kind == KIND_ITEM:
        held = user["_items"].get(oid, 0)
        if oid not in ITEM_LIMITS or held + value > ITEM_LIMITS[oid]:
            return False
        user["_items"][oid] = held + value
    elif kind == KIND_COLLECTION:
        return give_collection(user, oid, now_text)
    elif kind == KIND_CHARACTER:
        master = next((c for c in MASTER_CHARACTERS if c["id"] == oid), None)
        if master is None:
            return False
        if all(c["master_id"] != oid for c in user["_cats"]):
            cat = copy.deepcopy(LOGIN["new_user"]["cats"][0])
            cat.update({"master_id": oid, "name": master["name"], "is_set": False, "level": 1, "exp": 0})
            user["_cats"].append(cat)
    # other kinds are only marked as received
    return True


def receive(user, present, now_text):
    ok = credit(user, present, now_text)
    if ok:
        user["_presents"].remove(present)
        present["status"] = RECEIVED
        present["update_date"] = now_text
        received(user).append(present)
    return {"kind": present["kind"], "id": present["id"], "result": ok}


@command("present_list")
def present_list(ctx, params):
    return copy.deepcopy(box(ctx.user, ctx.now_text))


@command("present_received_list")
def present_received_list(ctx, params):
    box(ctx.user, ctx.now_text)
    return copy.deepcopy(received(ctx.user))


@command("present_receive", params={"kind": int, "id": int})
def present_receive(ctx, params):
    """One result; false for a present that is not waiting (received before, or unknown)."""
    user = ctx.user
    for present in box(user, ctx.now_text):
        if present["id"] == params["id"] and present["kind"] == params["kind"]:
            return [receive(user, present, ctx.now_text)]
    return [{"kind": params["kind"], "id": params["id"], "result": False}]


@command("present_receive_all")
def present_receive_all(ctx, params):
    """One result per waiting present; those that do not fit stay in the box."""
    user = ctx.user
    return [receive(user, p, ctx.now_text) for p in list(box(user, ctx.now_text))]


@command("present_popup_info")
def present_popup_info(ctx, params):
    """The popups queued since the last ask, then none."""
    user = ctx.user
    box(user, ctx.now_text)
    popups = user.get("_popups", [])
    user["_popups"] = []
    return popups
