"""The API endpoints: envelope, login commands and the checks of a request."""

import datetime
import json
import os
import sys
import unittest
import urllib.parse
import uuid as uuidlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wire_client as wc  # noqa: E402
from api_define import API_DEFINE  # noqa: E402
from server import FakeServer  # noqa: E402

ENVELOPE_KEYS = [
    "error_code", "error_message", "retry", "is_enable_version", "bundle_version",
    "server_date_time", "schedule_change_time", "api_return",
]
USER_INFO_FIELDS = [
    "user_id", "name_type", "sex", "chara_level_bonus", "heart", "login_date", "user_name",
    "star", "last_heart_recover_date", "coin", "crypted_user_id", "canbatch_id", "task_id",
    "vip_limit_date", "sns_url", "sns_list", "free_coin", "paid_coin", "medal", "stage_id",
    "favorite_id",
]
TIME_FORMAT = "%Y-%m-%d %H:%M:%S"


def now_micros():
    return (datetime.datetime.now() - datetime.datetime(1970, 1, 1)) // datetime.timedelta(microseconds=1)


class ServerCase(unittest.TestCase):
    server_args = {}

    @classmethod
    def setUpClass(cls):
        cls.server = FakeServer(**cls.server_args).start()
        cls.secrets = wc.load_secrets()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.server.state.reset()
        self.client = wc.Client(self.server.base_url, self.secrets)

    def assertRefused(self, answer, code, retry=2, label=""):
        status, doc = answer
        self.assertEqual(status, 200, label)
        self.assertIsInstance(doc, dict, label)
        self.assertEqual((doc["error_code"], doc["retry"]), (code, retry), f"{label}: {doc['error_message']}")
        self.assertTrue(doc["is_enable_version"], label)
        self.assertEqual(doc["api_return"], {}, label)


class LoginTest(ServerCase):
    def test_sign_up_then_login_chain(self):
        status, doc = self.client.call([("user_init", {"sex": 2}), ("title_init", {})])
        self.assertEqual(status, 200)
        self.assertEqual(list(doc), ENVELOPE_KEYS)
        self.assertEqual(doc["error_code"], 10000)
        self.assertEqual((doc["error_message"], doc["retry"], doc["is_enable_version"]), ("", 0, True))
        self.assertIsInstance(doc["bundle_version"], str)
        now = datetime.datetime.strptime(doc["server_date_time"], TIME_FORMAT)
        nxt = datetime.datetime.strptime(doc["schedule_change_time"], TIME_FORMAT)
        self.assertGreater(nxt, now)

        self.assertEqual(list(doc["api_return"]), ["user_init", "title_init"])
        init = doc["api_return"]["user_init"]
        self.assertEqual(sorted(init), ["crypted_user_id", "sex", "user_id"])
        self.assertIsInstance(init["user_id"], str)  # the client's UserInit keeps it as text
        self.assertTrue(init["user_id"].isdigit())
        self.assertEqual(init["sex"], 2)
        title = doc["api_return"]["title_init"]
        self.assertTrue(title["image_path_root"].startswith(self.server.base_url))
        self.assertIsInstance(title["max_main_stage_id"], int)

        status, doc = self.client.call([("user_info", {})])
        info = doc["api_return"]["user_info"]
        self.assertEqual(list(info), USER_INFO_FIELDS)
        self.assertEqual(info["user_id"], int(init["user_id"]))
        self.assertEqual(info["crypted_user_id"], init["crypted_user_id"])
        self.assertEqual(info["sex"], 2)
        self.assertIsNone(info["vip_limit_date"])
        self.assertEqual(info["sns_list"], [])
        self.assertEqual(info["coin"], info["free_coin"] + info["paid_coin"])

        # Users are per device: another device signs up as someone else.
        other = wc.Client(self.server.base_url, self.secrets)
        _, doc2 = other.call([("user_init", {"sex": 1}), ("title_init", {})])
        self.assertNotEqual(doc2["api_return"]["user_init"]["user_id"], init["user_id"])
        _, doc = self.client.call([("user_info", {})])
        self.assertEqual(doc["api_return"]["user_info"]["user_id"], int(init["user_id"]))

    def test_commands_that_need_a_user(self):
        self.assertRefused(self.client.call([("user_info", {})]), 40004)
        # title_init comes before any sign-up, so it needs none
        status, doc = self.client.call([("title_init", {})])
        self.assertEqual(doc["error_code"], 10000)

    def test_failed_batch_leaves_no_user_behind(self):
        answer = self.client.call([("user_init", {"sex": 1}), ("user_info", {"unexpected": 1})])
        self.assertRefused(answer, 40002)
        self.assertEqual(self.client.users()["users"], {})
        self.assertRefused(self.client.call([("user_info", {})]), 40004)

    def test_device_facts_are_read_from_the_header(self):
        cases = [
            ("Linux 6.1.0 (x86_64)", "Desktop (PC)", "Linux 6.1.0 x86_64", "Desktop PC"),
            # fields are unescaped, so a comma in the OS text must not shift the others
            ("Android OS 9, API-28 (build 5)", "Pixel", "Android OS 9, API-28 build 5", "Pixel"),
        ]
        for os_text, model, os_name, model_name in cases:
            with self.subTest(os_text=os_text):
                app_id = wc.encrypt_app_id(self.client.uuid, self.secrets, os_text, "3.2.1", model)
                status, doc = self.client.call([("title_init", {})], headers={"App-Id": app_id})
                self.assertEqual(doc["error_code"], 10000, doc["error_message"])
                device = self.client.log()[-1]["device"]
                self.assertEqual(device["uuid"], self.client.uuid)
                self.assertEqual(device["os_version"], "2." + os_text)
                self.assertEqual(
                    (device["app_version"], device["os_name"], device["device_model"]),
                    ("3.2.1", os_name, model_name),
                )


