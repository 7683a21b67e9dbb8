#!/usr/bin/env python3
"""Fake game server for tests: the server side of the client's batched HTTP API.

Run:    python3 server.py [--assets DIR] [--config FILE] [--port N] [--require-auth]
It prints "LISTENING <port>" once ready and stops on SIGTERM, SIGINT or when its stdin
(a pipe) closes. Importable as FakeServer for Python tests. Loopback only. See README.md.
"""

import argparse
import base64
import copy
import datetime
import json
import mimetypes
import os
import select
import signal
import socket
import stat
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import commands  # noqa: E402
import identity  # noqa: E402
from api_define import API_NUMBER, NO_AUTH_API  # noqa: E402
from commands import ApiError  # noqa: E402

DEFAULT_CONFIG = os.path.normpath(os.path.join(HERE, "..", "..", "config", "test-secrets.json"))
HOST = "127.0.0.1"
API_VERSION = 12
ENDPOINTS = {f"/v{API_VERSION}/api/exec": "api/exec", f"/v{API_VERSION}/init/exec": "init/exec"}
TIME_FORMAT = "%Y-%m-%d %H:%M:%S"
MAX_BODY = 16 * 1024 * 1024
NO_ANSWER_LIMIT_S = 60.0
DEFAULT_MAINTENANCE_TEXT = "メンテナンスのお知らせ@ただいまメンテナンス中です。<br>しばらくお待ちください。"
REDACTED_HEADERS = ("app-id", "authorization")

# Everything POST /control accepts; "settings" applies at once, the rest shapes upcoming answers.
OVERRIDE_KEYS = {
    "error_code": int,
    "error_message": str,
    "retry": int,
    "maintenance": (bool, str),
    "version_update": bool,
    "delay": (int, float),
    "no_answer": bool,
    "drop": bool,
    "http_status": int,
    "body": str,
    "api_return": dict,
    "command": str,
    "times": int,
}
# Any of these means the batch is not run: the answer is made up.
FORCING_KEYS = ("error_code", "retry", "maintenance", "version_update", "no_answer", "drop", "http_status", "body")
SETTING_KEYS = {
    "bundle_version": str,
    "image_path_root": str,
    "max_main_stage_id": int,
    "server_date_time": (str, type(None)),
    "schedule_change_time": (str, type(None)),
    "require_auth": bool,
    "token_window_s": (int, float, type(None)),
}


class ControlError(ValueError):
    pass


def _is_type(value, kinds):
    kinds = kinds if isinstance(kinds, tuple) else (kinds,)
    if isinstance(value, bool) and bool not in kinds:
        return False
    return isinstance(value, kinds)


def _parse_time(text, what):
    try:
        return datetime.datetime.strptime(text, TIME_FORMAT)
    except ValueError:
        raise ControlError(f"{what} must read yyyy-MM-dd HH:mm:ss") from None


