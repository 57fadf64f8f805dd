"""The broker starter calls a broker started only when the broker's own
processes listen on its ports: a neighbour answering on one of them is not our
broker. A small server in a session of its own stands in for the broker. The
real broker starts for an unprivileged user and listens on loopback only."""
import json
import os
import shutil
import socket
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402
import rabbitmq_peer  # noqa: E402

# Listens on the ports named in its arguments after a pause, from a child of
# its own (the broker's listeners live in a child of the server script too),
# then runs until its standard input closes; "exit" leaves at once.
SERVER = r'''
import os, socket, sys, time
if sys.argv[1] == "exit":
    sys.exit(3)
time.sleep(float(sys.argv[1]))
if os.fork() == 0:
    held = []
    for port in sys.argv[2:]:
        s = socket.socket()
        s.bind(("127.0.0.1", int(port)))
        s.listen()
        held.append(s)
    sys.stdin.read()
    os._exit(0)
os.wait()
'''


def start_server(*args):
    return subprocess.Popen([sys.executable, "-c", SERVER, *map(str, args)],
                            stdin=subprocess.PIPE, start_new_session=True)


def stop_server(proc, kill=False):
    if kill:
        proc.kill()
    proc.stdin.close()
    proc.wait(10)


class ListenerTest(unittest.TestCase):
    def test_ports_are_ours_once_the_servers_child_listens_on_all_of_them(self):
        ports = [peerlib.free_port(), peerlib.free_port()]
        server = start_server(0.5, *ports)
        self.addCleanup(stop_server, server)
        owners = {p: server.pid for p in ports}
        self.assertEqual(rabbitmq_peer.listeners_state(owners), "waiting")
        self.assertEqual(rabbitmq_peer.wait_for_listeners(server, owners, 30), "ours")

    def test_a_port_another_process_listens_on_is_taken_whatever_its_address(self):
        # The neighbour listens before our server starts, on the port our
        # server would listen on next (on loopback, then on every address).
        for address in ("127.0.0.1", "0.0.0.0"):
            with self.subTest(address=address):
                ours, theirs = peerlib.free_port(), peerlib.free_port()
                neighbour = socket.socket()
                neighbour.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
                neighbour.bind((address, theirs))
                neighbour.listen()
                self.addCleanup(neighbour.close)
                server = start_server(0.2, ours)
                self.addCleanup(stop_server, server)
                state = rabbitmq_peer.wait_for_listeners(server, {ours: server.pid, theirs: server.pid}, 30)
                self.assertEqual(state, f"taken {theirs}")

    def test_a_server_that_ends_or_never_listens_is_not_started(self):
        port = peerlib.free_port()
        ended = start_server("exit")
        self.addCleanup(stop_server, ended)
        self.assertEqual(rabbitmq_peer.wait_for_listeners(ended, {port: ended.pid}, 30), "exited")
        silent = start_server(60)
        self.addCleanup(stop_server, silent, True)
        self.assertEqual(rabbitmq_peer.wait_for_listeners(silent, {port: silent.pid}, 0.5), "timed out")


def process_tree(pid):
    """A process and every process below it, also in sessions of their own."""
    found, todo = set(), [pid]
    while todo:
        p = todo.pop()
        if p in found:
            continue
        found.add(p)
        try:
            for task in os.listdir(f"/proc/{p}/task"):
                with open(f"/proc/{p}/task/{task}/children") as f:
                    todo += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return found


def comm(pid):
    with open(f"/proc/{pid}/comm") as f:
        return f.read().strip()


def listening_addresses(pids):
    """{(address, port)} of the TCP sockets the processes listen on."""
    inodes = set()
    for pid in pids:
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
                if target.startswith("socket:["):
                    inodes.add(target[len("socket:["):-1])
        except OSError:
            continue
    found = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as f:
            for row in f.read().splitlines()[1:]:
                cells = row.split()
                if cells[3] == "0A" and cells[9] in inodes:
                    address, port = cells[1].rsplit(":", 1)
                    # /proc gives the address in the kernel's byte order
                    address = socket.inet_ntop(
                        socket.AF_INET if len(address) == 8 else socket.AF_INET6,
                        b"".join(bytes.fromhex(address[i:i + 8])[::-1]
                                 for i in range(0, len(address), 8)))
                    found.add((address, int(port, 16)))
    return found


class BrokerTest(unittest.TestCase):
    def test_an_unprivileged_user_starts_a_broker_that_listens_on_loopback_only(self):
        # As root the starter runs as nobody here, which owns nothing of the
        # rabbitmq user's; every listener of its tree (epmd, the broker, and
        # a control command's) is on loopback, epmd's among them.
        user = peerlib.Unprivileged()
        self.addCleanup(user.close)
        # The starter as the user's own copy where the checkout is out of its
        # reach; the Python peers need no sanitizer preload.
        starter = rabbitmq_peer.__file__
        if not user.reaches([starter]):
            folder = os.path.join(user.home, "peers")
            shutil.copytree(os.path.dirname(os.path.abspath(starter)), folder)
            starter = os.path.join(folder, os.path.basename(starter))
        env = {k: v for k, v in user.env.items() if k != "LD_PRELOAD"}
        peer = subprocess.Popen(user.prefix + ["/usr/bin/python3", starter],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=env, text=True, start_new_session=True)
        self.addCleanup(peer.stderr.close)
        self.addCleanup(peer.stdout.close)
        self.addCleanup(peer.wait, 60)
        self.addCleanup(peer.stdin.close)
        ready = peer.stdout.readline()
        self.assertTrue(ready, peer.poll() is not None and peer.stderr.read())
        ports = json.loads(ready)
        tree = process_tree(peer.pid)
        self.assertEqual({os.stat(f"/proc/{pid}").st_uid for pid in tree}, {user.uid})
        listening = listening_addresses(tree)
        for address, port in listening:
            self.assertIn(address, ("127.0.0.1", "::1"), f"port {port}")
        self.assertIn(ports["ws_port"], {port for _, port in listening})
        epmd = [pid for pid in tree if comm(pid) == "epmd"]
        self.assertEqual(len(epmd), 1, tree)
        self.assertTrue(listening_addresses(epmd))
        # A control command runs as the broker does and finds it.
        peer.stdin.write("consumers\n")
        peer.stdin.flush()
        self.assertEqual(peer.stdout.readline().split()[:1], ["consumers"])


if __name__ == "__main__":
    unittest.main()
