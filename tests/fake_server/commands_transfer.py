"""The fake server's transfer commands: the social-network link, the task start and the
account transfer by mail (or by the social network).

Per-user state (server-only keys of the user dict):
  _transfer  {"account", "salt", "hash"}: the mail transfer account; only a salted
             PBKDF2 hash of its password is kept
  _sns       {"person_id", "expire"}: the linked social-network user
  _tasks_started  ["category-event-task", ...]
  _moved_devices  device UUIDs the account was taken away from by transfer_do

The social network is the client's stand-in SDK; it hands out the access token
sns_token_for(person_id), so "the network vouches for this token" is that equality.
"""

import hashlib
import hmac
import os

import commands
from commands import ApiError, BAD_REQUEST, MASTER_TASKS, command

TRANSFER_REFUSED = 40010  # no account with that address and password (or linked user)

PASSWORD_MIN, PASSWORD_MAX = 6, 12
ACCOUNT_MAX = 256
PBKDF2_ROUNDS = 20000

WAY_MAIL, WAY_FACEBOOK, WAY_TWITTER = 0, 1, 2


# --- commands whose parameters depend on their "type" ------------------------------------

_BY_TYPE = {}  # command name -> {type: params}
_plain_check_params = commands.check_params


def command_by_type(name, variants, needs_user=True):
    """A command whose parameter keys depend on the integer "type" it carries: variants
    maps each type to the exact parameters of that form."""

    def register(fn):
        command(name, needs_user=needs_user, params=next(iter(variants.values())))(fn)
        _BY_TYPE[name] = {t: dict(p) for t, p in variants.items()}
        return fn

    return register


def _check_params(handler, params):
    variants = _BY_TYPE.get(handler.name)
    if variants is None or commands.HANDLERS.get(handler.name) is not handler:
        return _plain_check_params(handler, params)
    kind = params.get("type")
    if isinstance(kind, bool) or not isinstance(kind, int) or kind not in variants:
        raise ApiError(BAD_REQUEST, f"{handler.name}: type must be one of {sorted(variants)}")
    form = commands.Handler(handler.name, handler.fn, handler.needs_user, variants[kind])
    return _plain_check_params(form, params)


commands.check_params = _check_params


# --- helpers ------------------------------------------------------------------------------


def sns_token_for(person_id):
    """The access token the client's stand-in social network gives this user."""
    return "SNS-" + hashlib.sha512(f"lumora-sns-stand-in:{person_id}".encode()).hexdigest()[:40]


def password_ok(passwd):
    """6 to 12 ASCII letters and digits, with at least one of each."""
    return (
        PASSWORD_MIN <= len(passwd) <= PASSWORD_MAX
        and passwd.isascii()
        and passwd.isalnum()
        and any(c.isalpha() for c in passwd)
        and any(c.isdigit() for c in passwd)
    )


def account_ok(account):
    name, at, domain = account.partition("@")
    return (
        0 < len(account) <= ACCOUNT_MAX
        and at == "@"
        and name != ""
        and domain != ""
        and "@" not in domain
        and not any(c.isspace() for c in account)
    )


def _hash(passwd, salt_hex):
    return hashlib.pbkdf2_hmac("sha256", passwd.encode("utf-8"), bytes.fromhex(salt_hex), PBKDF2_ROUNDS).hex()


def make_secret(passwd):
    salt = os.urandom(16).hex()
    return {"salt": salt, "hash": _hash(passwd, salt)}


def password_matches(record, passwd):
    return record is not None and hmac.compare_digest(record["hash"], _hash(passwd, record["salt"]))


def owner_of_account(ctx, account):
    for user_id, user in ctx.state.users.items():
        rec = user.get("_transfer")
        if rec is not None and rec["account"] == account:
            return user_id, user
    return None, None


def owner_of_sns(ctx, person_id):
    for user_id, user in ctx.state.users.items():
        rec = user.get("_sns")
        if rec is not None and rec["person_id"] == person_id:
            return user_id, user
    return None, None


def take_over(ctx, user_id, user):
    """This device now holds the account; every other device of it loses it."""
    devices = ctx.state.devices
    moved = user.setdefault("_moved_devices", [])
    for uuid, owner in list(devices.items()):
        if owner == user_id and uuid != ctx.device.uuid:
            del devices[uuid]
            moved.append(uuid)
    if ctx.device.uuid in moved:
        moved.remove(ctx.device.uuid)
    devices[ctx.device.uuid] = user_id
    return {"user_id": str(user_id), "crypted_user_id": user["crypted_user_id"]}


# --- social network -------------------------------------------------------------------------

SNS_FACEBOOK = {"type": int, "access_token": str, "expire": str, "person_id": str}
SNS_TWITTER = {"type": int, "access_token": str, "access_token_secret": str, "person_id": int, "name": str}