class State:
    """Everything the server remembers; guarded by one lock, the handlers run in threads."""

    def __init__(self, secrets, assets_dir, require_auth, bundle_version):
        self.lock = threading.RLock()
        self.secrets = secrets
        self.assets_dir = os.path.realpath(assets_dir) if assets_dir else None
        self.base_url = ""
        self._initial_settings = {
            "bundle_version": bundle_version,
            "image_path_root": None,  # filled once the port is known
            "max_main_stage_id": 100,
            "server_date_time": None,  # None: our clock
            "schedule_change_time": None,  # None: the next midnight
            "require_auth": require_auth,
            "token_window_s": 2 * 24 * 3600,
        }
        self.reset()

    def reset(self):
        with self.lock:
            self.users = {}  # user id -> UserInfo fields
            self.devices = {}  # device UUID -> user id
            self.next_user_id = 100001
            self.overrides = []
            self.log = []
            self.settings = dict(self._initial_settings)
            if self.base_url:
                self.settings["image_path_root"] = self.base_url + "/assets/img/"

    def set_base_url(self, base_url):
        with self.lock:
            self.base_url = base_url
            if self.settings["image_path_root"] is None:
                self.settings["image_path_root"] = base_url + "/assets/img/"

    # --- control ------------------------------------------------------------------

    def apply_control(self, doc):
        if not isinstance(doc, dict):
            raise ControlError("control body must be a JSON object")
        settings = doc.get("settings")
        override = {k: v for k, v in doc.items() if k != "settings"}
        if settings is not None:
            if not isinstance(settings, dict):
                raise ControlError("settings must be an object")
            for key, value in settings.items():
                if key not in SETTING_KEYS:
                    raise ControlError(f"unknown setting {key!r}; known: {sorted(SETTING_KEYS)}")
                if not _is_type(value, SETTING_KEYS[key]):
                    raise ControlError(f"setting {key!r} has the wrong type")
                if key in ("server_date_time", "schedule_change_time") and value is not None:
                    _parse_time(value, key)
        for key, value in override.items():
            if key not in OVERRIDE_KEYS:
                raise ControlError(f"unknown control key {key!r}; known: {sorted(OVERRIDE_KEYS)}")
            if not _is_type(value, OVERRIDE_KEYS[key]):
                raise ControlError(f"control key {key!r} has the wrong type")
        if "times" in override and override["times"] < 1:
            raise ControlError("times must be at least 1")
        if "delay" in override and not 0 <= override["delay"] <= NO_ANSWER_LIMIT_S:
            raise ControlError(f"delay must be within 0 to {NO_ANSWER_LIMIT_S:g} seconds")
        if "http_status" in override and not 100 <= override["http_status"] <= 599:
            raise ControlError("http_status must be an HTTP status code")
        if "command" in override and override["command"] not in API_NUMBER:
            raise ControlError(f"command {override['command']!r} is no API command")
        with self.lock:
            if settings:
                self.settings.update(settings)
            if override:
                override.setdefault("times", 1)
                self.overrides.append(override)
            return len(self.overrides)

    def take_override(self, names):
        """The first queued override that fits this batch, used up once per answer."""
        with self.lock:
            for i, o in enumerate(self.overrides):
                if o.get("command") is None or o["command"] in names:
                    o["times"] -= 1
                    if o["times"] <= 0:
                        del self.overrides[i]
                    return dict(o)
        return None

    # --- users ----------------------------------------------------------------------

    def create_user(self, uuid, sex, now_text):
        with self.lock:
            user_id = self.next_user_id
            self.next_user_id += 1
            self.users[user_id] = commands.new_user_record(user_id, sex, now_text)
            self.devices[uuid] = user_id
            return self.users[user_id]

    def moved_away(self, uuid):
        """True when a transfer took this device's account to another device."""
        with self.lock:
            return any(uuid in u.get("_moved_devices", ()) for u in self.users.values())

    def user_for(self, uuid):
        with self.lock:
            user_id = self.devices.get(uuid)
            return self.users.get(user_id) if user_id is not None else None

    # --- clock ----------------------------------------------------------------------

    def clock(self):
        """(now, next schedule change) as the server's texts."""
        with self.lock:
            fixed_now = self.settings["server_date_time"]
            fixed_next = self.settings["schedule_change_time"]
        now = _parse_time(fixed_now, "server_date_time") if fixed_now else datetime.datetime.now()
        if fixed_next:
            nxt = _parse_time(fixed_next, "schedule_change_time")
        else:
            nxt = datetime.datetime.combine(now.date() + datetime.timedelta(days=1), datetime.time())
        return now.strftime(TIME_FORMAT), nxt.strftime(TIME_FORMAT)

    # --- log ------------------------------------------------------------------------

    def new_log_entry(self, handler, url):
        headers = {}
        for name, value in handler.headers.items():
            headers[name] = "<redacted>" if name.lower() in REDACTED_HEADERS else value
        entry = {
            "seq": 0,
            "time": datetime.datetime.now().strftime(TIME_FORMAT),
            "method": handler.command,
            "path": handler.path,
            "endpoint": ENDPOINTS.get(url.path),
            "headers": headers,
            "commands": [],
            "params": {},
            "device": None,
            "refused": None,
            "answer": None,
        }
        with self.lock:
            entry["seq"] = len(self.log) + 1
            self.log.append(entry)
        return entry

    def log_snapshot(self):
        with self.lock:
            return copy.deepcopy(self.log)