class AppIdTest(ServerCase):
    def fields(self, device_uuid=None, pair=0, key_pair=None, salt=None, iv=b"\x01" * 16):
        """App-Id fields built by hand so that one of them can be spoiled."""
        u = device_uuid or self.client.uuid
        secrets = dict(self.secrets)
        if key_pair is not None:  # encipher under another pair's key than field 4 names
            pairs = list(secrets["appIdKeys"])
            pairs[pair] = {"indexKey": pairs[pair]["indexKey"], "hashKey": pairs[key_pair]["hashKey"]}
            secrets["appIdKeys"] = pairs
        if salt is not None:
            secrets["hashKeyAppId"] = salt
        f = wc.encrypt_id(u, secrets, pair, iv)
        return f + ["2.Linux 6.1 (x86)", "1.0.0", "Linux 6.1 x86", "PC"]

    def test_bad_app_id_answers_invalid_identity(self):
        upper = str(uuidlib.uuid4()).upper()
        short_iv = self.fields()
        short_iv[1] = wc.b64(b"\x02" * 8)
        cases = {
            "missing": None,
            "seven fields": ",".join(self.fields()[:7]),
            "cipher text not Base64": ",".join(["@@@@"] + self.fields()[1:]),
            "digest without padding": ",".join(
                f.rstrip("=") if i == 2 else f for i, f in enumerate(self.fields())
            ),
            "IV of 8 bytes": ",".join(short_iv),
            "unknown key pair": ",".join(
                self.fields()[:3] + [wc.b64(b"0123456789abcdef")] + self.fields()[4:]
            ),
            "key of another pair": ",".join(self.fields(pair=3, key_pair=4)),
            "digest with another salt": ",".join(self.fields(salt="x" * 16)),
            "upper-case identity": ",".join(self.fields(device_uuid=upper)),
            "braced identity": ",".join(self.fields(device_uuid="{" + str(uuidlib.uuid4()) + "}")),
            "field 5 without 2.": ",".join(self.fields()[:4] + ["Linux 6.1 (x86)", "1.0.0", "Linux 6.1 x86", "PC"]),
            "field 7 keeps parentheses": ",".join(
                self.fields()[:4] + ["2.Linux 6.1 (x86)", "1.0.0", "Linux 6.1 (x86)", "PC"]
            ),
        }

        for label, app_id in cases.items():
            with self.subTest(label):
                answer = self.client.call(
                    [("user_init", {"sex": 1}), ("title_init", {})], headers={"App-Id": app_id}
                )
                # 21000 with retry 3 is what the client turns into its invalid-identity state
                self.assertRefused(answer, 21000, retry=3, label=label)
                self.assertTrue(self.client.log()[-1]["refused"].startswith("App-Id"), label)
        self.assertEqual(self.client.users()["users"], {}, "a refused request ran its commands")

    def test_every_key_pair_is_accepted(self):
        for pair in range(16):
            app_id = ",".join(self.fields(pair=pair))
            _, doc = self.client.call([("title_init", {})], headers={"App-Id": app_id})
            self.assertEqual(doc["error_code"], 10000, f"pair {pair}: {doc['error_message']}")
            self.assertEqual(self.client.log()[-1]["device"]["key_index"], pair)


