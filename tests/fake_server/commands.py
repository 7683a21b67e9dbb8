"""The fake server's commands: one function per command, registered under its wire name.

A handler gets the request context and the command's parameter object and returns what
goes under api_return[name]. It raises ApiError to fail the whole batch; the batch then
leaves no trace in the user state.

To add a command: write a function and put @command("wire_name", params={...}) on it.
"""

import hashlib
from dataclasses import dataclass, field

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


HANDLERS = {}


def command(name, needs_user=True, params=None):
    """params maps each parameter key to its JSON type (int, str, bool, list, dict); the
    client must send exactly these keys, because it is the client's request we test."""

    def register(fn):
        HANDLERS[name] = Handler(name, fn, needs_user, dict(params or {}))
        return fn

    return register


def check_params(handler, params):
    expected = handler.params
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
    better in order)."""
    return {
        "user_id": user_id,
        "name_type": 0,
        "sex": sex,
        "chara_level_bonus": 0,
        "heart": 5,
        "login_date": now_text,
        "user_name": "",
        "star": 0,
        "last_heart_recover_date": now_text,
        "coin": 0,
        "crypted_user_id": public_user_id(user_id),
        "canbatch_id": 0,
        "task_id": 1,
        "vip_limit_date": None,
        "sns_url": "",
        "sns_list": [],
        "free_coin": 0,
        "paid_coin": 0,
        "medal": 0,
        "stage_id": 1,
        "favorite_id": 1,
    }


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
    return dict(ctx.user)