@command_by_type("sns_register", {WAY_FACEBOOK: SNS_FACEBOOK, WAY_TWITTER: SNS_TWITTER})
def sns_register(ctx, params):
    if params["type"] != WAY_FACEBOOK:
        raise ApiError(BAD_REQUEST, "sns_register: only Facebook links are served")
    person_id = params["person_id"]
    if not person_id or not hmac.compare_digest(params["access_token"], sns_token_for(person_id)):
        return False
    owner_id, _ = owner_of_sns(ctx, person_id)
    if owner_id is not None and ctx.state.users[owner_id] is not ctx.user:
        return False  # that network user is linked to another account
    ctx.user["_sns"] = {"person_id": person_id, "expire": params["expire"]}
    return True


@command("sns_remove", params={"type": int})
def sns_remove(ctx, params):
    if params["type"] != WAY_FACEBOOK or ctx.user.get("_sns") is None:
        return False
    del ctx.user["_sns"]
    return True


@command("facebook_invaite")
def facebook_invaite(ctx, params):
    return ctx.user.get("_sns") is not None


# --- tasks ----------------------------------------------------------------------------------


@command("task_start", params={"category": int, "event_id": int, "task_id": int})
def task_start(ctx, params):
    user = ctx.user
    key = (params["category"], params["event_id"], params["task_id"])
    task = next((t for t in MASTER_TASKS if (t["category"], t["event_id"], t["task_id"]) == key), None)
    if task is None:
        raise ApiError(BAD_REQUEST, f"task_start: no task {key}")
    if task["category"] == 1:
        # the current main task, paid for with stars
        if task["task_id"] != user["task_id"] + 1 or user["star"] < task["cost"]:
            return False
        user["star"] -= task["cost"]
    started = user.setdefault("_tasks_started", [])
    tag = "-".join(str(k) for k in key)
    if tag not in started:
        started.append(tag)
    return True


# --- account transfer -----------------------------------------------------------------------


@command("transfer_account_create", params={"account": str, "passwd": str, "passwd_confirm": str})
def transfer_account_create(ctx, params):
    user = ctx.user
    account, passwd = params["account"], params["passwd"]
    if user.get("_transfer") is not None:
        return False
    if not account_ok(account) or not password_ok(passwd) or params["passwd_confirm"] != passwd:
        return False
    if owner_of_account(ctx, account)[0] is not None:
        return False
    user["_transfer"] = {"account": account, **make_secret(passwd)}
    return True


@command("transfer_account_edit", params={"account": str, "account_before": str, "passwd": str})
def transfer_account_edit(ctx, params):
    rec = ctx.user.get("_transfer")
    account = params["account"]
    if rec is None or rec["account"] != params["account_before"] or not password_matches(rec, params["passwd"]):
        return False
    if not account_ok(account) or account == rec["account"]:
        return False
    if owner_of_account(ctx, account)[0] is not None:
        return False
    rec["account"] = account
    return True


@command("transfer_passwd_edit", params={"passwd": str, "passwd_confirm": str, "passwd_before": str})
def transfer_passwd_edit(ctx, params):
    rec = ctx.user.get("_transfer")
    passwd = params["passwd"]
    if rec is None or not password_matches(rec, params["passwd_before"]):
        return False
    if not password_ok(passwd) or params["passwd_confirm"] != passwd:
        return False
    rec.update(make_secret(passwd))
    return True


TRANSFER_MAIL = {"type": int, "account": str, "passwd": str}
TRANSFER_FACEBOOK = {"type": int, "access_token": str, "expire": str, "person_id": str}
TRANSFER_TWITTER = {"type": int, "access_token": str, "access_token_secret": str, "person_id": str, "name": str}


@command_by_type(
    "transfer_do",
    {WAY_MAIL: TRANSFER_MAIL, WAY_FACEBOOK: TRANSFER_FACEBOOK, WAY_TWITTER: TRANSFER_TWITTER},
    needs_user=False,
)
def transfer_do(ctx, params):
    way = params["type"]
    if way == WAY_MAIL:
        user_id, user = owner_of_account(ctx, params["account"])
        if user is None or not password_matches(user["_transfer"], params["passwd"]):
            raise ApiError(TRANSFER_REFUSED, "メールアドレスまたはパスワードが正しくありません")
        return take_over(ctx, user_id, user)
    if way == WAY_FACEBOOK:
        person_id = params["person_id"]
        user_id, user = owner_of_sns(ctx, person_id) if person_id else (None, None)
        if user is None or not hmac.compare_digest(params["access_token"], sns_token_for(person_id)):
            raise ApiError(TRANSFER_REFUSED, "連携しているアカウントが見つかりません")
        return take_over(ctx, user_id, user)
    raise ApiError(BAD_REQUEST, "transfer_do: Twitter take-overs are not served")
