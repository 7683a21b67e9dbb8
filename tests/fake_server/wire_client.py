"""A small client of the fake server that builds requests the way the game client does.

Used by the tests here; also handy for poking a running server by hand:
    python3 -c "import wire_client as w; print(w.Client('http://127.0.0.1:PORT').call([('title_init', {})]))"
"""

import base64
import datetime
import hashlib
import http.client
import json
import os
import random
import urllib.parse
import uuid as uuidlib

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

from api_define import API_NUMBER, NO_AUTH_API

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CONFIG = os.path.normpath(os.path.join(HERE, "..", "..", "config", "test-secrets.json"))


def load_secrets(path=DEFAULT_CONFIG):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def b64(data):
    return base64.b64encode(data).decode("ascii")


def encrypt_id(device_uuid, secrets, pair_index=None, iv=None):
    """The four enciphered App-Id fields."""
    pairs = secrets["appIdKeys"]
    pair = pairs[random.randrange(len(pairs)) if pair_index is None else pair_index]
    iv = os.urandom(16) if iv is None else iv
    padder = padding.PKCS7(128).padder()
    plain = padder.update(device_uuid.encode("utf-8")) + padder.finalize()
    enc = Cipher(algorithms.AES(pair["hashKey"].encode("utf-8")), modes.CBC(iv)).encryptor()
    cipher_text = enc.update(plain) + enc.finalize()
    digest = hashlib.sha512(device_uuid.encode("utf-8") + secrets["hashKeyAppId"].encode("utf-8")).digest()
    return [b64(cipher_text), b64(iv), b64(digest), b64(pair["indexKey"].encode("utf-8"))]


def encrypt_app_id(device_uuid, secrets, os_text="Linux 6.1.0 (x86_64)", app_version="1.0.0",
                   model="Desktop (PC)", pair_index=None):
    def bare(t):
        return t.replace("(", "").replace(")", "")

    fields = encrypt_id(device_uuid, secrets, pair_index)
    return ",".join(fields + ["2." + os_text, app_version, bare(os_text), bare(model)])


def command_hash(names):
    h = 0
    for name in names:
        h = h * 1000 + API_NUMBER[name]
    return h


def app_token(names, time_us=None):
    if time_us is None:
        time_us = (datetime.datetime.now() - datetime.datetime(1970, 1, 1)) // datetime.timedelta(microseconds=1)
    return f"{time_us}{command_hash(names):012d}"


def endpoint_for(names):
    return "init/exec" if names[-1] in NO_AUTH_API else "api/exec"


def build_body(batch):
    """batch: list of (name, params); the form body and the query string."""
    text = json.dumps({name: params for name, params in batch}, ensure_ascii=False, separators=(",", ":"))
    body = urllib.parse.urlencode({"api_param": b64(text.encode("utf-8"))})
    query = "?" + "&".join(f"api{i}={name}" for i, (name, _) in enumerate(batch))
    return body.encode("ascii"), query


class Client:
    def __init__(self, base_url, secrets=None, device_uuid=None, basic_auth=None):
        self.url = urllib.parse.urlsplit(base_url)
        self.secrets = secrets or load_secrets()
        self.uuid = device_uuid or str(uuidlib.uuid4())
        self.basic_auth = basic_auth  # (user, password) or None

    def headers(self, names, token=True):
        h = {"App-Id": encrypt_app_id(self.uuid, self.secrets)}
        if token:
            h["App-Token"] = app_token(names)
        h["Content-Type"] = "application/x-www-form-urlencoded"
        if self.basic_auth:
            h["Authorization"] = "Basic " + b64(":".join(self.basic_auth).encode("utf-8"))
        return h

    def raw(self, method, path, body=None, headers=None, timeout=5.0):
        """(status, headers, body bytes)."""
        conn = http.client.HTTPConnection(self.url.hostname, self.url.port, timeout=timeout)
        try:
            conn.request(method, path, body=body, headers=headers or {})
            resp = conn.getresponse()
            return resp.status, dict(resp.getheaders()), resp.read()
        finally:
            conn.close()

    def call(self, batch, endpoint=None, headers=None, body=None, query=None, timeout=5.0):
        """Sends one batch; (HTTP status, answer as JSON or text). Any part can be replaced
        to send a malformed request."""
        names = [name for name, _ in batch]
        built_body, built_query = build_body(batch)
        path = f"/v12/{endpoint or endpoint_for(names)}{built_query if query is None else query}"
        h = self.headers(names, token="App-Token" not in (headers or {}))
        if headers:
            for k, v in headers.items():
                if v is None:
                    h.pop(k, None)
                else:
                    h[k] = v
        status, _, data = self.raw("POST", path, built_body if body is None else body, h, timeout)
        text = data.decode("utf-8")
        try:
            return status, json.loads(text)
        except ValueError:
            return status, text

    def control(self, doc):
        status, _, data = self.raw("POST", "/control", json.dumps(doc).encode(), {"Content-Type": "application/json"})
        return status, json.loads(data)

    def reset(self):
        return self.raw("POST", "/control/reset", b"")[0]

    def log(self):
        return json.loads(self.raw("GET", "/control/log")[2])

    def users(self):
        return json.loads(self.raw("GET", "/control/users")[2])
