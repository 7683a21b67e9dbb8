"""The control endpoint: forced answers, settings, the request log and reset."""

import http.client
import json
import os
import socket
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wire_client as wc  # noqa: E402
from server import FakeServer  # noqa: E402
from test_api import ServerCase  # noqa: E402

SIGN_UP = [("user_init", {"sex": 1}), ("title_init", {})]


class ForcedAnswerTest(ServerCase):
    def assertNormal(self, answer):
        status, doc = answer
        self.assertEqual(status, 200)
        self.assertEqual((doc["error_code"], doc["retry"], doc["is_enable_version"]), (10000, 0, True))
        self.assertTrue(doc["api_return"])

    def test_forced_envelopes_last_one_answer_and_run_nothing(self):
        cases = [
            # (control, expected envelope fields)
            ({"error_code": 12345}, {"error_code": 12345, "error_message": "forced error 12345", "retry": 0}),
            ({"error_code": 50502, "retry": 2, "error_message": "済み"},
             {"error_code": 50502, "error_message": "済み", "retry": 2}),
            ({"retry": 1}, {"error_code": 10000, "retry": 1, "is_enable_version": True}),
            ({"error_code": 21000, "retry": 3}, {"error_code": 21000, "retry": 3}),
            ({"maintenance": "点検@本日 15:00 まで"}, {"error_code": 99999, "error_message": "点検@本日 15:00 まで"}),
            ({"version_update": True}, {"error_code": 10000, "is_enable_version": False}),
        ]
        for control, expected in cases:
            with self.subTest(control=control):
                self.assertEqual(self.client.control(control)[0], 200)
                status, doc = self.client.call(SIGN_UP)
                self.assertEqual(status, 200)
                self.assertEqual({k: doc[k] for k in expected}, expected)
                self.assertEqual(doc["api_return"], {})
                self.assertEqual(self.client.users()["users"], {}, "a forced answer ran the batch")
                self.assertNormal(self.client.call([("title_init", {})]))

    def test_maintenance_default_text_has_title_and_body(self):
        self.client.control({"maintenance": True})
        _, doc = self.client.call([("title_init", {})])
        self.assertEqual(doc["error_code"], 99999)
        title, _, body = doc["error_message"].partition("@")
        self.assertTrue(title and body)

    def test_delay_then_normal_answer(self):
        self.client.control({"delay": 0.4})
        start = time.monotonic()
        answer = self.client.call(SIGN_UP)
        self.assertGreaterEqual(time.monotonic() - start, 0.4)
        self.assertNormal(answer)
        self.assertEqual(len(self.client.users()["users"]), 1, "a delayed batch still runs")

    def test_http_status_and_raw_body(self):
        cases = [
            ({"http_status": 500}, 500, "HTTP 500"),
            ({"http_status": 503, "body": "busy"}, 503, "busy"),
            ({"body": "<html>not json</html>"}, 200, "<html>not json</html>"),
        ]
        for control, status, text in cases:
            with self.subTest(control=control):
                self.client.control(control)
                self.assertEqual(self.client.call([("title_init", {})]), (status, text))
                self.assertNormal(self.client.call([("title_init", {})]))

    def test_no_answer_until_the_client_gives_up(self):
        self.client.control({"no_answer": True})
        start = time.monotonic()
        with self.assertRaises((socket.timeout, TimeoutError)):
            self.client.call([("title_init", {})], timeout=0.5)
        self.assertLess(time.monotonic() - start, 2)
        self.assertEqual(self.client.log()[-1]["answer"], {"http_status": None})
        self.assertNormal(self.client.call([("title_init", {})]))

    def test_drop_closes_without_a_byte_and_runs_nothing(self):
        self.client.control({"drop": True})
        with self.assertRaises((ConnectionError, http.client.HTTPException)):
            self.client.call(SIGN_UP)
        self.assertEqual(self.client.log()[-1]["answer"], {"http_status": None, "dropped": True})
        self.assertEqual(self.client.users()["users"], {})
        self.assertNormal(self.client.call([("title_init", {})]))

    def test_stop_ends_a_held_connection(self):
        server = FakeServer().start()
        client = wc.Client(server.base_url, self.secrets)
        client.control({"no_answer": True})
        outcome = []

        def call():
            try:
                outcome.append(client.call([("title_init", {})], timeout=20))
            except Exception as e:  # the connection is dropped without an answer
                outcome.append(e)

        t = threading.Thread(target=call)
        t.start()
        deadline = time.monotonic() + 5
        while not server.state.log and time.monotonic() < deadline:
            time.sleep(0.02)
        start = time.monotonic()
        server.stop()
        t.join(5)
        self.assertLess(time.monotonic() - start, 3)
        self.assertFalse(t.is_alive())
        self.assertIsInstance(outcome[0], Exception)

    def test_targeted_and_queued_overrides(self):
        self.assertNormal(self.client.call(SIGN_UP))
        self.client.control({"command": "user_info", "error_code": 3, "times": 2})
        self.client.control({"error_code": 4})
        # title_init skips the user_info override and takes the next one that fits
        self.assertEqual(self.client.call([("title_init", {})])[1]["error_code"], 4)
        self.assertEqual(self.client.call([("title_init", {})])[1]["error_code"], 10000)
        for _ in range(2):
            self.assertEqual(self.client.call([("user_info", {})])[1]["error_code"], 3)
        self.assertNormal(self.client.call([("user_info", {})]))

    def test_scripted_api_return(self):
        self.assertNormal(self.client.call(SIGN_UP))
        scripted = {"title_init": {"image_path_root": "x/", "max_main_stage_id": 7}, "gasha_do": {"a": [1]}}
        self.client.control({"api_return": scripted})
        # gasha_do is not served here; a scripted member stands in for it
        status, doc = self.client.call([("title_init", {}), ("gasha_do", {})])
        self.assertEqual(doc["error_code"], 10000, doc["error_message"])
        self.assertEqual(doc["api_return"], scripted)
        self.assertEqual(self.client.call([("gasha_do", {})])[1]["error_code"], 40003)

    def test_settings_persist_until_reset(self):
        settings = {
            "bundle_version": "2.0.1",
            "server_date_time": "2019-05-01 12:00:00",
            "schedule_change_time": "2019-05-02 04:00:00",
            "max_main_stage_id": 30,
        }
        self.assertEqual(self.client.control({"settings": settings})[0], 200)
        for _ in range(2):
            _, doc = self.client.call([("title_init", {})])
            self.assertEqual(
                (doc["bundle_version"], doc["server_date_time"], doc["schedule_change_time"]),
                ("2.0.1", "2019-05-01 12:00:00", "2019-05-02 04:00:00"),
            )
            self.assertEqual(doc["api_return"]["title_init"]["max_main_stage_id"], 30)
        self.client.reset()
        _, doc = self.client.call([("title_init", {})])
        self.assertEqual(doc["bundle_version"], "1.0.0")
        self.assertNotEqual(doc["server_date_time"], "2019-05-01 12:00:00")

    def test_bad_control_is_refused_and_queues_nothing(self):
        cases = [
            {"eror_code": 1},
            {"error_code": "1"},
            {"retry": True},
            {"delay": 120},
            {"times": 0},
            {"http_status": 42},
            {"command": "no_such_command"},
            {"settings": {"nope": 1}},
            {"settings": {"server_date_time": "2019/05/01 12:00"}},
            [1, 2],
        ]
        for doc in cases:
            with self.subTest(doc=doc):
                status, answer = self.client.control(doc)
                self.assertEqual(status, 400)
                self.assertFalse(answer["ok"])
        status, _, _ = self.client.raw("POST", "/control", b"{not json", {})
        self.assertEqual(status, 400)
        self.assertNormal(self.client.call([("title_init", {})]))