class Context:
    """What a command handler may use."""

    def __init__(self, state, device, now_text):
        self.state = state
        self.device = device
        self.now_text = now_text
        self.settings = state.settings

    @property
    def user(self):
        return self.state.user_for(self.device.uuid)

    def create_user(self, sex):
        return self.state.create_user(self.device.uuid, sex, self.now_text)


def parse_batch(query, content_type, body):
    """(command names, {name: params}) of an API request, or ApiError(BAD_REQUEST)."""
    if not query:
        raise ApiError(commands.BAD_REQUEST, "no commands in the query string")
    names = []
    for i, part in enumerate(query.split("&")):
        key, sep, value = part.partition("=")
        if key != f"api{i}" or not sep or not value:
            raise ApiError(commands.BAD_REQUEST, f"query item {i} is not api{i}=<command>")
        names.append(urllib.parse.unquote(value))
    media = (content_type or "").split(";")[0].strip().lower()
    if media != "application/x-www-form-urlencoded":
        raise ApiError(commands.BAD_REQUEST, "the body is not a URL-encoded form")
    try:
        form = urllib.parse.parse_qsl(body.decode("ascii"), keep_blank_values=True, strict_parsing=True)
    except (UnicodeDecodeError, ValueError):
        raise ApiError(commands.BAD_REQUEST, "the form cannot be read") from None
    if [k for k, _ in form] != ["api_param"]:
        raise ApiError(commands.BAD_REQUEST, "the form must hold the one field api_param")
    try:
        raw = identity.b64_strict(form[0][1], "api_param")
        text = raw.decode("utf-8")
    except identity.IdentityError as e:
        raise ApiError(commands.BAD_REQUEST, str(e)) from None
    except UnicodeDecodeError:
        raise ApiError(commands.BAD_REQUEST, "api_param is not UTF-8") from None

    def no_duplicates(pairs):
        keys = [k for k, _ in pairs]
        if len(set(keys)) != len(keys):
            raise ValueError("duplicate key")
        return dict(pairs)

    try:
        doc = json.loads(text, object_pairs_hook=no_duplicates)
    except ValueError as e:
        raise ApiError(commands.BAD_REQUEST, f"api_param is not a JSON object: {e}") from None
    if not isinstance(doc, dict):
        raise ApiError(commands.BAD_REQUEST, "api_param is not a JSON object")
    if list(doc) != names:
        raise ApiError(
            commands.BAD_REQUEST,
            f"the body's commands {list(doc)} differ from the query's {names}",
        )
    for name, params in doc.items():
        if not isinstance(params, dict):
            raise ApiError(commands.BAD_REQUEST, f"the parameters of {name} are not an object")
    return names, doc


