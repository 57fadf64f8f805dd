"""Shared pieces of the loopback test peers: free ports, a test CA made with
openssl, and the "ready line / run until stdin closes" protocol that the C++
tests use to start and stop a peer (a crashed test closes our stdin too)."""
import json
import os
import random
import socket
import subprocess
import sys


def free_port():
    # Below the kernel's ephemeral range (32768 and up), so the outgoing
    # connections of tests running beside us cannot take the port between
    # this check and the server's own bind.
    for _ in range(200):
        port = random.randrange(20000, 32000)
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
            try:
                s.bind(("127.0.0.1", port))
            except OSError:
                continue
            return port
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_ca(folder, name="ca"):
    """A self-signed test CA: returns (cert path, key path)."""
    key = os.path.join(folder, name + ".key")
    crt = os.path.join(folder, name + ".crt")
    _openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256",
             "-days", "2", "-subj", "/CN=VC Test CA " + name,
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign",
             "-keyout", key, "-out", crt, cwd=folder)
    return crt, key


def make_server_cert(folder, name, ca, hosts, days=2):
    """A server certificate signed by ca for the given DNS names (and
    127.0.0.1 as an IP name), valid for `days` from now (a negative count
    makes one that has expired): returns (cert path, key path)."""
    ca_crt, ca_key = ca
    key = os.path.join(folder, name + ".key")
    csr = os.path.join(folder, name + ".csr")
    crt = os.path.join(folder, name + ".crt")
    ext = os.path.join(folder, name + ".ext")
    san = ",".join(["DNS:" + h for h in hosts] + ["IP:127.0.0.1"])
    with open(ext, "w") as f:
        f.write("basicConstraints=CA:FALSE\n"
                "keyUsage=critical,digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\n"
                "subjectAltName=" + san + "\n")
    _openssl("req", "-new", "-newkey", "rsa:2048", "-nodes",
             "-subj", "/CN=" + hosts[0], "-keyout", key, "-out", csr, cwd=folder)
    _openssl("x509", "-req", "-in", csr, "-CA", ca_crt, "-CAkey", ca_key,
             "-CAcreateserial", "-days", str(days), "-sha256", "-extfile", ext,
             "-out", crt, cwd=folder)
    return crt, key


def announce(info):
    """Prints the one ready line the test waits for."""
    sys.stdout.write(json.dumps(info) + "\n")
    sys.stdout.flush()


def wait_for_stdin_close():
    try:
        while sys.stdin.buffer.read(4096):
            pass
    except (OSError, ValueError):
        pass


# The user the tests run a command as to see it work without root: nobody.
UNPRIVILEGED_UID = 65534


class Unprivileged:
    """Runs commands as an unprivileged user with a home folder of its own
    (fresh, removed at close) and no XDG folders set: as root, nobody
    (setpriv, no supplementary groups); else the current user, who is
    unprivileged already. `prefix` goes before the command, `env` is its
    environment."""

    def __init__(self, env=None):
        import shutil
        import tempfile
        self._rmtree = shutil.rmtree
        self.home = tempfile.mkdtemp(prefix="vc-user-")
        self.root = os.geteuid() == 0
        self.uid = UNPRIVILEGED_UID if self.root else os.geteuid()
        self.prefix = []
        if self.root:
            os.chown(self.home, self.uid, self.uid)
            self.prefix = ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.uid,
                           "--clear-groups", "--"]
        self.env = {k: v for k, v in (env or os.environ).items() if not k.startswith("XDG_")}
        self.env.update({"HOME": self.home, "USER": "nobody" if self.root else self.env.get("USER", ""),
                         "TMPDIR": self.home})

    def reaches(self, paths):
        """Whether the user can read (and, for a folder, enter) every path:
        a checkout in root's private temporary folder is out of its reach."""
        quiet = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}  # the preload may be out of reach too
        return all(subprocess.run(self.prefix + ["test", "-r", path, "-a", "(", "!", "-d", path, "-o", "-x", path, ")"],
                                  stdin=subprocess.DEVNULL, env=quiet).returncode == 0 for path in paths)

    def close(self):
        self._rmtree(self.home, ignore_errors=True)
