"""The fake server's payment commands: cats and heart refills for coins, the shops' price
lists, store purchases reported by receipt, VIP tickets and the exchange office.

Per-user state (server-only keys): "_receipts" (settled receipts by key), "_purchases"
(store purchases per price row, for limits), "_vip_tickets" (tickets held, by id),
"_exchange_shop" (the catalogue last asked for or bought from). Coins, hearts, exchange
points ("medal"), cats ("_cats") and equipment ("_equipment", kept by the story module)
are the user's fields and lists.
"""

import base64
import binascii
import copy
import datetime
import json

from commands import (
    BAD_REQUEST,
    CONFIG,
    KIND_CHARACTER,
    KIND_CREDIT,
    KIND_DRESSED,
    KIND_ITEM,
    KIND_MEDAL,
    LOGIN,
    TIME_FORMAT,
    ApiError,
    command,
    command_shapes,
    give_coins,
    load_master,
    pay_coins,
)
# The cats and equipment as the story module keeps them: the master rows, a new cat's
# row and the owned equipment that character_equip_list lists.
from commands_story import MASTER_CHARACTERS, MASTER_EQUIPMENT, new_cat, owned_equipment

# Receipts the server has credited before: 50501 when this user reported the receipt
# already, 50502 when another account did. The client treats both alike (it empties its
# receipt backup), so the split only tells a support desk whose account holds it.
RECEIPT_SETTLED = 50501
RECEIPT_SETTLED_ELSEWHERE = 50502

COIN_PAID, COIN_FREE, COIN_EITHER = 1, 2, 3
SALE_NORMAL, SALE_SALE, SALE_FIRST_BONUS = 0, 1, 2
SHOP_DRESS_UP, SHOP_ITEM = 4, 5

MASTER_ITEMS = {row["id"]: row for row in load_master("MasterItem")}
MAX_HEART = int(CONFIG["USER_MAX_HEART"])
HEART_REFILL_COIN = int(CONFIG["HEART_RECOVERY_DISPLAY_COIN"])


# --- price lists ------------------------------------------------------------------------


def _price_row(row_id, product_id, name, price, pay, free, *, is_credit=True, limit=0, sale_type=SALE_NORMAL,
               base_price=None, discount_rate=0, info=""):
    return {
        "id": row_id, "kind": 1 if is_credit else 2, "product_id": product_id, "name": name, "price": price,
        "pay_credit": pay, "free_credit": free, "limit": limit, "sale_type": sale_type, "from_date": "",
        "to_date": "", "info": info, "is_limit_over": False, "credit": pay + free, "is_credit": is_credit,
        "base_price": price if base_price is None else base_price, "discount_rate": discount_rate,
    }


COIN_ROWS = [
    _price_row(1, "jp.lumora.coin100", "コイン100枚", 120, 100, 0),
    _price_row(2, "jp.lumora.coin550", "コイン550枚", 480, 500, 50),
    _price_row(3, "jp.lumora.coin1200", "コイン1200枚", 980, 1000, 200, sale_type=SALE_SALE, base_price=1200,
               discount_rate=1833, info="期間限定のお得なセット"),
    _price_row(4, "jp.lumora.coin_first", "はじめてセット", 120, 100, 100, limit=1, sale_type=SALE_FIRST_BONUS),
]
VIP_ROWS = [
    _price_row(101, "jp.lumora.vip7", "VIPチケット7日", 480, 0, 0, is_credit=False),
    _price_row(102, "jp.lumora.vip30", "VIPチケット30日", 1200, 0, 0, is_credit=False),
]

# Ticket id -> what using it gives. The 30-day ticket brings a cat of the shop along.
VIP_TICKETS = {
    1: {"product_id": "jp.lumora.vip7", "days": 7, "cat": None,
        "rewards": [(KIND_CREDIT, COIN_FREE, 100), (KIND_MEDAL, 1, 50), (KIND_ITEM, 2, 3)]},
    2: {"product_id": "jp.lumora.vip30", "days": 30, "cat": 16,
        "rewards": [(KIND_CREDIT, COIN_FREE, 300), (KIND_MEDAL, 1, 150), (KIND_ITEM, 4, 3)]},
}
TICKET_OF_PRODUCT = {t["product_id"]: n for n, t in VIP_TICKETS.items()}

