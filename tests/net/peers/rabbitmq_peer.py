#!/usr/bin/python3
"""A private RabbitMQ broker with Web-STOMP for the network tests.

Starts the broker as the user who starts it (as root: the rabbitmq user) in
a temporary folder of that user's, with every listener (Web-STOMP ws and
wss, STOMP, AMQP, Erlang distribution and its own epmd) on free loopback
ports, and rabbitmqctl's on loopback too; neither starts an epmd of its own
nor uses another one. Prints one
JSON ready line and runs until its standard input closes (the test ended or
died); then stops the broker and epmd and removes the folder. "--idle-cut
SECONDS" sets how long Web-STOMP keeps a client that sends nothing (60 s, as
the broker's own default)."""
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

SERVER = "/usr/lib/rabbitmq/bin/rabbitmq-server"
CTL = "/usr/lib/rabbitmq/bin/rabbitmqctl"
START_TIMEOUT = 90


def broker_user():
    """Popen's arguments that start the broker's processes as their user:
    root hands them to the rabbitmq user (and its folder with them), anyone
    else runs them as themselves, in their own folder."""
    if os.geteuid() != 0:
        return {}
    user = pwd.getpwnam("rabbitmq")
    return dict(user=user.pw_uid, group=user.pw_gid, extra_groups=[])


def chown_tree(path, uid, gid):
    os.chown(path, uid, gid)
    for root, dirs, files in os.walk(path):
        for n in dirs + files:
            os.chown(os.path.join(root, n), uid, gid)


def listening_sockets(port):
    """The inodes of every TCP socket listening on the port (any address,
    IPv4 or IPv6): any of them keeps another process from binding it."""
    inodes = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                rows = f.read().splitlines()[1:]
        except OSError:
            continue
        for row in rows:
            cells = row.split()
            # local address "HEXADDR:HEXPORT", state 0A is LISTEN
            if (len(cells) > 9 and cells[3] == "0A"
                    and int(cells[1].rsplit(":", 1)[1], 16) == port):
                inodes.add(cells[9])
    return inodes


def session_sockets(session):
    """The inodes of the sockets that the processes of a session hold."""
    inodes = set()
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
            # after "(comm)": state, ppid, process group, session
            if int(stat[stat.rindex(")") + 2:].split()[3]) != session:
                continue
            for fd in os.listdir(f"/proc/{pid}/fd"):
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
                if target.startswith("socket:["):
                    inodes.add(target[len("socket:["):-1])
        except (OSError, ValueError, IndexError):
            continue  # gone meanwhile
    return inodes


def listeners_state(owners):
    """Whose listeners the ports are, for {port: session leader}: "ours" when
    every port has a listener and each is its session's, "taken PORT" when a
    port is held by anyone else (the owner can never bind it then), else
    "waiting"."""
    held = {}
    waiting = False
    for port, session in owners.items():
        inodes = listening_sockets(port)
        if not inodes:
            waiting = True
            continue
        if session not in held:
            held[session] = session_sockets(session)
        if not inodes <= held[session]:
            return f"taken {port}"
    return "waiting" if waiting else "ours"


def wait_for_listeners(proc, owners, timeout):
    """Waits until the ports listen for their owners (`listeners_state`):
    "ours", or why not ("taken PORT", "exited", "timed out"). Another
    process answering on a port is not our server: a neighbour's broker that
    took the port between our pick and our bind, whose end would later leave
    the port dead under our clients."""
    deadline = time.monotonic() + timeout
    while True:
        state = listeners_state(owners)
        if state != "waiting":
            return state
        if proc.poll() is not None:
            return "exited"
        if time.monotonic() > deadline:
            return "timed out"
        time.sleep(0.1)


def stop_group(proc, grace):
    if proc is None or proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


def idle_cut_seconds():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--idle-cut" and args[1].isdigit() and int(args[1]) > 0:
        return int(args[1])
    if args:
        sys.exit("usage: rabbitmq_peer.py [--idle-cut SECONDS]")
    return 60


