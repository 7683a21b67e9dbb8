"""The task list of commands_tasks.py and the cat taken along into a play: the rows of each
kind, the lock paid at every start, the treat used up by a finished play, and what a play
of the main road leaves in the player's state."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import commands  # noqa: E402
import commands_tasks  # noqa: E402,F401
import wire_client as wc  # noqa: E402
from test_api import ServerCase  # noqa: E402

STAGE = {"category": 1, "event_id": 0, "stage_id": 1}
FINISH = dict(STAGE, play_result=1, score=1200, rest_value=3, combo=2, target_obj_num=0, item=[0, 0, 0, 0],
              piece={"color": [0] * 6, "type": [0] * 14})


class TaskCase(ServerCase):
    def setUp(self):
        super().setUp()
        self.call([("user_init", {"sex": 1}), ("title_init", {})])

    def call(self, batch):
        status, doc = self.client.call(batch)
        self.assertEqual(doc["error_code"], 10000, doc.get("error_message"))
        return doc["api_return"]

    def user(self):
        (record,) = self.server.state.users.values()
        return record

    def token(self):
        return self.secrets["requestTokens"]["hash"] + "1.5"

    def start(self):
        return self.call([("puzzle_start", dict(STAGE, heart_num=1, hash=self.token())), ("user_info", {})])

    def tasks(self):
        return self.call([("task_list", {})])["task_list"]


class TaskListTest(TaskCase):
    def test_rows_of_each_kind(self):
        user = self.user()
        user["_cats"][1:] = []  # Mike alone
        cat = user["_cats"][0]
        # A new player's first cat is offered as a partner, so its first story is there at once.
        rows = self.tasks()
        self.assertEqual([(r["category"], r["action_type"]) for r in rows], [(1, 0), (2, 2)])
        self.assertEqual(rows[1]["event_id"], cat["master_id"])
        self.assertEqual(rows[1]["story_id"], 1011)
        cat.update(is_choise=False)
        self.assertEqual([r["category"] for r in self.tasks()], [1], "a cat not offered has no story")
        cat.update(is_choise=True)
        # A cat away on an adventure, or far, gets its return row with the price.
        cat.update(status=2, force_release_end_cost=30)
        self.assertEqual([(r["category"], r["action_type"], r["cost"]) for r in self.tasks()][1:], [(2, 3, 30)])
        cat.update(status=3, force_appear_cost=50)
        self.assertEqual([(r["action_type"], r["cost"]) for r in self.tasks()][1:], [(4, 50)])
        # Hard mode opens at its stage.
        user["stage_id"] = commands_tasks.HARD_MODE_STAGE_ID
        self.assertEqual(self.tasks()[-1]["category"], 101)
        self.assertEqual(self.tasks()[-1]["action_type"], 6)

    def test_each_cat_at_home_from_the_start_has_its_first_story(self):
        rows = [r for r in self.tasks() if r["category"] == 2]
        self.assertEqual([(r["event_id"], r["story_id"], r["action_type"]) for r in rows], [(1, 1011, 2), (6, 1061, 2)])

    def test_a_cat_story_waits_for_its_level(self):
        self.user()["_cats"][1:] = []
        self.user()["_cat_tasks"] = {"1": 1}  # the next story costs level 5
        self.assertEqual([r["category"] for r in self.tasks()], [1])


class TakeAlongTest(TaskCase):
    def test_a_lock_is_paid_at_every_start_and_ends_when_it_cannot_be(self):
        user = self.user()
        self.assertTrue(self.call([("character_puzzle", {"chara_id": 1, "status": 11})])["character_puzzle"])
        self.assertTrue(user["_cats"][0]["is_set"])
        coins = user["coin"]
        answer = self.start()
        self.assertEqual(answer["puzzle_start"]["chara"]["id"], 1)
        self.assertEqual(user["coin"], coins - commands_tasks.TAKE_CAT_COIN)
        self.call([("puzzle_finish", FINISH)])
        user["free_coin"] = user["paid_coin"] = user["coin"] = 0
        self.start()
        self.assertEqual(user["_cats"][0]["status_puzzle_chara"], 0)
        self.assertFalse(user["_cats"][0]["is_set"])

    def test_a_treat_lasts_one_finished_play(self):
        user = self.user()
        self.call([("character_puzzle", {"chara_id": 1, "status": 0})])
        self.assertFalse(user["_cats"][0]["is_set"])
        self.call([("character_puzzle", {"chara_id": 1, "status": 1})])
        self.assertTrue(user["_cats"][0]["is_set"])
        self.start()
        finish = self.call([("puzzle_finish", FINISH)])["puzzle_finish"]
        self.assertEqual(finish["chara"]["chara_id"], 1)
        self.assertEqual(user["_cats"][0]["status_puzzle_chara"], 0)
        self.assertFalse(user["_cats"][0]["is_set"])

    def test_the_bond_level_after_a_play_follows_the_experience_table(self):
        cat = self.user()["_cats"][0]
        top = commands.MASTER_MAX_LEVEL[cat["master_id"]]
        exp_of = commands.MASTER_EXP
        # (level, exp) before the play -> (exp_after, lv_after, is_lvmax)
        cases = [
            ((1, 0), (10, 2, False)),                       # the gain reaches level 2's start
            ((2, 10), (20, 2, False)),                      # inside level 2
            ((3, exp_of[4] - 5), (exp_of[4] + 5, 4, False)),
            ((top - 1, exp_of[top] - 3), (exp_of[top], top, False)),  # stops at the top level's start
            ((top, exp_of[top]), (exp_of[top], top, True)),          # at the top: nothing gained
        ]
        for (lv, exp), want in cases:
            with self.subTest(lv=lv, exp=exp):
                cat.update(level=lv, exp=exp)
                self.call([("character_puzzle", {"chara_id": cat["master_id"], "status": 1})])
                self.start()
                chara = self.call([("puzzle_finish", FINISH)])["puzzle_finish"]["chara"]
                self.assertEqual((chara["lv"], chara["exp"]), (lv, exp))
                self.assertEqual((chara["exp_after"], chara["lv_after"], chara["is_lvmax"]), want)
                self.assertEqual((cat["level"], cat["exp"]), (want[1], want[0]), "the cat keeps what it reached")


class MainRoadTest(TaskCase):
    def test_a_won_play_clears_the_stage_uses_the_heart_and_credits_the_rewards(self):
        user = self.user()
        hearts, coins, stars = user["heart"], user["coin"], user["star"]
        self.start()
        self.assertEqual(user["heart"], hearts - 1)
        finish = self.call([("puzzle_finish", FINISH), ("user_info", {})])
        gained = sum(r["obj_value"] for r in finish["puzzle_finish"]["reward"] if r["obj_kind"] == 120)
        self.assertGreater(gained, 0)
        self.assertEqual(user["coin"], coins + gained)
        self.assertEqual(user["star"], stars + 1)
        self.assertEqual(user["stage_id"], 2)
        self.assertEqual(finish["user_info"]["stage_id"], 2)


if __name__ == "__main__":
    unittest.main()