# Hearts left -> the coin price of a refill from there.
HEART_ROWS = [{"rest_heart_num": n, "coin_price": HEART_REFILL_COIN - 10 * n} for n in range(MAX_HEART)]

BANNER = {"banner_path": "Images/Banners/", "banner": "banner_coin_shop"}


def _state(user):
    user.setdefault("_receipts", {})
    user.setdefault("_purchases", {})
    user.setdefault("_vip_tickets", {})
    return user


def _coin_rows(user):
    rows = copy.deepcopy(COIN_ROWS)
    bought = _state(user)["_purchases"]
    for row in rows:
        row["is_limit_over"] = row["limit"] > 0 and bought.get(row["id"], 0) >= row["limit"]
    return rows


@command("payment_list_credit")
def payment_list_credit(ctx, params):
    return _coin_rows(ctx.user)


@command("payment_list_item_fiat")
def payment_list_item_fiat(ctx, params):
    return copy.deepcopy(VIP_ROWS)


@command("payment_banner_credit")
def payment_banner_credit(ctx, params):
    return dict(BANNER)


@command("payment_list_heart_all")
def payment_list_heart_all(ctx, params):
    return copy.deepcopy(HEART_ROWS)


# --- cats and hearts --------------------------------------------------------------------


def _owns_cat(user, master_id):
    return any(cat["master_id"] == master_id for cat in user["_cats"])


@command("payment_character", params={"chara_id": int})
def payment_character(ctx, params):
    """A shop cat for its master price; false (nothing paid) for a cat already owned."""
    user = ctx.user
    row = MASTER_CHARACTERS.get(params["chara_id"])
    if row is None or not row["flag_buy"]:
        raise ApiError(BAD_REQUEST, f"payment_character: cat {params['chara_id']} is not sold")
    if _owns_cat(user, row["id"]):
        return False
    pay_coins(user, row["coin"], "payment_character")
    user["_cats"].append(new_cat(row["id"]))
    return True


@command_shapes("payment_heart_all", [{}, {"rest_heart_num": int}])
def payment_heart_all(ctx, params):
    """Hearts back to the maximum: the fixed price, or the row's for rest_heart_num hearts
    left; false (nothing paid) while the hearts are full."""
    user = ctx.user
    if "rest_heart_num" in params:
        rows = [r for r in HEART_ROWS if r["rest_heart_num"] == params["rest_heart_num"]]
        if not rows:
            raise ApiError(BAD_REQUEST, f"payment_heart_all: no refill price for {params['rest_heart_num']} hearts left")
        price = rows[0]["coin_price"]
    else:
        price = HEART_REFILL_COIN
    if user["heart"] >= MAX_HEART:
        return False
    pay_coins(user, price, "payment_heart_all")
    user["heart"] = MAX_HEART
    user["last_heart_recover_date"] = ctx.now_text
    return True


# --- store purchases --------------------------------------------------------------------


def _store_key(ctx):
    """The store's public key (Base64 DER, as the store console gives it) from the test
    secrets, or None when they hold none; then signatures cannot be checked."""
    text = ctx.state.secrets.get("storePublicKey")
    if not text:
        return None
    from cryptography.hazmat.primitives import serialization

    try:
        return serialization.load_der_public_key(base64.b64decode(text, validate=True))
    except (ValueError, binascii.Error) as e:
        raise ApiError(BAD_REQUEST, f"storePublicKey of the test secrets is not a public key: {e}") from None


def _check_signature(ctx, what, receipt, signature):
    try:
        raw = base64.b64decode(signature, validate=True)
    except (ValueError, binascii.Error):
        raw = b""
    if not raw:
        raise ApiError(BAD_REQUEST, f"{what}: the signature is not Base64")
    key = _store_key(ctx)
    if key is None:
        return
    from cryptography.exceptions import InvalidSignature
    from cryptography.hazmat.primitives import hashes
    from cryptography.hazmat.primitives.asymmetric import padding

    try:
        key.verify(raw, receipt.encode("utf-8"), padding.PKCS1v15(), hashes.SHA1())
    except InvalidSignature:
        raise ApiError(BAD_REQUEST, f"{what}: the signature does not match the receipt") from None


