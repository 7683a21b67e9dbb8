"""Server side of the identity headers: the test secrets, App-Id and App-Token.

App-Id is eight comma-separated fields:
  1 Base64 of AES-128-CBC/PKCS7 cipher text of the device UUID (36-char lower-case GUID)
  2 Base64 of the 16-byte IV
  3 Base64 of SHA-512(UUID + salt)
  4 Base64 of the key pair's indexKey (names the pair whose hashKey is the AES key)
  5 "2." + OS text, 6 app version, 7 OS text without parentheses, 8 model without parentheses
App-Token is the client's local time in microseconds followed by the command hash
(h = h * 1000 + number, 64-bit signed) written with at least 12 digits.
"""

import base64
import binascii
import datetime
import hashlib
import json
import re
from dataclasses import dataclass

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

KEY_PAIR_COUNT = 16
UUID_RE = re.compile(r"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\Z")
_ASCII_TEXT = re.compile(r"[\x21-\x7e]+\Z")


class SecretsError(ValueError):
    pass


class IdentityError(ValueError):
    """A header that the real server would refuse; the text says which check failed."""


def load_secrets(path):
    """Reads the test secrets and refuses a file the client could not share with us."""
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        raise SecretsError(f"cannot read test secrets {path}: {e}") from None

    def need_text(value, length, what):
        if not isinstance(value, str) or len(value) != length or not _ASCII_TEXT.match(value):
            raise SecretsError(f"{path}: {what} must be {length} printable ASCII characters")
        return value

    keys = doc.get("appIdKeys")
    if not isinstance(keys, list) or len(keys) != KEY_PAIR_COUNT:
        raise SecretsError(f"{path}: appIdKeys must hold {KEY_PAIR_COUNT} key pairs")
    for i, pair in enumerate(keys):
        if not isinstance(pair, dict):
            raise SecretsError(f"{path}: appIdKeys[{i}] must be an object")
        need_text(pair.get("indexKey"), 16, f"appIdKeys[{i}].indexKey")
        need_text(pair.get("hashKey"), 16, f"appIdKeys[{i}].hashKey")
    if len({p["indexKey"] for p in keys}) != KEY_PAIR_COUNT:
        raise SecretsError(f"{path}: the indexKeys must differ, the server finds a pair by it")
    need_text(doc.get("hashKeyAppId"), 16, "hashKeyAppId")
    key = need_text(doc.get("encryptKey"), 32, "encryptKey")
    if not re.fullmatch(r"[a-z0-9]{32}", key):
        raise SecretsError(f"{path}: encryptKey must be lower-case letters and digits")
    chars = doc.get("passwordChars")
    if not isinstance(chars, str) or not re.fullmatch(r"[A-Za-z0-9]{64}", chars):
        raise SecretsError(f"{path}: passwordChars must be 64 ASCII letters and digits")
    tokens = doc.get("requestTokens")
    if not isinstance(tokens, dict):
        raise SecretsError(f"{path}: requestTokens must be an object")
    for name, length in (("hash", 7), ("continue_hash", 6), ("shuffle_hash", 10)):
        need_text(tokens.get(name), length, f"requestTokens.{name}")
    auth = doc.get("basicAuth")
    if auth is not None:
        if not isinstance(auth, dict) or not all(
            isinstance(auth.get(k), str) and auth.get(k) for k in ("user", "password")
        ):
            raise SecretsError(f"{path}: basicAuth must hold a non-empty user and password")
        if ":" in auth["user"]:
            raise SecretsError(f"{path}: basicAuth.user cannot hold ':'")
    return doc


def b64_strict(text, what):
    """Standard alphabet with padding, nothing else: a client that drops the padding or
    lets a form decoder turn '+' into a blank must not get through."""
    try:
        raw = base64.b64decode(text, validate=True)
    except (binascii.Error, ValueError):
        raise IdentityError(f"{what} is not Base64") from None
    if base64.b64encode(raw).decode("ascii") != text:
        raise IdentityError(f"{what} is not padded standard Base64")
    return raw


def strip_parens(text):
    return text.replace("(", "").replace(")", "")


@dataclass
class Device:
    uuid: str
    key_index: int
    os_version: str
    app_version: str
    os_name: str
    device_model: str

    def describe(self):
        return {
            "uuid": self.uuid,
            "key_index": self.key_index,
            "os_version": self.os_version,
            "app_version": self.app_version,
            "os_name": self.os_name,
            "device_model": self.device_model,
        }