class AppTokenTest(ServerCase):
    def test_command_hash_follows_the_client_rule(self):
        # expected digits from the client's own examples
        cases = [
            (["character_rename", "character_list", "task_list"], "000012006079"),
            (["user_init", "title_init"], "000000001118"),
            (["ad_reward_interval"], "000000000129"),
            (["none"], "000000000000"),
            (["title_init", "user_info", "stage_list", "task_list", "item_list"], "118002024079013"),
        ]
        self.assertEqual(len(API_DEFINE), 130)
        for names, digits in cases:
            with self.subTest(names=names):
                self.assertEqual(wc.app_token(names, 1234), "1234" + digits)
                batch = [(n, {}) for n in names]
                _, doc = self.client.call(batch)
                # these commands may not be served here, but the token must pass
                self.assertNotEqual(doc["error_code"], 40001, doc["error_message"])
                if len(names) > 1:
                    wrong = wc.app_token(list(reversed(names)))
                    self.assertRefused(self.client.call(batch, headers={"App-Token": wrong}), 40001)

    def test_bad_app_token(self):
        names = ["user_init", "title_init"]
        good_hash = "000000001118"
        cases = {
            "missing": None,
            "seconds": f"{now_micros() // 1_000_000}{good_hash}",
            "milliseconds": f"{now_micros() // 1000}{good_hash}",
            "hash not padded": f"{now_micros()}1118",
            "hash of one command": wc.app_token(["user_init"]),
            "letters in the time": f"17x{now_micros()}{good_hash}",
        }
        for label, token in cases.items():
            with self.subTest(label):
                answer = self.client.call([("user_init", {"sex": 1}), ("title_init", {})], headers={"App-Token": token})
                self.assertRefused(answer, 40001, label=label)
        self.assertEqual(self.client.users()["users"], {})