def _read_receipt(what, receipt):
    """The store's purchase record: a JSON object with orderId and productId."""
    try:
        doc = json.loads(receipt)
    except ValueError:
        doc = None
    if not isinstance(doc, dict) or not isinstance(doc.get("orderId"), str) or not doc["orderId"] \
            or not isinstance(doc.get("productId"), str):
        raise ApiError(BAD_REQUEST, f"{what}: the receipt is not a store purchase record")
    if doc.get("purchaseState", 0) != 0:
        raise ApiError(BAD_REQUEST, f"{what}: the receipt is of a purchase not completed")
    return doc


def _row_of_product(product_id, rows):
    for row in rows:
        if row["product_id"] == product_id:
            return row
    return None


def _credit(ctx, row, transaction_id):
    user = _state(ctx.user)
    user["_purchases"][row["id"]] = user["_purchases"].get(row["id"], 0) + 1
    # Counted over every account, so an id is never given twice.
    payment_id = sum(sum(u.get("_purchases", {}).values()) for u in ctx.state.users.values())
    answer = {"payment_id": payment_id, "transaction_id": transaction_id, "price": row["price"],
              "credit": row["credit"], "pay_credit": row["pay_credit"], "free_credit": row["free_credit"]}
    if row["is_credit"]:
        user["paid_coin"] += row["pay_credit"]
        give_coins(user, row["free_credit"])
        answer.update({"obj_kind": KIND_CREDIT, "obj_id": COIN_PAID, "obj_value": row["credit"]})
    else:
        ticket = TICKET_OF_PRODUCT[row["product_id"]]
        tickets = user["_vip_tickets"]
        tickets[ticket] = tickets.get(ticket, 0) + 1
        answer.update({"obj_kind": KIND_ITEM, "obj_id": ticket, "obj_value": 1})
    return answer


def _settle(ctx, what, platform, receipt, signature, rows):
    """Credits a reported purchase once. A development receipt (the price row's id as
    text, no signature) is credited every time, as the development purchase mode sends it
    for every purchase."""
    user = _state(ctx.user)
    if signature == "" and receipt.isascii() and receipt.isdigit():
        for row in rows:
            if row["id"] == int(receipt):
                return _credit(ctx, row, "")
        raise ApiError(BAD_REQUEST, f"{what}: no price row {receipt}")
    if signature is not None:
        _check_signature(ctx, what, receipt, signature)
    doc = _read_receipt(what, receipt)
    row = _row_of_product(doc["productId"], rows)
    if row is None:
        raise ApiError(BAD_REQUEST, f"{what}: product {doc['productId']} is not sold here")
    key = f"{platform}:{doc['orderId']}"
    if key in user["_receipts"]:
        raise ApiError(RECEIPT_SETTLED, f"{what}: receipt {doc['orderId']} was credited already")
    for other in ctx.state.users.values():
        if other is not user and key in other.get("_receipts", {}):
            raise ApiError(RECEIPT_SETTLED_ELSEWHERE, f"{what}: receipt {doc['orderId']} belongs to another account")
    answer = _credit(ctx, row, doc["orderId"])
    user["_receipts"][key] = {"product_id": row["product_id"], "payment_id": answer["payment_id"]}
    return answer


# The coin forms take any product: the recovery of kept receipts sends VIP tickets this
# way too. The item forms take VIP tickets only.
@command("payment_google", params={"receipt": str, "signature": str})
def payment_google(ctx, params):
    return _settle(ctx, "payment_google", "google", params["receipt"], params["signature"], COIN_ROWS + VIP_ROWS)


@command("payment_google_item", params={"receipt": str, "signature": str})
def payment_google_item(ctx, params):
    return _settle(ctx, "payment_google_item", "google", params["receipt"], params["signature"], VIP_ROWS)


@command("payment_apple", params={"receipt": str})
def payment_apple(ctx, params):
    return _settle(ctx, "payment_apple", "apple", params["receipt"], None, COIN_ROWS + VIP_ROWS)


@command("payment_apple_item", params={"receipt": str})
def payment_apple_item(ctx, params):
    return _settle(ctx, "payment_apple_item", "apple", params["receipt"], None, VIP_ROWS)


# --- VIP tickets ------------------------------------------------------------------------


