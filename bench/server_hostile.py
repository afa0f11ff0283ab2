#!/usr/bin/env python3
"""Hostile load on mirelo-backend, loopback only, bounded in count and time.

  bench/server_hostile.py BUILD/apps/mirelo-backend/mirelo-backend [--seconds 20] [--crash-rounds 5] [--crowd-only]

Phase 1 holds 2,000 idle connections, 200 slowloris clients and 64 keep-alive clients polling
GetTime every 0.8 s, sends the hostile requests below over and over, and meanwhile times a GetTime
from a fresh client every 100 ms and samples the server's resident memory. Phase 2 sends SIGTERM
while the slow clients trickle and times the exit. Phase 3 kills the server with SIGKILL in the
middle of 64-thread writes and checks that no answered write is lost and the database is sound.
"""
import argparse
import gzip
import json
import multiprocessing
import os
import random
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

HOST = "127.0.0.1"


def free_port():
    with socket.socket() as s:
        s.bind((HOST, 0))
        return s.getsockname()[1]


def start_server(binary, db, port):
    proc = subprocess.Popen([binary, "--port", str(port), "--db", db], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT)
    proc.stdout.readline()  # "mirelo-backend listening on ..."
    return proc


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def call(port, name, body, ticket=None, timeout=5):
    req = urllib.request.Request(f"http://{HOST}:{port}/Client/{name}", data=json.dumps(body).encode(),
                                 headers={"Content-Type": "application/json"}, method="POST")
    if ticket:
        req.add_header("X-Authorization", ticket)
    try:
        with urllib.request.urlopen(req, timeout=timeout) as res:
            return res.status, json.loads(res.read())
    except urllib.error.HTTPError as e:
        return e.code, json.loads(e.read() or b"{}")


def login(port, custom_id):
    status, answer = call(port, "LoginWithCustomID", {"CustomId": custom_id, "CreateAccount": True})
    assert status == 200, answer
    return answer["data"]["SessionTicket"]


def raw_exchange(port, head, body_chunks=(), timeout=10):
    """Sends a request in pieces; returns the answer's status line, or what ended the connection."""
    s = socket.create_connection((HOST, port), timeout=timeout)
    try:
        try:
            s.sendall(head)
            for chunk in body_chunks:
                s.sendall(chunk)
        except OSError:
            pass  # the server answered and closed before all was sent; its answer may still be there
        data = s.recv(4096)
        return data.split(b"\r\n", 1)[0].decode(errors="replace") if data else "closed"
    except OSError as e:
        return f"connection ended ({e.__class__.__name__})"
    finally:
        s.close()


def hostile_cases(port, ticket):
    bomb = gzip.compress(b"\0" * (1000 * 1024 * 1024), compresslevel=9)  # about 1 MiB, 1000 MiB inflated
    line = b"X-Pad: " + b"p" * 8192 + b"\r\n"
    return {
        "8 KB header lines, up to 400 MiB": lambda: raw_exchange(
            port, b"GET /Client/GetTime HTTP/1.1\r\nHost: h\r\n", (line for _ in range(400 * 128))),
        "100,000 short headers": lambda: raw_exchange(
            port, b"GET /Client/GetTime HTTP/1.1\r\nHost: h\r\n" + b"a:b\r\n" * 100_000 + b"\r\n"),
        "gzip body of %d KiB inflating to 1000 MiB" % (len(bomb) // 1024): lambda: raw_exchange(
            port, b"POST /Client/UpdateUserData HTTP/1.1\r\nHost: h\r\nContent-Encoding: gzip\r\nX-Authorization: " +
            ticket.encode() + b"\r\nContent-Length: %d\r\n\r\n" % len(bomb), (bomb,)),
        "body announced as 9,000,000,000 bytes": lambda: raw_exchange(
            port, b"POST /Client/GetTime HTTP/1.1\r\nHost: h\r\nContent-Length: 9000000000\r\n\r\n"),
        "two different Content-Length": lambda: raw_exchange(
            port, b"POST /Client/GetTime HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}"),
        "Content-Length with chunked": lambda: raw_exchange(
            port, b"POST /Client/GetTime HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n"
            b"Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"),
        "NUL in a header value": lambda: raw_exchange(port, b"GET /collect HTTP/1.1\r\nHost: h\r\nX-A: a\0b\r\n\r\n"),
        "HTTP/1.1 without Host": lambda: raw_exchange(port, b"GET /collect HTTP/1.1\r\n\r\n"),
        "1 MiB lobby PUT": lambda: raw_exchange(
            port, b"PUT /lobby/v5/authenticateWeb HTTP/1.1\r\nHost: h\r\nContent-Length: 1048576\r\n\r\n",
            (b"x" * 1048576,)),
    }