class RequestShapeTest(ServerCase):
    def form(self, text):
        return urllib.parse.urlencode({"api_param": wc.b64(text.encode())}).encode()

    def test_malformed_requests_are_refused(self):
        init = [("user_init", {"sex": 1}), ("title_init", {})]
        raw_token = {"App-Token": f"{now_micros()}000000000000"}
        # a well-formed batch whose Base64 holds a '+', sent without escaping it
        for pad in range(1, 40):
            plus_batch = [("user_init", {"sex": 1}), ("title_init", {})]
            text = json.dumps({"user_init": {"sex": 1}, "title_init": {}, "_": "~" * pad}, separators=(",", ":"))
            encoded = wc.b64(text.encode())
            if "+" in encoded:
                break
        self.assertIn("+", encoded)
        cases = [
            # (label, how the request is spoiled, code, what the refusal must name)
            ("query order differs from the body", dict(batch=init, query="?api0=title_init&api1=user_init"),
             40002, "differ from the query"),
            ("query skips an index", dict(batch=init, query="?api0=user_init&api2=title_init"), 40002, "api1"),
            ("no query", dict(batch=init, query=""), 40002, "no commands"),
            ("api_param not Base64", dict(batch=init, body=b"api_param=%25%25%25"), 40002, "api_param is not Base64"),
            ("'+' not escaped", dict(batch=plus_batch, body=("api_param=" + encoded).encode()),
             40002, "api_param is not Base64"),
            ("api_param a JSON list", dict(batch=init, body=self.form("[1,2]")), 40002, "not a JSON object"),
            ("parameters not an object", dict(batch=init, body=self.form('{"user_init":1,"title_init":{}}')),
             40002, "parameters of user_init"),
            ("command twice", dict(batch=[("title_init", {}), ("title_init", {})],
                                   body=self.form('{"title_init":{},"title_init":{}}')), 40002, "duplicate"),
            ("a second form field", dict(batch=init, body=self.form(json.dumps(dict(init))) + b"&x=1"),
             40002, "one field api_param"),
            ("not a form", dict(batch=init, headers={"Content-Type": "application/json"}), 40002, "URL-encoded"),
            ("user_info on init/exec", dict(batch=[("user_info", {})], endpoint="init/exec"), 40002, "api/exec"),
            ("title_init first, then user_info, on init/exec",
             dict(batch=[("title_init", {}), ("user_info", {})], endpoint="init/exec"), 40002, "api/exec"),
            ("user_init on api/exec", dict(batch=init[:1], endpoint="api/exec"), 40002, "init/exec"),
            ("sex 3", dict(batch=[("user_init", {"sex": 3}), ("title_init", {})]), 40002, "sex must be 1"),
            ("sex as text", dict(batch=[("user_init", {"sex": "1"}), ("title_init", {})]), 40002, "JSON int"),
            ("sex as boolean", dict(batch=[("user_init", {"sex": True}), ("title_init", {})]), 40002, "JSON int"),
            ("sex missing", dict(batch=[("user_init", {}), ("title_init", {})]), 40002, "expected ['sex']"),
            ("title_init with a parameter", dict(batch=[("title_init", {"x": 1})]), 40002, "expected []"),
            ("no such command", dict(batch=[("user_logout", {})], endpoint="api/exec", headers=raw_token),
             40003, "unknown command"),
            ("command not served", dict(batch=[("debug_upchara", {})]),
             40003, "not served"),
        ]
        for label, kwargs, code, reason in cases:
            with self.subTest(label):
                self.assertRefused(self.client.call(**kwargs), code, label=label)
                self.assertIn(reason, self.client.log()[-1]["refused"])
        self.assertEqual(self.client.users()["users"], {}, "a refused request ran its commands")

    def test_unknown_path(self):
        status, _, _ = self.client.raw("POST", "/v11/api/exec", b"", {})
        self.assertEqual(status, 404)


class BasicAuthTest(ServerCase):
    def test_credential_is_checked_when_sent_or_required(self):
        auth = self.secrets["basicAuth"]
        right = (auth["user"], auth["password"])
        wrong = (auth["user"], auth["password"] + "x")
        batch = [("title_init", {})]
        cases = [
            # (credential sent, require_auth, HTTP status)
            (right, False, 200),
            (None, False, 200),
            (wrong, False, 401),
            (right, True, 200),
            (None, True, 401),
            (wrong, True, 401),
        ]
        for sent, required, status in cases:
            with self.subTest(sent=sent is not None and sent == right, required=required):
                self.client.control({"settings": {"require_auth": required}})
                client = wc.Client(self.server.base_url, self.secrets, basic_auth=sent)
                got, doc = client.call(batch)
                self.assertEqual(got, status)
                self.assertEqual(doc["error_code"], 10000 if status == 200 else 40100)
                if status == 401:
                    _, headers, _ = client.raw("POST", "/v12/init/exec?api0=title_init", b"", client.headers(["title_init"]))
                    self.assertIn("WWW-Authenticate", headers)


if __name__ == "__main__":
    unittest.main()