def main():
    idle_cut = idle_cut_seconds()
    owner = broker_user()
    base = tempfile.mkdtemp(prefix="vc-rabbit-")
    epmd = broker = None
    try:
        certs = os.path.join(base, "certs")
        os.mkdir(certs)
        ca = peerlib.make_ca(certs)
        crt, key = peerlib.make_server_cert(certs, "server", ca, ["localhost"])
        for d in ("mnesia", "log", "home"):
            os.mkdir(os.path.join(base, d))

        ports = {n: peerlib.free_port() for n in
                 ("ws", "wss", "stomp", "amqp", "dist", "epmd")}
        conf = os.path.join(base, "rabbitmq.conf")
        with open(conf, "w") as f:
            f.write(f"""listeners.tcp.default = 127.0.0.1:{ports['amqp']}
loopback_users.guest = true
stomp.listeners.tcp.1 = 127.0.0.1:{ports['stomp']}
stomp.default_user = guest
stomp.default_pass = guest
web_stomp.tcp.ip = 127.0.0.1
web_stomp.tcp.port = {ports['ws']}
web_stomp.ssl.ip = 127.0.0.1
web_stomp.ssl.port = {ports['wss']}
web_stomp.ssl.certfile = {crt}
web_stomp.ssl.keyfile = {key}
web_stomp.ssl.cacertfile = {ca[0]}
web_stomp.ws_frame = text
web_stomp.ws_opts.idle_timeout = {idle_cut * 1000}
log.console = false
log.file.level = warning
""")
        plugins = os.path.join(base, "enabled_plugins")
        with open(plugins, "w") as f:
            f.write("[rabbitmq_web_stomp].\n")
        if owner:
            chown_tree(base, owner["user"], owner["group"])

        node = f"vctest{os.getpid()}@localhost"
        env = {
            "PATH": "/usr/sbin:/usr/bin:/sbin:/bin",
            "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
            # own cookie (in our HOME) and own epmd: nothing shared with
            # another broker on this machine
            "HOME": os.path.join(base, "home"),
            "ERL_EPMD_PORT": str(ports["epmd"]),
            "ERL_EPMD_ADDRESS": "127.0.0.1",
            "RABBITMQ_NODENAME": node,
            "RABBITMQ_NODE_IP_ADDRESS": "127.0.0.1",
            "RABBITMQ_NODE_PORT": str(ports["amqp"]),
            "RABBITMQ_DIST_PORT": str(ports["dist"]),
            "RABBITMQ_MNESIA_BASE": os.path.join(base, "mnesia"),
            "RABBITMQ_LOG_BASE": os.path.join(base, "log"),
            "RABBITMQ_CONFIG_FILE": conf,
            "RABBITMQ_ADVANCED_CONFIG_FILE": os.path.join(base, "advanced.config"),
            "RABBITMQ_CONF_ENV_FILE": os.path.join(base, "rabbitmq-env.conf"),
            "RABBITMQ_ENABLED_PLUGINS_FILE": plugins,
            "RABBITMQ_PID_FILE": os.path.join(base, "rabbit.pid"),
            # The broker's Erlang distribution listener, and the one each
            # rabbitmqctl run opens for as long as it runs, on loopback
            # only (the tool's own default is every interface). Neither
            # starts an epmd (one started by erl listens on every interface
            # unless told otherwise and outlives the broker): ours runs
            # before either starts.
            "RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS":
                "-kernel inet_dist_use_interface {127,0,0,1} -start_epmd false",
            "RABBITMQ_CTL_ERL_ARGS":
                "-kernel inet_dist_use_interface {127,0,0,1} -start_epmd false",
        }
        as_owner = dict(env=env, start_new_session=True, cwd=base,
                        stdin=subprocess.DEVNULL, **owner)
        log = open(os.path.join(base, "log", "console.txt"), "wb")
        # Our own epmd in the foreground, so we know its pid and stop it,
        # listening before the broker looks for it.
        epmd = subprocess.Popen(["epmd", "-port", str(ports["epmd"]),
                                 "-address", "127.0.0.1"],
                                stdout=log, stderr=log, **as_owner)
        state = wait_for_listeners(epmd, {ports["epmd"]: epmd.pid}, START_TIMEOUT)
        if state != "ours":
            sys.stderr.write(f"rabbitmq_peer: epmd did not start ({state})\n")
            return 1

        def start():
            proc = subprocess.Popen([SERVER], stdout=log, stderr=log, **as_owner)
            # Started when the broker's own processes listen on its ports
            # and our epmd on its port (both lead a session of their own).
            owners = {ports[n]: proc.pid for n in ("amqp", "ws", "wss", "stomp")}
            owners[ports["epmd"]] = epmd.pid
            state = wait_for_listeners(proc, owners, START_TIMEOUT)
            if state == "ours" and epmd.poll() is None:
                return proc, True
            log.flush()
            sys.stderr.write(f"rabbitmq_peer: broker did not start ({state})\n")
            with open(os.path.join(base, "log", "console.txt"), "rb") as f:
                sys.stderr.write(f.read()[-4000:].decode(errors="replace"))
            return proc, False

        def consumers():
            # The broker's own view of the subscriptions: STOMP names each
            # consumer "T_" and the subscription id.
            done = subprocess.run(
                [CTL, "list_consumers", "-q", "--no-table-headers",
                 "consumer_tag"],
                env=env, cwd=base, stdin=subprocess.DEVNULL, **owner,
                capture_output=True, timeout=120)
            if done.returncode != 0:
                return "failed"
            tags = sorted(t.strip() for t in done.stdout.decode().split()
                          if t.strip())
            return "consumers " + " ".join(tags)

        def destinations():
            # Subscriptions per topic destination: STOMP binds a queue of its
            # own to amq.topic for each subscription to "/topic/<key>".
            done = subprocess.run(
                [CTL, "list_bindings", "-q", "--no-table-headers",
                 "source_name", "routing_key"],
                env=env, cwd=base, stdin=subprocess.DEVNULL, **owner,
                capture_output=True, timeout=120)
            if done.returncode != 0:
                return "failed"
            counts = {}
            for row in done.stdout.decode().splitlines():
                cells = row.split("\t")
                if len(cells) == 2 and cells[0] == "amq.topic":
                    key = "/topic/" + cells[1]
                    counts[key] = counts.get(key, 0) + 1
            return "destinations " + " ".join(
                "%s=%d" % item for item in sorted(counts.items()))

        broker, started = start()
        if not started:
            return 1

        peerlib.announce({"ws_port": ports["ws"], "wss_port": ports["wss"],
                          "stomp_port": ports["stomp"], "ca_file": ca[0]})
        # Commands, one a line, until standard input closes. "restart" stops
        # the broker (every connection drops) and starts it again on the same
        # ports, then answers "restarted" (or "failed"). "consumers" answers
        # "consumers" and the broker's consumer tags, sorted, on one line.
        # "destinations" answers "destinations" and "<topic>=<subscriptions>"
        # for every topic destination with a subscription, sorted.
        while True:
            line = sys.stdin.readline()
            if not line:
                break
            if line.strip() == "restart":
                stop_group(broker, 20)
                broker, started = start()
                sys.stdout.write("restarted\n" if started else "failed\n")
                sys.stdout.flush()
            elif line.strip() == "consumers":
                sys.stdout.write(consumers() + "\n")
                sys.stdout.flush()
            elif line.strip() == "destinations":
                sys.stdout.write(destinations() + "\n")
                sys.stdout.flush()
        return 0
    finally:
        # The broker's data dies with the folder: a short grace, then kill.
        stop_group(broker, 3)
        stop_group(epmd, 5)
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, lambda *_: sys.exit(1))
    # A port taken by someone else between our pick and the broker's bind
    # fails the boot, or leaves another process listening there: try again
    # with fresh ports and a fresh folder.
    for attempt in range(3):
        code = main()
        if code == 0 or attempt == 2:
            sys.exit(code)
