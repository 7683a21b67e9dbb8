"""The asset folder under /assets/."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wire_client as wc  # noqa: E402
from server import FakeServer  # noqa: E402

MANIFEST = {
    "fileName": "original_dl.manifest",
    "metas": [{"bundleName": "gamemasterdata_ja.cat_asset.1", "hash": "0" * 32, "byteSize": 4,
               "dependenciesRecursive": []}],
}
SECRET = b"outside the asset folder"


class AssetTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        top = cls.tmp.name
        root = os.path.join(top, "assets")
        lang = os.path.join(root, "1.0.0", "Android_ja")
        os.makedirs(lang)
        with open(os.path.join(lang, "original_dl.manifest"), "w") as f:
            json.dump(MANIFEST, f)
        with open(os.path.join(lang, "gamemasterdata_ja.cat_asset.1"), "wb") as f:
            f.write(b"\x00\x01\x02\xff")
        with open(os.path.join(lang, "a b.png"), "wb") as f:
            f.write(b"png")
        with open(os.path.join(top, "secret.txt"), "wb") as f:
            f.write(SECRET)
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(root, "link.txt"))
        cls.server = FakeServer(assets_dir=root).start()
        cls.client = wc.Client(cls.server.base_url)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.tmp.cleanup()

    def get(self, path, method="GET"):
        status, headers, body = self.client.raw(method, path)
        return status, headers, body

    def test_serves_files_of_the_folder(self):
        base = "/assets/1.0.0/Android_ja/"
        status, headers, body = self.get(base + "original_dl.manifest")
        self.assertEqual(status, 200)
        self.assertEqual(json.loads(body), MANIFEST)
        self.assertEqual(headers["Content-Type"], "application/json")
        cases = [
            ("GET", "gamemasterdata_ja.cat_asset.1", b"\x00\x01\x02\xff"),
            ("GET", "gamemasterdata_ja.cat_asset.1?v=3", b"\x00\x01\x02\xff"),
            ("GET", "a%20b.png", b"png"),
            ("HEAD", "gamemasterdata_ja.cat_asset.1", b""),
        ]
        for method, name, content in cases:
            with self.subTest(method=method, name=name):
                status, headers, body = self.get(base + name, method)
                self.assertEqual(status, 200)
                self.assertEqual(body, content)
                self.assertEqual(headers["Content-Length"], "4" if name.startswith("game") else "3")
        self.assertIn(base + "original_dl.manifest", [e["path"] for e in self.client.log()])

    def test_refuses_paths_that_leave_the_folder(self):
        cases = [
            ("/assets/../secret.txt", 403),
            ("/assets/1.0.0/../../secret.txt", 403),
            ("/assets/%2e%2e/secret.txt", 403),
            ("/assets/%2E%2E%2Fsecret.txt", 403),
            ("/assets/..%5Csecret.txt", 403),
            ("/assets/link.txt", 403),
            ("/assets/1.0.0/%00", 403),
            ("/assets//etc/passwd", 404),
            ("/assets/1.0.0/Android_ja/missing.bin", 404),
            ("/assets/1.0.0/Android_ja/", 404),
        ]
        for path, expected in cases:
            with self.subTest(path=path):
                status, _, body = self.get(path)
                self.assertEqual(status, expected)
                self.assertNotIn(SECRET, body)

    def test_without_a_folder_nothing_is_served(self):
        with FakeServer() as server:
            status, _, _ = wc.Client(server.base_url).raw("GET", "/assets/1.0.0/Android_ja/original_dl.manifest")
        self.assertEqual(status, 404)


if __name__ == "__main__":
    unittest.main()
