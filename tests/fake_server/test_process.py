"""The server as the C++ fixtures run it: a subprocess that reports its port."""

import json
import os
import select
import signal
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import identity  # noqa: E402
import wire_client as wc  # noqa: E402

SERVER = os.path.join(HERE, "server.py")


def start(*args):
    return subprocess.Popen(
        [sys.executable, SERVER, *args],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
    )


def read_port(proc, timeout=10):
    ready, _, _ = select.select([proc.stdout], [], [], timeout)
    if not ready:
        raise AssertionError("no LISTENING line")
    line = proc.stdout.readline()
    word, port = line.split()
    assert word == "LISTENING", line
    return int(port)


class ProcessTest(unittest.TestCase):
    def tearDown(self):
        for proc in getattr(self, "procs", []):
            if proc.poll() is None:
                proc.kill()
            proc.wait(5)
            for stream in (proc.stdin, proc.stdout, proc.stderr):
                stream.close()

    def launch(self, *args):
        proc = start(*args)
        self.procs = getattr(self, "procs", []) + [proc]
        return proc

    def test_serves_then_stops_when_stdin_closes(self):
        with tempfile.TemporaryDirectory() as assets:
            with open(os.path.join(assets, "original_dl.manifest"), "w") as f:
                f.write("{}")
            proc = self.launch("--assets", assets)
            port = read_port(proc)
            client = wc.Client(f"http://127.0.0.1:{port}")
            status, doc = client.call([("title_init", {})])
            self.assertEqual((status, doc["error_code"]), (200, 10000))
            self.assertEqual(client.raw("GET", "/assets/original_dl.manifest")[2], b"{}")
            proc.stdin.close()
            self.assertEqual(proc.wait(5), 0)

    def test_stops_on_sigterm(self):
        proc = self.launch()
        read_port(proc)
        proc.send_signal(signal.SIGTERM)
        self.assertEqual(proc.wait(5), 0)

    def test_refuses_to_start_with_unusable_secrets(self):
        good = identity.load_secrets(wc.DEFAULT_CONFIG)
        fifteen = dict(good, appIdKeys=good["appIdKeys"][:15])
        short_key = json.loads(json.dumps(good))
        short_key["appIdKeys"][5]["hashKey"] = "only15character"
        twins = json.loads(json.dumps(good))
        twins["appIdKeys"][1]["indexKey"] = twins["appIdKeys"][0]["indexKey"]
        no_salt = {k: v for k, v in good.items() if k != "hashKeyAppId"}
        with tempfile.TemporaryDirectory() as tmp:
            for label, doc in [("15 pairs", fifteen), ("15-character key", short_key),
                               ("same indexKey twice", twins), ("no salt", no_salt), ("missing file", None)]:
                with self.subTest(label):
                    path = os.path.join(tmp, label.replace(" ", "_") + ".json")
                    if doc is not None:
                        with open(path, "w") as f:
                            json.dump(doc, f)
                    proc = self.launch("--config", path)
                    out, err = proc.communicate(timeout=10)
                    self.assertEqual(proc.returncode, 2)
                    self.assertNotIn("LISTENING", out)
                    self.assertIn(path, err)


if __name__ == "__main__":
    unittest.main()