def _give(user, kind, obj_id, value):
    if kind == KIND_CREDIT:
        give_coins(user, value)
    elif kind == KIND_MEDAL:
        user["medal"] += value
    elif kind == KIND_ITEM:
        user["_items"][obj_id] = user["_items"].get(obj_id, 0) + value


@command("vip_ticket_use", params={"vip_ticket_id": int})
def vip_ticket_use(ctx, params):
    """Uses one held ticket: the VIP period grows by its days (from now, or from a period
    still running) and its rewards are given; a cat only when not owned yet."""
    user = _state(ctx.user)
    ticket_id = params["vip_ticket_id"]
    ticket = VIP_TICKETS.get(ticket_id)
    held = user["_vip_tickets"].get(ticket_id, 0)
    if ticket is None or held < 1:
        raise ApiError(BAD_REQUEST, f"vip_ticket_use: no VIP ticket {ticket_id} held")
    user["_vip_tickets"][ticket_id] = held - 1
    now = datetime.datetime.strptime(ctx.now_text, TIME_FORMAT)
    start = now
    if user["vip_limit_date"]:
        start = max(now, datetime.datetime.strptime(user["vip_limit_date"], TIME_FORMAT))
    user["vip_limit_date"] = (start + datetime.timedelta(days=ticket["days"])).strftime(TIME_FORMAT)
    rewards = []
    cat = ticket["cat"]
    with_cat = cat is not None and not _owns_cat(user, cat)
    if with_cat:
        user["_cats"].append(new_cat(cat))
        rewards.append({"obj_kind": KIND_CHARACTER, "obj_id": cat, "obj_value": 1})
    for kind, obj_id, value in ticket["rewards"]:
        _give(user, kind, obj_id, value)
        rewards.append({"obj_kind": kind, "obj_id": obj_id, "obj_value": value})
    return [{"title": "VIPチケット", "comment": f"VIP期間が{ticket['days']}日のびました", "is_character": with_cat,
             "reward_list": rewards}]


# --- exchange office --------------------------------------------------------------------


def _exchange_row(row_id, shop_id, name, kind, obj_id, value, pay_kind, pay_id, price, *, sale_price=None,
                  limit=0, info=""):
    sale = sale_price is not None
    return {
        "id": row_id, "shop_id": shop_id, "name": name, "obj_kind": kind, "obj_id": obj_id, "obj_value": value,
        "purchase_kind": pay_kind, "purchase_id": pay_id, "purchase_value": sale_price if sale else price,
        "base_purchase_value": price, "sale_type": SALE_SALE if sale else SALE_NORMAL, "limit": limit,
        "info": info, "short_description": "いまだけ半額" if sale else "", "from_date": "", "to_date": "",
        "discount_rate": round(10000 * (price - sale_price) / price) if sale else 0, "limit_current": limit,
        "show_display_duration": False,
    }


def _dress_rows():
    """Exchange-office equipment of cats 2 and 3 (a new player's own cat comes with its
    equipment)."""
    rows = []
    exchange = (e for e in MASTER_EQUIPMENT.values() if e["master_id"] in (2, 3) and e["condition_type"] == 1)
    for n, eq in enumerate(exchange):
        if n >= 8:
            break
        by_medal = n % 2 == 1
        rows.append(_exchange_row(
            400 + eq["id"], SHOP_DRESS_UP, eq["name"], KIND_DRESSED, eq["id"], 1,
            KIND_MEDAL if by_medal else KIND_CREDIT, 1 if by_medal else COIN_EITHER, 30 if by_medal else 100,
            sale_price=50 if n == 2 else None, limit=1))
    return rows


def _item_rows():
    rows = []
    for item_id, item in sorted(MASTER_ITEMS.items()):
        by_medal = item_id % 2 == 0
        rows.append(_exchange_row(
            500 + item_id, SHOP_ITEM, item["name"], KIND_ITEM, item_id, 3,
            KIND_MEDAL if by_medal else KIND_CREDIT, 1 if by_medal else COIN_EITHER, 20 if by_medal else 60))
    return rows


EXCHANGE_ROWS = {SHOP_DRESS_UP: _dress_rows(), SHOP_ITEM: _item_rows()}


def _exchange_row_by_id(row_id):
    for rows in EXCHANGE_ROWS.values():
        for row in rows:
            if row["id"] == row_id:
                return row
    return None


