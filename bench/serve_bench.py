#!/usr/bin/env python3
"""serve_bench.py BIN [--quick]: lyrobe serve's figures, under Wine against the stand-in, on
127.0.0.1 only (make bench runs it from scripts/run-bench.sh and run-bench64.sh, inside a Wine
session):

- GET /api/status over one kept-alive connection, against `lyrobe status --json` started as a
  process each time: the median of each and their ratio;
- the time from a change in the player to its status event on /api/events: from sending POST
  /api/next (the player takes the command within that request) to the event.
"""
import http.client
import json
import os
import socket
import statistics
import subprocess
import sys
import threading
import time

BIN = sys.argv[1]
QUICK = "--quick" in sys.argv
LYROBE = os.path.join(BIN, "lyrobe.exe")
NULL = subprocess.DEVNULL


def wine(*args):
    return subprocess.call(["wine"] + list(args), stdin=NULL, stdout=NULL, stderr=NULL)


def answer(sock):
    r = http.client.HTTPResponse(sock)
    r.begin()
    return r.status, r.read()


def main():
    out = os.path.join(BIN, "..", "serve_bench")
    os.makedirs(out, exist_ok=True)
    standin = subprocess.Popen(["wine", os.path.join(BIN, "lyrobe-standin.exe")], stdin=NULL,
                               stdout=NULL, stderr=NULL)
    wine(LYROBE, "wait")
    for name in ("Z:\\bench\\one.mp3", "Z:\\bench\\two.mp3"):
        wine(LYROBE, "add", name)
    printed = os.path.join(out, "serve.out")
    with open(printed, "wb") as fo:
        server = subprocess.Popen(["wine", LYROBE, "serve", "--port", "0"], stdin=NULL, stdout=fo,
                                  stderr=NULL)
    port = 0
    for _ in range(400):
        text = open(printed, "rb").read().decode("utf-8", "replace")
        if "Ctrl-C" in text:
            port = int(text.split("http://127.0.0.1:")[1].split("/")[0])
            break
        time.sleep(0.05)
    if not port:
        print("serve bench: lyrobe serve did not start")
        return 1
    request = ("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode()

    # One kept-alive connection, one request at a time.
    n = 100 if QUICK else 500
    times = []
    with socket.create_connection(("127.0.0.1", port)) as s:
        for _ in range(20):  # warm up: the handle opened, the caches filled
            s.sendall(request)
            answer(s)
        for _ in range(n):
            t0 = time.perf_counter()
            s.sendall(request)
            status, _ = answer(s)
            times.append(time.perf_counter() - t0)
            assert status == 200
    http_ms = statistics.median(times) * 1000

    # lyrobe status --json, a process each time.
    m = 10 if QUICK else 30
    runs = []
    for _ in range(m):
        t0 = time.perf_counter()
        wine(LYROBE, "status", "--json")
        runs.append(time.perf_counter() - t0)
    process_ms = statistics.median(runs) * 1000

    # A change in the player, and its event.
    events = []
    lock = threading.Lock()
    stream = socket.create_connection(("127.0.0.1", port))
    stream.sendall(("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode())

    def read():
        data = b""
        while True:
            try:
                chunk = stream.recv(65536)
            except OSError:
                return
            if not chunk:
                return
            data += chunk
            while b"\n\n" in data:
                block, data = data.split(b"\n\n", 1)
                for line in block.split(b"\n"):
                    if line.startswith(b"data: {\"state\""):
                        with lock:
                            events.append((time.perf_counter(), json.loads(line[6:])))

    threading.Thread(target=read, daemon=True).start()
    time.sleep(1.0)
    k = 10 if QUICK else 30
    delays = []
    with socket.create_connection(("127.0.0.1", port)) as s:
        for i in range(k):
            action = "next" if i % 2 == 0 else "previous"
            want = 2 if action == "next" else 1
            body = b"{}"
            with lock:
                events.clear()
            t0 = time.perf_counter()  # the change is made within this request's round trip
            s.sendall(("POST /api/%s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nContent-Type: application/json\r\n"
                       "Content-Length: %d\r\n\r\n" % (action, port, len(body))).encode() + body)
            answer(s)
            seen = None
            while time.perf_counter() - t0 < 5 and seen is None:
                with lock:
                    for t, e in events:
                        if t >= t0 and e.get("list_position") == want:
                            seen = t
                time.sleep(0.002)
            if seen is not None:
                delays.append(seen - t0)
            time.sleep(0.3)
    stream.close()
    server.terminate()
    standin.terminate()
    print("# lyrobe serve: GET /api/status kept alive against lyrobe status --json as a process")
    print("serve GET /api/status, one kept-alive connection: median %.2f ms (%d requests)" % (http_ms, n))
    print("lyrobe status --json, a process each time: median %.1f ms (%d runs)" % (process_ms, m))
    print("ratio (a process / a request): %.0f" % (process_ms / http_ms))
    if delays:
        print("serve change to event (POST /api/next sent -> its status event; the server reads "
              "the status every 200 ms): median %.0f ms, max %.0f ms (%d of %d changes)"
              % (statistics.median(delays) * 1000, max(delays) * 1000, len(delays), k))
    else:
        print("serve change to event: no event came")
    return 0


if __name__ == "__main__":
    sys.exit(main())