class Crowd:
    """Idle sockets and slowloris clients, kept at their number: one the server closes is opened again."""

    def __init__(self, port, idle, slow):
        self.port, self.idle_target, self.slow_target = port, idle, slow
        self.idle, self.slow = [], []
        self.reopened = 0
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def open(self):
        s = socket.socket()
        s.setblocking(False)
        try:
            s.connect((HOST, self.port))
        except BlockingIOError:
            pass
        return s

    def alive(self, s):
        try:
            return s.recv(1, socket.MSG_PEEK) != b""
        except BlockingIOError:
            return True
        except OSError:
            return False

    def run(self):
        while not self.stop.is_set():
            for group, target in ((self.idle, self.idle_target), (self.slow, self.slow_target)):
                kept = []
                for s in group:
                    if self.alive(s):
                        kept.append(s)
                    else:
                        s.close()
                        self.reopened += 1
                group[:] = kept
                while len(group) < target:
                    group.append(self.open())
            for s in self.slow:
                try:
                    s.send(b"GET /Client/GetTime HTTP/1.1\r\nHost: h\r\nX-S: " if random.random() < 0.05 else b"s")
                except OSError:
                    pass
            self.stop.wait(0.5)
        for s in self.idle + self.slow:
            s.close()


def pollers(port, tickets, stop, failures):
    def poll(ticket):
        while not stop.is_set():
            try:
                status, _ = call(port, "GetTime", {}, ticket)
                if status != 200:
                    failures.append(status)
            except OSError as e:
                failures.append(str(e))
            stop.wait(0.8)
    threads = [threading.Thread(target=poll, args=(t,), daemon=True) for t in tickets]
    for t in threads:
        t.start()
    return threads


def probe_loop(port, ticket, seconds, results):
    latencies, failures = [], []
    end = time.time() + seconds
    while time.time() < end:
        t0 = time.perf_counter()
        try:
            status, _ = call(port, "GetTime", {}, ticket, timeout=10)
        except OSError as e:
            status = str(e)
        latencies.append((time.perf_counter() - t0) * 1000)
        if status != 200:
            failures.append(status)
        time.sleep(0.1)
    results.put((latencies, failures))


def phase_load(binary, workdir, seconds, hostile_input=True):
    port = free_port()
    server = start_server(binary, os.path.join(workdir, "load.sqlite"), port)
    try:
        base_rss = rss_mb(server.pid)
        tickets = [login(port, f"poller-{i}") for i in range(64)]
        probe_ticket = login(port, "probe")
        crowd = Crowd(port, 2000, 200)
        crowd.thread.start()
        stop, failures = threading.Event(), []
        poll_threads = pollers(port, tickets, stop, failures)
        cases = hostile_cases(port, probe_ticket) if hostile_input else {}
        answers = {name: set() for name in cases}
        peak = [base_rss]

        def hostile():
            while not stop.is_set():
                for name, send in cases.items():
                    answers[name].add(send())
                    peak[0] = max(peak[0], rss_mb(server.pid))
        hostile_thread = threading.Thread(target=hostile, daemon=True)
        time.sleep(2)  # let the crowd build up
        if cases:
            hostile_thread.start()
        # The probe runs in a process of its own, so this one's threads do not delay it.
        results = multiprocessing.get_context("spawn").Queue()
        probe = multiprocessing.get_context("spawn").Process(target=probe_loop,
                                                            args=(port, probe_ticket, seconds, results))
        probe.start()
        end = time.time() + seconds
        while time.time() < end:
            peak[0] = max(peak[0], rss_mb(server.pid))
            time.sleep(0.1)
        latencies, probe_failures = results.get(timeout=60)
        failures.extend(probe_failures)
        probe.join()
        stop.set()
        if cases:
            hostile_thread.join(timeout=60)
        crowd.stop.set()
        crowd.thread.join()
        for t in poll_threads:
            t.join()
        latencies.sort()
        print(f"load: {seconds} s with {crowd.idle_target} idle, {crowd.slow_target} slowloris "
              f"({crowd.reopened} reopened after the server closed them), 64 pollers")
        print(f"  GetTime from another client: {len(latencies)} calls, p50 {latencies[len(latencies) // 2]:.1f} ms, "
              f"p99 {latencies[int(len(latencies) * 0.99)]:.1f} ms, max {latencies[-1]:.1f} ms")
        print(f"  server memory: {base_rss:.1f} MB at start, peak {peak[0]:.1f} MB")
        print(f"  failed polls and probes: {len(failures)}")
        for name, seen in answers.items():
            print(f"  {name}: {', '.join(sorted(seen))}")
    finally:
        server.kill()
        server.wait()