def _owns_dress(user, equipment_id):
    return equipment_id in owned_equipment(user)


def _catalogue(user, shop_id):
    rows = copy.deepcopy(EXCHANGE_ROWS[shop_id])
    for row in rows:
        if row["limit"] and row["obj_kind"] == KIND_DRESSED and _owns_dress(user, row["obj_id"]):
            row["limit_current"] = 0
    return {"shop_id_list": {"equip": SHOP_DRESS_UP, "item": SHOP_ITEM}, "payment_list_item": rows}


@command_shapes("payment_exchange", [{"shop_id": int}, {}])
def payment_exchange(ctx, params):
    """A catalogue by shop id; without one, the shop last asked for or bought from."""
    user = _state(ctx.user)
    shop_id = params.get("shop_id", user.get("_exchange_shop", SHOP_DRESS_UP))
    if shop_id not in EXCHANGE_ROWS:
        raise ApiError(BAD_REQUEST, f"payment_exchange: no shop {shop_id}")
    user["_exchange_shop"] = shop_id
    return _catalogue(user, shop_id)


def _pay_exchange(user, row, amount, what):
    kind, pay_id = row["purchase_kind"], row["purchase_id"]
    if kind == KIND_MEDAL:
        if user["medal"] < amount:
            raise ApiError(BAD_REQUEST, f"{what}: {amount} exchange points needed, {user['medal']} held")
        user["medal"] -= amount
    elif kind == KIND_CREDIT and pay_id == COIN_EITHER:
        pay_coins(user, amount, what)
    elif kind == KIND_CREDIT and pay_id in (COIN_PAID, COIN_FREE):
        purse = "paid_coin" if pay_id == COIN_PAID else "free_coin"
        if user[purse] < amount:
            raise ApiError(BAD_REQUEST, f"{what}: {amount} {purse} needed, {user[purse]} held")
        user[purse] -= amount
        user["coin"] = user["free_coin"] + user["paid_coin"]
    else:
        raise ApiError(BAD_REQUEST, f"{what}: row {row['id']} has no price")


def _current_price(row):
    return row["purchase_value"] if row["sale_type"] == SALE_SALE else row["base_purchase_value"]


@command_shapes("payment_item", [{"shop_item_id": int}, {"shop_item_id": int, "num": int}])
def payment_item(ctx, params):
    """A stage item for coins (no count), a dress item of the exchange office (no count;
    false when owned already), or a count of item sets of the exchange office."""
    user = _state(ctx.user)
    row_id = params["shop_item_id"]
    row = _exchange_row_by_id(row_id)
    if row is None:
        if "num" in params:
            raise ApiError(BAD_REQUEST, "payment_item: a stage item is bought without num")
        for stage_row in LOGIN["payment_list_item_stage"]:
            if stage_row["id"] == row_id and stage_row["on_sales"]:
                pay_coins(user, stage_row["price"], "payment_item")
                user["_items"][stage_row["item_id"]] = user["_items"].get(stage_row["item_id"], 0) + stage_row["num"]
                return True
        raise ApiError(BAD_REQUEST, "payment_item: no such item on sale")
    user["_exchange_shop"] = row["shop_id"]
    if row["obj_kind"] == KIND_DRESSED:
        if "num" in params:
            raise ApiError(BAD_REQUEST, "payment_item: a dress item is bought without num")
        if _owns_dress(user, row["obj_id"]):
            return False
        _pay_exchange(user, row, _current_price(row), "payment_item")
        owned_equipment(user).append(row["obj_id"])
        return True
    if "num" not in params:
        raise ApiError(BAD_REQUEST, "payment_item: item sets of the exchange office are bought with num")
    num = params["num"]
    if num < 1:
        raise ApiError(BAD_REQUEST, "payment_item: num is at least 1")
    item_id = row["obj_id"]
    after = user["_items"].get(item_id, 0) + row["obj_value"] * num
    if after > MASTER_ITEMS[item_id]["limit"]:
        raise ApiError(BAD_REQUEST, f"payment_item: more than {MASTER_ITEMS[item_id]['limit']} of item {item_id}")
    _pay_exchange(user, row, _current_price(row) * num, "payment_item")
    user["_items"][item_id] = after
    return True