class LogTest(ServerCase):
    def test_log_shows_what_arrived_without_secrets(self):
        auth = self.secrets["basicAuth"]
        client = wc.Client(self.server.base_url, self.secrets, basic_auth=(auth["user"], auth["password"]))
        client.call(SIGN_UP)
        client.call([("user_info", {})], headers={"App-Id": "garbage"})
        log = client.log()
        self.assertEqual(len(log), 2)
        first, second = log
        self.assertEqual(first["path"], "/v12/init/exec?api0=user_init&api1=title_init")
        self.assertEqual(first["endpoint"], "init/exec")
        self.assertEqual(first["commands"], ["user_init", "title_init"])
        self.assertEqual(first["params"], {"user_init": {"sex": 1}, "title_init": {}})
        self.assertEqual(first["device"]["uuid"], client.uuid)
        self.assertEqual(first["answer"]["error_code"], 10000)
        self.assertEqual(first["headers"]["App-Id"], "<redacted>")
        self.assertEqual(first["headers"]["Authorization"], "<redacted>")
        self.assertRegex(first["headers"]["App-Token"], r"^\d+000000001118$")
        # a refused request is logged too, with what could be read of it
        self.assertEqual(second["commands"], ["user_info"])
        self.assertEqual(second["answer"]["error_code"], 21000)

        text = json.dumps(log)
        secrets = [auth["password"], self.secrets["hashKeyAppId"]]
        secrets += [p["hashKey"] for p in self.secrets["appIdKeys"]]
        for secret in secrets:
            self.assertNotIn(secret, text)

        client.reset()
        self.assertEqual(client.log(), [])
        self.assertEqual(client.users(), {"users": {}, "devices": {}})


if __name__ == "__main__":
    unittest.main()
