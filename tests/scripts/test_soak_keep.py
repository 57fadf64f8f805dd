"""scripts/soak keeps the program's folder after a failed run: as root, into
a folder of /tmp. The copy goes to a fresh folder of its own, whatever was
planted under the old fixed name, and links in the program's folder are
copied as links, never followed."""
import importlib.machinery
import importlib.util
import os
import shutil
import stat
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOAK = os.path.join(HERE, "..", "..", "scripts", "soak")


def load_soak():
    loader = importlib.machinery.SourceFileLoader("soak", SOAK)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("soak", loader))
    loader.exec_module(module)
    return module


class KeptFolder(unittest.TestCase):
    def setUp(self):
        self.soak = load_soak()
        self.dir = tempfile.TemporaryDirectory(prefix="vc-soak-keep-")
        self.home = os.path.join(self.dir.name, "home")
        self.victim = os.path.join(self.dir.name, "victim")
        os.makedirs(os.path.join(self.home, "documents"))
        os.makedirs(self.victim)
        with open(os.path.join(self.home, "documents", "log.txt"), "w") as f:
            f.write("log")
        with open(os.path.join(self.victim, "secret"), "w") as f:
            f.write("secret")
        os.symlink(self.victim, os.path.join(self.home, "documents", "out"))
        os.symlink(os.path.join(self.victim, "secret"), os.path.join(self.home, "leak"))
        os.mkfifo(os.path.join(self.home, "pipe"))
        # The name the script once used, planted as a link to elsewhere.
        self.planted = os.path.join(tempfile.gettempdir(), "vc-soak-%d" % os.getpid())
        os.symlink(self.victim, self.planted)
        self.kept = None

    def tearDown(self):
        os.unlink(self.planted)
        if self.kept:
            shutil.rmtree(os.path.dirname(self.kept), ignore_errors=True)
        self.dir.cleanup()

    def test_copies_into_a_fresh_private_folder_without_following_links(self):
        self.kept = self.soak.keep_folder(self.home)
        folder = os.path.dirname(self.kept)
        self.assertFalse(os.path.islink(folder))
        self.assertNotEqual(os.path.realpath(folder), os.path.realpath(self.victim))
        self.assertEqual(stat.S_IMODE(os.lstat(folder).st_mode), 0o700)
        self.assertEqual(sorted(os.listdir(self.victim)), ["secret"], "nothing written through the planted link")
        with open(os.path.join(self.kept, "documents", "log.txt")) as f:
            self.assertEqual(f.read(), "log")
        for link, target in (("documents/out", self.victim), ("leak", os.path.join(self.victim, "secret"))):
            self.assertTrue(os.path.islink(os.path.join(self.kept, link)), link)
            self.assertEqual(os.readlink(os.path.join(self.kept, link)), target)
        self.assertFalse(os.path.exists(os.path.join(self.kept, "pipe")), "a pipe is not read")


if __name__ == "__main__":
    unittest.main()
