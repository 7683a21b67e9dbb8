"""A new player's state and the island's once-only answers: the name and progress a
sign-up gets, the news seen once, and the login bonuses given once a day."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import commands  # noqa: E402
import wire_client as wc  # noqa: E402
from test_api import ServerCase  # noqa: E402

MASTER_CHARACTERS = commands.load_master("MasterCharacter")
MAIN_TASKS = [t for t in commands.MASTER_TASKS if t["category"] == 1]
SCENARIOS = os.path.join(os.path.dirname(commands.MASTER_DIR), "map_adv_testpro", "Scenario")
TITLE_CAT = re.compile(r"#cat_(\d+)name#")
SCENARIO_CAT = re.compile(r"cat(\d{3})")


def scenario_cats(name):
    """The cats a scenario shows or names: its cat speakers and pictures (cat004) and the
    name parameters (${cat004_name})."""
    with open(os.path.join(SCENARIOS, name + ".txt"), encoding="utf-8") as f:
        return {int(n) for n in SCENARIO_CAT.findall(f.read())}


LEFT_DATA = [("user_news_count", {}), ("user_news_popup", {}), ("login_bonus_stamp", {}), ("login_bonus", {})]


class NewPlayerCase(ServerCase):
    def setUp(self):
        super().setUp()
        self.set_day("2026-03-01 09:00:00")
        self.call([("user_init", {"sex": 2}), ("title_init", {})])

    def set_day(self, when):
        self.assertEqual(self.client.control({"settings": {"server_date_time": when}})[0], 200)

    def call(self, batch):
        status, doc = self.client.call(batch)
        self.assertEqual(doc["error_code"], 10000, doc.get("error_message"))
        return doc["api_return"]

    def test_sign_up_gives_a_name_no_task_and_every_tutorial_pending(self):
        answer = self.call([("user_info", {}), ("user_tutorial_status", {}), ("task_list", {})])
        info = answer["user_info"]
        self.assertNotEqual(info["user_name"].strip(), "")
        self.assertEqual(info["task_id"], 0)
        pending = answer["user_tutorial_status"]
        # the first tutorials, the story and item guides and the how-to pages all wait
        for tid in (1, 2, 3, 4, 5, 8, 10, 11, 12, 13, 300, 301, 304, 305, 308):
            self.assertIn(tid, pending)
        main = [t for t in answer["task_list"] if t["category"] == 1]
        self.assertEqual([t["task_id"] for t in main], [1])
        self.assertEqual(self.call([("task_finished", {"category": 1, "event_id": 0})])["task_finished"], 0)

    def cats(self):
        return {c["master_id"]: c for c in self.call([("character_list", {})])["character_list"]}

    def test_every_cat_the_player_gets_may_come_along_once_it_is_home(self):
        # The cats there from the start are at home and offered as partners: the take-along
        # list and their stories are open to a new player. Mike comes along by default.
        start = self.cats()
        self.assertEqual({i: (c["status"], c["is_choise"]) for i, c in start.items()}, {1: (1, True), 6: (1, True)})
        self.assertEqual([i for i, c in start.items() if c["is_set"]], [1])
        self.assertIs(self.call([("character_puzzle", {"chara_id": 6, "status": 1})])["character_puzzle"], True)
        # A cat met in a main story was on the island with the player: it is at home at once.
        tora = next(r for r in MASTER_CHARACTERS if r["id"] == 4)
        self.call([("story_finish", {"story_id": tora["story_id"]})])
        self.assertEqual((self.cats()[4]["status"], self.cats()[4]["is_choise"]), (1, True))
        # One met in another story comes from far away, and is offered as well once it is home.
        chibi = next(r for r in MASTER_CHARACTERS if r["id"] == 5)
        self.call([("story_finish", {"story_id": chibi["story_id"]})])
        self.assertEqual((self.cats()[5]["status"], self.cats()[5]["is_choise"]), (3, True))
        self.assertIs(self.call([("character_appear", {"chara_id": 5})])["character_appear"], True)
        self.assertEqual((self.cats()[5]["status"], self.cats()[5]["is_choise"]), (1, True))

    def test_every_cat_a_main_task_names_is_at_home_by_then(self):
        # The main road as the island plays it: a task's title may name a cat with the
        # cat-name placeholder, so that cat is home when the task is offered; a cat its
        # story shows (boy's and girl's) is home once the story is over, having been there
        # before or met in it. No stage or cat story is played in between.
        joined = {}
        for _ in MAIN_TASKS:
            (task,) = [t for t in self.call([("task_list", {})])["task_list"] if t["category"] == 1]
            home = {i for i, c in self.cats().items() if c["status"] == 1}
            self.call([("story_finish", {"story_id": task["story_id"]})])
            after = {i for i, c in self.cats().items() if c["status"] == 1}
            joined.update((cat, task["task_id"]) for cat in after - home)
            with self.subTest(task=task["task_id"]):
                self.assertLessEqual({int(i) for i in TITLE_CAT.findall(task["title"])}, home, task["title"])
                for sex in ("boy", "girl"):
                    shown = scenario_cats(f"{sex}_main_{task['story_id']:03d}")
                    self.assertLessEqual(shown, after, f"{sex}: cats of story {task['story_id']}")
        self.assertEqual(self.call([("user_info", {})])["user_info"]["task_id"], len(MAIN_TASKS))
        # the cats the task stories bring, and the task whose story brings each
        self.assertEqual(joined, {4: 2, 2: 5, 3: 10})

    def test_news_are_answered_once(self):
        first = self.call(LEFT_DATA)
        self.assertGreater(first["user_news_count"], 0)
        self.assertNotEqual(first["user_news_popup"], [])
        again = self.call(LEFT_DATA)
        self.assertEqual((again["user_news_count"], again["user_news_popup"]), (0, []))

    def test_login_bonuses_once_a_day_and_the_stamp_card_moves_on(self):
        presents = lambda: self.call([("present_count", {})])["present_count"]  # noqa: E731
        before = presents()
        day1 = self.call(LEFT_DATA)
        self.assertNotEqual(day1["login_bonus"], [])
        (card,) = day1["login_bonus_stamp"]
        self.assertEqual([d["status"] for d in card["bonus_list"]][:3], [1, 0, 0])
        gifts = sum(len(b["bonus_list"]) for b in day1["login_bonus"]) + 1
        self.assertEqual(presents(), before + gifts)

        self.set_day("2026-03-01 21:00:00")
        later = self.call(LEFT_DATA)
        self.assertEqual((later["login_bonus"], later["login_bonus_stamp"]), ([], []))
        self.assertEqual(presents(), before + gifts)

        self.set_day("2026-03-02 08:00:00")
        day2 = self.call(LEFT_DATA)
        self.assertNotEqual(day2["login_bonus"], [])
        self.assertEqual([d["status"] for d in day2["login_bonus_stamp"][0]["bonus_list"]][:3], [2, 1, 0])

    def test_finishing_the_first_task_story_moves_the_task_on(self):
        # the first main task's story, as the island plays it after the task is done
        first = next(t for t in self.call([("task_list", {})])["task_list"] if t["category"] == 1)
        self.assertGreater(first["story_id"], 0)
        self.call([("story_finish", {"story_id": first["story_id"]})])
        self.assertEqual(self.call([("user_info", {})])["user_info"]["task_id"], 1)
        self.assertEqual(self.call([("task_finished", {"category": 1, "event_id": 0})])["task_finished"], 1)
        nxt = [t["task_id"] for t in self.call([("task_list", {})])["task_list"] if t["category"] == 1]
        self.assertEqual(nxt, [2])


if __name__ == "__main__":
    unittest.main()