class PuzzlePurchaseTest(ServerCase):
    """What a play buys: the pre-game items, shuffles and continues, each against the offer
    the server made."""

    STAGE = {"category": 1, "event_id": 0, "stage_id": 1}

    def token(self, key):
        return self.secrets["requestTokens"][key] + "1.5"

    def start_play(self, items=None):
        self.client.call([("user_init", {"sex": 1}), ("title_init", {})])
        batch = [("puzzle_start", dict(self.STAGE, heart_num=1, hash=self.token("hash")))]
        if items is not None:
            batch.append(("item_use_multi", {"item_list": items}))
        status, doc = self.client.call(batch + [("item_list", {}), ("user_info", {})])
        self.assertEqual(doc["error_code"], 10000, doc["error_message"])
        return doc["api_return"]

    def user(self):
        (record,) = self.server.state.users.values()
        return record

    def shuffle(self, count):
        return self.client.call([("puzzle_shuffle", dict(self.STAGE, shuffle_count=count, shuffle_hash=self.token("shuffle_hash"))),
                                 ("user_info", {})])

    def cont(self, count):
        return self.client.call([("puzzle_continue", dict(self.STAGE, continue_count=count,
                                                          continue_hash=self.token("continue_hash"))), ("user_info", {})])

    def test_pre_game_items_are_taken_from_the_players_stock(self):
        start = self.start_play({"1": 1, "2": 0, "3": 1, "4": 0})
        held = {row["obj_id"]: row["obj_value"] for row in start["item_list"]}
        self.assertEqual(held, {1: 0, 2: 1, 3: 0, 4: 2})
        # the first item is gone now: a second use of it fails the whole batch
        status, doc = self.client.call([("item_use_multi", {"item_list": {"1": 1, "2": 0, "3": 0, "4": 0}})])
        self.assertEqual(doc["error_code"], 40002)
        for bad in ({"1": 1}, {"1": 2, "2": 0, "3": 0, "4": 0}, {"1": True, "2": 0, "3": 0, "4": 0}):
            self.assertRefused(self.client.call([("item_use_multi", {"item_list": bad})]), 40002, label=str(bad))

    def test_shuffles_are_sold_in_order_at_the_offered_price(self):
        start = self.start_play()
        offer = start["puzzle_start"]["shuffle_object"]
        price = offer["obj"]["obj_value"]
        self.assertEqual(offer["obj"]["obj_kind"], 120)
        self.user()["free_coin"], self.user()["paid_coin"], self.user()["coin"] = price, 0, price
        status, doc = self.shuffle(offer["shuffle_count"])  # exactly the price in coins
        self.assertEqual(doc["error_code"], 10000, doc["error_message"])
        answer = doc["api_return"]["puzzle_shuffle"]
        self.assertEqual(answer["shuffle_object"]["shuffle_count"], offer["shuffle_count"] + 1)
        self.assertEqual(doc["api_return"]["user_info"]["coin"], 0)
        # the same offer twice, or a shuffle without coins, is refused
        self.user()["free_coin"] = self.user()["coin"] = 500
        self.assertRefused(self.shuffle(offer["shuffle_count"]), 40002)
        self.user()["free_coin"] = self.user()["coin"] = price - 1
        self.assertRefused(self.shuffle(answer["shuffle_object"]["shuffle_count"]), 40002)
        self.assertEqual(self.user()["coin"], price - 1)

    def test_continues_count_up_and_offer_their_presents(self):
        start = self.start_play()
        offer = start["puzzle_start"]["continue_object"]
        self.assertEqual(offer["item"], [{"obj_kind": 210, "obj_id": 2, "obj_value": 1}])
        price = offer["obj"][0]["obj_value"]
        coins = self.user()["coin"]
        status, doc = self.cont(0)
        self.assertEqual(doc["error_code"], 10000, doc["error_message"])
        first = doc["api_return"]["puzzle_continue"]
        self.assertEqual(first["continue_count"], 1)
        self.assertGreater(first["recovery_turn_value"], 0)
        self.assertEqual(first["continue_object"]["item"][0]["obj_id"], 3)
        self.assertEqual(doc["api_return"]["user_info"]["coin"], coins - price)
        # the second continue of the play sends the count of the first answer
        self.assertRefused(self.cont(0), 40002)
        status, doc = self.cont(1)
        self.assertEqual(doc["api_return"]["puzzle_continue"]["continue_count"], 2)
        self.user()["free_coin"] = self.user()["coin"] = 0
        self.assertRefused(self.cont(2), 40002)

    def test_buying_needs_a_started_play_of_that_stage(self):
        self.client.call([("user_init", {"sex": 1}), ("title_init", {})])
        self.assertRefused(self.shuffle(1), 40002)
        self.assertRefused(self.cont(0), 40002)