def _split_device_fields(rest):
    # Fields 5 to 8 are sent unescaped, so an OS text with a comma spreads over several
    # fields; field 7 is field 5 without "2." and parentheses, which fixes the split.
    n = len(rest)
    a = 1
    while 2 * a + 2 <= n:
        os_version = ",".join(rest[:a])
        os_name = ",".join(rest[a + 1 : 2 * a + 1])
        if os_version.startswith("2.") and os_name == strip_parens(os_version[2:]):
            app_version = rest[a]
            model = ",".join(rest[2 * a + 1 :])
            if not app_version:
                raise IdentityError("App-Id field 6 (app version) is empty")
            if "(" in model or ")" in model:
                raise IdentityError("App-Id field 8 (device model) still holds parentheses")
            return os_version, app_version, os_name, model
        a += 1
    raise IdentityError(
        "App-Id fields 5 to 8 do not fit: field 5 must be '2.' + OS text and field 7 "
        "the same OS text without parentheses"
    )


def verify_app_id(value, secrets):
    if not value:
        raise IdentityError("App-Id header missing")
    fields = value.split(",")
    if len(fields) < 8:
        raise IdentityError(f"App-Id has {len(fields)} fields, not 8")
    cipher_text = b64_strict(fields[0], "App-Id field 1 (cipher text)")
    iv = b64_strict(fields[1], "App-Id field 2 (IV)")
    digest = b64_strict(fields[2], "App-Id field 3 (digest)")
    index_raw = b64_strict(fields[3], "App-Id field 4 (key pair)")
    if len(iv) != 16:
        raise IdentityError(f"App-Id IV is {len(iv)} bytes, not 16")
    if len(digest) != 64:
        raise IdentityError(f"App-Id digest is {len(digest)} bytes, not a SHA-512")
    try:
        index_key = index_raw.decode("utf-8")
    except UnicodeDecodeError:
        raise IdentityError("App-Id field 4 is not UTF-8 text") from None
    pairs = secrets["appIdKeys"]
    key_index = next((i for i, p in enumerate(pairs) if p["indexKey"] == index_key), None)
    if key_index is None:
        raise IdentityError("App-Id field 4 names no known key pair")
    if not cipher_text or len(cipher_text) % 16:
        raise IdentityError("App-Id cipher text is not whole AES blocks")

    decryptor = Cipher(
        algorithms.AES(pairs[key_index]["hashKey"].encode("utf-8")), modes.CBC(iv)
    ).decryptor()
    unpadder = padding.PKCS7(128).unpadder()
    try:
        plain = decryptor.update(cipher_text) + decryptor.finalize()
        plain = unpadder.update(plain) + unpadder.finalize()
        uuid = plain.decode("utf-8")
    except (ValueError, UnicodeDecodeError):
        raise IdentityError("App-Id cipher text does not decipher under the named key pair") from None
    if not UUID_RE.match(uuid):
        raise IdentityError("App-Id identity is not a 36-character lower-case GUID")
    salt = secrets["hashKeyAppId"].encode("utf-8")
    if hashlib.sha512(uuid.encode("utf-8") + salt).digest() != digest:
        raise IdentityError("App-Id digest does not match SHA-512(identity + salt)")

    os_version, app_version, os_name, model = _split_device_fields(fields[4:])
    return Device(uuid, key_index, os_version, app_version, os_name, model)


def _wrap64(value):
    value &= (1 << 64) - 1
    return value - (1 << 64) if value >= 1 << 63 else value


def command_hash(numbers):
    h = 0
    for n in numbers:
        h = _wrap64(h * 1000 + n)
    return h


def format_hash(h):
    # "{1:D12}": at least 12 digits, a minus sign in front of them for a negative value
    return f"{h:012d}" if h >= 0 else "-" + f"{-h:012d}"


def local_unix_micros(now=None):
    """Microseconds from 1970-01-01 to now, both read as local wall-clock time,
    which is how the client stamps its App-Token."""
    now = now or datetime.datetime.now()
    return (now - datetime.datetime(1970, 1, 1)) // datetime.timedelta(microseconds=1)


def verify_app_token(token, numbers, window_s):
    """Returns (time in microseconds, hash). window_s bounds how far the time part may be
    from our local clock (None: no bound), which tells microseconds from seconds or
    milliseconds without depending on the test machine's time zone."""
    if not token:
        raise IdentityError("App-Token header missing")
    expected = format_hash(command_hash(numbers))
    if not token.endswith(expected):
        raise IdentityError(f"App-Token does not end with the command hash {expected}")
    head = token[: -len(expected)]
    if not re.fullmatch(r"[1-9][0-9]*", head):
        raise IdentityError("App-Token time part is not a decimal number")
    time_us = int(head)
    if window_s is not None and abs(time_us - local_unix_micros()) > window_s * 1_000_000:
        raise IdentityError("App-Token time part is not the present time in microseconds")
    return time_us, expected
