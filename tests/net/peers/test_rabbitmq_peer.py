"""The broker starter calls a broker started only when the broker's own
processes listen on its ports: a neighbour answering on one of them is not our
broker. A small server in a session of its own stands in for the broker."""
import os
import socket
import subprocess
import sys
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


if __name__ == "__main__":
    unittest.main()
