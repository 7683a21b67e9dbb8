"""The transfer commands: what the server enforces on its own, whatever the client checked."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wire_client as wc  # noqa: E402
from commands_transfer import sns_token_for  # noqa: E402
from server import FakeServer  # noqa: E402


class TransferCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = FakeServer().start()
        cls.secrets = wc.load_secrets()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.server.state.reset()
        self.old = self.device()
        _, doc = self.old.call([("user_init", {"sex": 1}), ("title_init", {})])
        self.user_id = doc["api_return"]["user_init"]["user_id"]

    def device(self):
        return wc.Client(self.server.base_url, self.secrets)

    def one(self, client, name, params):
        status, doc = client.call([(name, params)])
        self.assertEqual(status, 200)
        return doc

    def result(self, client, name, params):
        doc = self.one(client, name, params)
        self.assertEqual(doc["error_code"], 10000, doc["error_message"])
        return doc["api_return"][name]

    def create(self, account="old@example.com", passwd="abc123", confirm=None):
        return self.result(self.old, "transfer_account_create",
                           {"account": account, "passwd": passwd, "passwd_confirm": confirm or passwd})

    def take_over(self, client, account, passwd):
        return self.one(client, "transfer_do", {"type": 0, "account": account, "passwd": passwd})


class AccountRulesTest(TransferCase):
    def test_the_server_refuses_what_the_client_lets_through(self):
        cases = [
            ("old@example.com", "abcdef", None, "letters only"),
            ("old@example.com", "123456", None, "digits only"),
            ("old@example.com", "abc12", None, "5 characters"),
            ("old@example.com", "abcdef123456x", None, "13 characters"),
            ("old@example.com", "abc 123", None, "a blank"),
            ("old@example.com", "ａｂｃ１２３", None, "full-width"),
            ("old@example.com", "abc123", "abc124", "confirmation differs"),
            ("no-at-sign", "abc123", None, "not an address"),
            ("", "abc123", None, "empty address"),
        ]
        for account, passwd, confirm, label in cases:
            with self.subTest(label):
                self.assertIs(self.create(account, passwd, confirm), False)
        self.assertIs(self.create("old@example.com", "abcdef123456"), True)
        self.assertIs(self.create("second@example.com", "abc123"), False, "one account per user")

    def test_only_a_salted_hash_of_the_password_is_kept(self):
        self.assertIs(self.create("old@example.com", "abc123"), True)
        users = json.dumps(self.old.users())
        self.assertNotIn("abc123", users)
        record = self.old.users()["users"][self.user_id]["_transfer"]
        self.assertEqual(sorted(record), ["account", "hash", "salt"])

    def test_an_address_belongs_to_one_user(self):
        self.assertIs(self.create("old@example.com", "abc123"), True)
        other = self.device()
        other.call([("user_init", {"sex": 2}), ("title_init", {})])
        self.assertIs(self.result(other, "transfer_account_create",
                                  {"account": "old@example.com", "passwd": "xyz789", "passwd_confirm": "xyz789"}),
                      False)

    def test_edits_need_the_current_credentials(self):
        self.assertIs(self.create("old@example.com", "abc123"), True)
        edit = lambda new, before, pw: self.result(  # noqa: E731
            self.old, "transfer_account_edit", {"account": new, "account_before": before, "passwd": pw})
        self.assertIs(edit("new@example.com", "old@example.com", "wrong1"), False)
        self.assertIs(edit("new@example.com", "other@example.com", "abc123"), False)
        self.assertIs(edit("old@example.com", "old@example.com", "abc123"), False)
        self.assertIs(edit("new@example.com", "old@example.com", "abc123"), True)

        pw = lambda new, confirm, before: self.result(  # noqa: E731
            self.old, "transfer_passwd_edit", {"passwd": new, "passwd_confirm": confirm, "passwd_before": before})
        self.assertIs(pw("xyz789", "xyz789", "wrong1"), False)
        self.assertIs(pw("xyz789", "xyz788", "abc123"), False)
        self.assertIs(pw("xyzxyz", "xyzxyz", "abc123"), False)
        self.assertIs(pw("xyz789", "xyz789", "abc123"), True)
        self.assertEqual(self.take_over(self.device(), "new@example.com", "abc123")["error_code"], 40010)


class TakeOverTest(TransferCase):
    def test_mail_take_over_moves_the_account_to_the_new_device(self):
        self.assertIs(self.create("old@example.com", "abc123"), True)
        new = self.device()
        self.assertEqual(self.take_over(new, "old@example.com", "abc124")["error_code"], 40010)
        self.assertEqual(self.take_over(new, "nobody@example.com", "abc123")["error_code"], 40010)

        doc = self.take_over(new, "old@example.com", "abc123")
        self.assertEqual(doc["error_code"], 10000, doc["error_message"])
        answer = doc["api_return"]["transfer_do"]
        self.assertEqual(answer["user_id"], self.user_id)
        self.assertEqual(sorted(answer), ["crypted_user_id", "user_id"])
        info = self.result(new, "user_info", {})
        self.assertEqual(str(info["user_id"]), self.user_id)

        # the old device has lost it; the account still moves on with the same credentials
        moved = self.one(self.old, "user_info", {})
        self.assertEqual((moved["error_code"], moved["retry"]), (21000, 3))
        state = self.old.users()
        self.assertEqual(state["users"][self.user_id]["_moved_devices"], [self.old.uuid])
        self.assertEqual(self.take_over(self.device(), "old@example.com", "abc123")["error_code"], 10000)

    def test_social_take_over_needs_the_networks_token(self):
        pid = "100000000000777"
        fb = {"type": 1, "access_token": sns_token_for(pid), "expire": "2030-01-01 00:00:00", "person_id": pid}
        self.assertIs(self.result(self.old, "sns_register", dict(fb, access_token="forged")), False)
        self.assertIs(self.result(self.old, "sns_register", fb), True)
        self.assertIs(self.result(self.old, "facebook_invaite", {}), True)
        new = self.device()
        self.assertEqual(self.one(new, "transfer_do", dict(fb, access_token="forged"))["error_code"], 40010)
        # a user id alone is no proof, and the form without a token is refused outright
        self.assertEqual(self.one(new, "transfer_do", {"type": 1, "person_id": pid})["error_code"], 40002)
        doc = self.one(new, "transfer_do", fb)
        self.assertEqual(doc["api_return"]["transfer_do"]["user_id"], self.user_id)
        self.assertIs(self.result(new, "sns_remove", {"type": 1}), True)
        self.assertIs(self.result(new, "sns_remove", {"type": 1}), False)

    def test_parameters_follow_the_type(self):
        mail_with_token = {"type": 0, "access_token": "x", "expire": "2030-01-01 00:00:00", "person_id": "1"}
        self.assertEqual(self.one(self.device(), "transfer_do", mail_with_token)["error_code"], 40002)
        self.assertEqual(self.one(self.device(), "transfer_do", {"type": 5})["error_code"], 40002)
        twitter = {"type": 2, "access_token": "t", "access_token_secret": "s", "person_id": 7, "name": "n"}
        self.assertEqual(self.one(self.old, "sns_register", twitter)["error_code"], 40002)


class TaskStartTest(TransferCase):
    def test_the_current_main_task_costs_its_stars(self):
        users = self.server.state.users
        user = users[int(self.user_id)]
        start = {"category": 1, "event_id": 0, "task_id": 1}
        self.assertIs(self.result(self.old, "task_start", start), False)  # no star yet
        user["star"] = 3
        self.assertIs(self.result(self.old, "task_start", dict(start, task_id=2)), False)  # not the current one
        self.assertIs(self.result(self.old, "task_start", start), True)
        self.assertEqual(user["star"], 2)
        self.assertEqual(user["_tasks_started"], ["1-0-1"])


if __name__ == "__main__":
    unittest.main()