def phase_sigterm(binary, workdir):
    port = free_port()
    server = start_server(binary, os.path.join(workdir, "term.sqlite"), port)
    crowd = Crowd(port, 200, 200)
    crowd.thread.start()
    time.sleep(1.5)
    t0 = time.perf_counter()
    server.send_signal(signal.SIGTERM)
    try:
        code = server.wait(timeout=30)
        print(f"sigterm: exit {code} after {(time.perf_counter() - t0) * 1000:.0f} ms with 400 slow clients")
    except subprocess.TimeoutExpired:
        print("sigterm: still running after 30 s")
        server.kill()
        server.wait()
    crowd.stop.set()
    crowd.thread.join()


def phase_crash(binary, workdir, rounds):
    db = os.path.join(workdir, "crash.sqlite")
    confirmed = {}
    total = 0
    for r in range(rounds):
        port = free_port()
        server = start_server(binary, db, port)
        tickets = [login(port, f"writer-{i}") for i in range(64)]
        stop = threading.Event()
        lock = threading.Lock()

        def write(i):
            nonlocal total
            n = confirmed.get(i, 0)
            while not stop.is_set():
                n += 1
                try:
                    status, _ = call(port, "UpdateUserData", {"Data": {"n": str(n)}}, tickets[i], timeout=5)
                except OSError:
                    return
                if status == 200:
                    with lock:
                        confirmed[i] = n
                        total += 1
        threads = [threading.Thread(target=write, args=(i,), daemon=True) for i in range(64)]
        for t in threads:
            t.start()
        time.sleep(random.uniform(1.0, 2.5))
        server.send_signal(signal.SIGKILL)
        server.wait()
        stop.set()
        for t in threads:
            t.join()
        check = sqlite3.connect(db)
        integrity = check.execute("PRAGMA integrity_check").fetchone()[0]
        check.close()
        port = free_port()
        server = start_server(binary, db, port)
        lost = 0
        for i in range(64):
            ticket = login(port, f"writer-{i}")
            _, answer = call(port, "GetUserData", {"Keys": ["n"]}, ticket)
            stored = int(answer["data"]["Data"].get("n", {}).get("Value", "0"))
            if stored < confirmed.get(i, 0):
                lost += 1
            confirmed[i] = max(confirmed.get(i, 0), stored)
        server.kill()
        server.wait()
        print(f"crash round {r + 1}: integrity_check {integrity}, players with a lost write: {lost}")
    print(f"crash: {total} confirmed writes across {rounds} kill -9")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--crash-rounds", type=int, default=5)
    parser.add_argument("--crowd-only", action="store_true",
                        help="only the crowd and the probe: for servers that hostile input would swamp")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="mirelo-hostile-") as workdir:
        phase_load(args.binary, workdir, args.seconds, hostile_input=not args.crowd_only)
        if args.crowd_only:
            return 0
        phase_sigterm(args.binary, workdir)
        phase_crash(args.binary, workdir, args.crash_rounds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