class Handler(BaseHTTPRequestHandler):
    # HTTP/1.1 so that "Expect: 100-continue" gets its interim answer at once.
    protocol_version = "HTTP/1.1"
    server_version = "LumoraFake/1"
    # Idle keep-alive connections are dropped after this; a held answer does its own waiting.
    timeout = 30

    @property
    def state(self):
        return self.server.state

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("fake_server: %s\n" % (fmt % args))

    # --- plumbing -----------------------------------------------------------------

    def read_body(self):
        length = self.headers.get("Content-Length")
        if length is None:
            return b""
        try:
            n = int(length)
        except ValueError:
            n = -1
        if not 0 <= n <= MAX_BODY:
            self.close_connection = True
            raise ControlError("bad Content-Length")
        return self.rfile.read(n)

    def send_bytes(self, status, data, content_type, extra_headers=(), head_only=False):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in extra_headers:
            self.send_header(name, value)
        self.end_headers()
        if not head_only:
            self.wfile.write(data)

    def send_json(self, status, obj, extra_headers=()):
        data = json.dumps(obj, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        self.send_bytes(status, data, "application/json; charset=utf-8", extra_headers)

    def send_text(self, status, text):
        self.send_bytes(status, text.encode("utf-8"), "text/plain; charset=utf-8")

    # --- routing ------------------------------------------------------------------

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        try:
            if url.path == "/control":
                self.handle_control()
            elif url.path == "/control/reset":
                self.read_body()
                self.state.reset()
                self.send_json(200, {"ok": True})
            elif url.path in ENDPOINTS:
                self.handle_api(url)
            else:
                self.read_body()
                self.send_text(404, "not found")
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
        except ControlError as e:
            self.send_json(400, {"ok": False, "error": str(e)})

    def do_GET(self, head_only=False):
        url = urllib.parse.urlsplit(self.path)
        try:
            if url.path == "/control/log" and not head_only:
                self.send_json(200, self.state.log_snapshot())
            elif url.path == "/control/users" and not head_only:
                with self.state.lock:
                    doc = {"users": copy.deepcopy(self.state.users), "devices": dict(self.state.devices)}
                self.send_json(200, doc)
            elif url.path.startswith("/assets/"):
                self.handle_asset(url, head_only)
            else:
                self.send_bytes(404, b"not found", "text/plain", head_only=head_only)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def do_HEAD(self):
        self.do_GET(head_only=True)

    # --- control ------------------------------------------------------------------

    def handle_control(self):
        body = self.read_body()
        try:
            doc = json.loads(body.decode("utf-8") or "{}")
        except (UnicodeDecodeError, ValueError):
            raise ControlError("control body is not JSON") from None
        queued = self.state.apply_control(doc)
        self.send_json(200, {"ok": True, "queued": queued})

    # --- assets -------------------------------------------------------------------

    def handle_asset(self, url, head_only):
        entry = self.state.new_log_entry(self, url)
        status, data, ctype = self.find_asset(url.path[len("/assets/") :])
        entry["answer"] = {"http_status": status}
        self.send_bytes(status, data, ctype, head_only=head_only)

    def find_asset(self, raw):
        root = self.state.assets_dir
        if root is None:
            return 404, b"no asset folder", "text/plain"
        rel = urllib.parse.unquote(raw)
        parts = rel.split("/")
        if any(p in (".", "..") for p in parts) or any(c == "\\" or ord(c) < 32 for c in rel):
            return 403, b"refused", "text/plain"
        if any(p == "" for p in parts):
            return 404, b"not found", "text/plain"
        path = os.path.realpath(os.path.join(root, *parts))
        # A link inside the folder must not lead out of it either.
        if os.path.commonpath([path, root]) != root:
            return 403, b"refused", "text/plain"
        if not os.path.isfile(path):
            return 404, b"not found", "text/plain"
        with open(path, "rb") as f:
            data = f.read()
        if path.endswith(".manifest") or path.endswith(".json"):
            ctype = "application/json"
        else:
            ctype = mimetypes.guess_type(path)[0] or "application/octet-stream"
        return 200, data, ctype

    # --- API ----------------------------------------------------------------------

    def envelope(self, code, message, retry, api_return, enable_version=True):
        with self.state.lock:
            bundle_version = self.state.settings["bundle_version"]
        now_text, next_text = self.state.clock()
        # Key order as the real server writes it; the client reads by name.
        return {
            "error_code": code,
            "error_message": message,
            "retry": retry,
            "is_enable_version": enable_version,
            "bundle_version": bundle_version,
            "server_date_time": now_text,
            "schedule_change_time": next_text,
            "api_return": api_return,
        }

    def answer(self, entry, doc):
        entry["answer"] = {"http_status": 200, "error_code": doc["error_code"], "retry": doc["retry"]}
        self.send_json(200, doc)

    def refuse(self, entry, err):
        entry["refused"] = err.message
        self.answer(entry, self.envelope(err.code, err.message, err.retry, {}))

    def check_authorization(self):
        """None when fine, else the reason. Only test server types send Basic, so a missing
        header passes unless the server was told to require it."""
        auth = self.state.secrets.get("basicAuth")
        sent = self.headers.get("Authorization")
        with self.state.lock:
            required = self.state.settings["require_auth"]
        if sent is None:
            return "Authorization required" if required else None
        if auth is None:
            return None
        expected = "Basic " + base64.b64encode(f"{auth['user']}:{auth['password']}".encode()).decode()
        return None if sent == expected else "wrong Basic credential"

    def handle_api(self, url):
        entry = self.state.new_log_entry(self, url)
        body = self.read_body()
        endpoint = ENDPOINTS[url.path]

        # Decode first so the log shows what arrived even when a check refuses it.
        try:
            names, batch = parse_batch(url.query, self.headers.get("Content-Type"), body)
            entry["commands"], entry["params"] = names, batch
            shape_error = None
        except ApiError as e:
            names, batch, shape_error = [], {}, e

        problem = self.check_authorization()
        if problem:
            entry["refused"] = problem
            entry["answer"] = {"http_status": 401, "error_code": commands.BAD_AUTHORIZATION}
            doc = self.envelope(commands.BAD_AUTHORIZATION, problem, commands.RETRY_PROHIBITED, {})
            self.send_json(401, doc, [("WWW-Authenticate", 'Basic realm="lumora"')])
            return

        try:
            device = identity.verify_app_id(self.headers.get("App-Id"), self.state.secrets)
        except identity.IdentityError as e:
            # The client turns 21000 with retry 3 into its invalid-identity state.
            return self.refuse(entry, ApiError(commands.INVALID_UUID, str(e), commands.RETRY_TO_TITLE))
        entry["device"] = device.describe()

        try:
            if shape_error:
                raise shape_error
            unknown = [n for n in names if n not in API_NUMBER]
            if unknown:
                raise ApiError(commands.UNKNOWN_COMMAND, f"unknown command {unknown[0]}")
            wanted = "init/exec" if names[-1] in NO_AUTH_API else "api/exec"
            if endpoint != wanted:
                raise ApiError(
                    commands.BAD_REQUEST, f"a batch ending in {names[-1]} belongs on {wanted}"
                )
            with self.state.lock:
                window = self.state.settings["token_window_s"]
            try:
                identity.verify_app_token(
                    self.headers.get("App-Token"), [API_NUMBER[n] for n in names], window
                )
            except identity.IdentityError as e:
                raise ApiError(commands.BAD_APP_TOKEN, str(e)) from None
        except ApiError as e:
            return self.refuse(entry, e)

        override = self.state.take_override(names)
        if override:
            entry["override"] = override
            if override.get("delay"):
                if self.server.stopping.wait(override["delay"]):
                    self.close_connection = True
                    return
            if override.get("no_answer"):
                entry["answer"] = {"http_status": None}
                self.hold_without_answer()
                return
            if override.get("drop"):
                # Closed without a byte, as a server that drops an idle keep-alive
                # connection just as a request arrives on it.
                entry["answer"] = {"http_status": None, "dropped": True}
                self.close_connection = True
                return
            if "http_status" in override:
                status = override["http_status"]
                entry["answer"] = {"http_status": status}
                text = override.get("body", f"HTTP {status}")
                self.send_bytes(status, text.encode("utf-8"), "text/plain; charset=utf-8")
                return
            if "body" in override:
                entry["answer"] = {"http_status": 200, "raw": True}
                self.send_bytes(200, override["body"].encode("utf-8"), "application/json; charset=utf-8")
                return
            if any(k in override and override[k] is not False for k in FORCING_KEYS):
                doc = self.forced_envelope(override)
                doc["api_return"].update(override.get("api_return", {}))
                return self.answer(entry, doc)

        try:
            api_return = self.run_batch(device, names, batch, (override or {}).get("api_return", {}))
        except ApiError as e:
            return self.refuse(entry, e)
        self.answer(entry, self.envelope(commands.OK, "", commands.RETRY_NONE, api_return))

    def forced_envelope(self, o):
        if o.get("maintenance"):
            text = o["maintenance"] if isinstance(o["maintenance"], str) else DEFAULT_MAINTENANCE_TEXT
            return self.envelope(commands.MAINTENANCE, text, o.get("retry", 0), {})
        code = o.get("error_code", commands.OK)
        message = o.get("error_message", "" if code == commands.OK else f"forced error {code}")
        return self.envelope(code, message, o.get("retry", 0), {}, not o.get("version_update", False))

    def run_batch(self, device, names, batch, canned):
        """Runs every command in order; on a failure the user state is put back whole."""
        now_text, _ = self.state.clock()
        ctx = Context(self.state, device, now_text)
        with self.state.lock:
            saved = copy.deepcopy((self.state.users, self.state.devices, self.state.next_user_id))
            try:
                api_return = {}
                for name in names:
                    handler = commands.HANDLERS.get(name)
                    if name in canned:
                        # a test scripted this member; a command we lack needs nothing more
                        if handler is None:
                            api_return[name] = canned[name]
                            continue
                    if handler is None:
                        raise ApiError(commands.UNKNOWN_COMMAND, f"command {name} is not served here")
                    commands.check_params(handler, batch[name])
                    if handler.needs_user and ctx.user is None:
                        if self.state.moved_away(device.uuid):
                            # the account was taken over on another device
                            raise ApiError(commands.INVALID_UUID, f"{name}: this device's account moved",
                                           commands.RETRY_TO_TITLE)
                        raise ApiError(commands.NO_USER, f"{name}: this device has no user")
                    result = handler.fn(ctx, batch[name])
                    api_return[name] = canned[name] if name in canned else result
                return api_return
            except ApiError:
                self.state.users, self.state.devices, self.state.next_user_id = saved
                raise

    def hold_without_answer(self):
        """Keeps the connection open, answering nothing, until the client hangs up, the
        server stops or the limit passes; then closes it."""
        self.close_connection = True
        sock = self.connection
        deadline = time.monotonic() + NO_ANSWER_LIMIT_S
        while time.monotonic() < deadline and not self.server.stopping.is_set():
            try:
                readable, _, _ = select.select([sock], [], [], 0.05)
                if readable and sock.recv(1, socket.MSG_PEEK) == b"":
                    return
                if readable:
                    time.sleep(0.05)
            except OSError:
                return


class _HTTPServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class FakeServer:
    """In-process use: FakeServer(assets_dir=...).start(); .base_url; .stop()."""

    def __init__(self, assets_dir=None, config_path=None, port=0, require_auth=False,
                 bundle_version="1.0.0", verbose=False):
        self.config_path = config_path or DEFAULT_CONFIG
        self.secrets = identity.load_secrets(self.config_path)
        self.state = State(self.secrets, assets_dir, require_auth, bundle_version)
        self._port = port
        self._verbose = verbose
        self._httpd = None
        self._thread = None

    def start(self):
        self._httpd = _HTTPServer((HOST, self._port), Handler)
        self._httpd.state = self.state
        self._httpd.verbose = self._verbose
        self._httpd.stopping = threading.Event()
        self.state.set_base_url(self.base_url)
        self._thread = threading.Thread(
            target=self._httpd.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True
        )
        self._thread.start()
        return self

    def stop(self):
        if self._httpd is None:
            return
        self._httpd.stopping.set()
        self._httpd.shutdown()
        self._httpd.server_close()
        self._thread.join(5)
        self._httpd = None

    @property
    def port(self):
        return self._httpd.server_address[1]

    @property
    def base_url(self):
        return f"http://{HOST}:{self.port}"

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def _stdin_is_watchable():
    # Only a pipe or socket tells us the parent is gone. /dev/null would end at once, and
    # reading a terminal from the background would stop the process.
    try:
        mode = os.fstat(0).st_mode
    except OSError:
        return False
    return stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Fake game server for Lumora's tests (loopback only).")
    parser.add_argument("--assets", metavar="DIR", help="folder served under /assets/")
    parser.add_argument("--config", metavar="FILE", default=DEFAULT_CONFIG,
                        help="test secrets (default: config/test-secrets.json of the repository)")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (default: a free one)")
    parser.add_argument("--require-auth", action="store_true",
                        help="refuse API requests without the Basic credential")
    parser.add_argument("--bundle-version", default="1.0.0", help="bundle_version of every answer")
    parser.add_argument("--verbose", action="store_true", help="log each request on stderr")
    args = parser.parse_args(argv)

    if args.assets and not os.path.isdir(args.assets):
        parser.error(f"--assets {args.assets} is not a folder")
    try:
        server = FakeServer(args.assets, args.config, args.port, args.require_auth,
                            args.bundle_version, args.verbose)
        server.start()
    except (identity.SecretsError, OSError) as e:
        print(f"fake_server: {e}", file=sys.stderr)
        return 2

    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    signal.signal(signal.SIGINT, lambda *_: done.set())
    if _stdin_is_watchable():
        def watch_stdin():
            try:
                while os.read(0, 4096):
                    pass
            except OSError:
                pass
            done.set()

        threading.Thread(target=watch_stdin, daemon=True).start()

    print(f"LISTENING {server.port}", flush=True)
    while not done.wait(0.5):
        pass
    server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
