"""serve_http's harness: the checks' report, the processes (Wine programs, the stand-in,
the server) and HTTP byte for byte. Imported by ../serve_http.py and its topic modules."""
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import threading
import time

BIN, OUT = sys.argv[1], sys.argv[2]
LYROBE = os.path.join(BIN, "lyrobe.exe")
STANDIN = os.path.join(BIN, "lyrobe-standin.exe")
WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "serve", "web")
TIMEOUT_MS = 1500  # the server's --timeout: the player's time to answer each message
failures = 0

V = "WM_USER 0 0 sent"  # the version question of each discovery
STATUS_MESSAGES = ["WM_USER 0 104 sent", "WM_USER 0 105 sent", "WM_USER 1 105 sent",
                   "WM_USER 1 126 sent", "WM_USER 0 126 sent", "WM_USER 2 126 sent",
                   "WM_USER 0 125 sent", "WM_USER 0 124 sent", "WM_USER 11 127 sent",
                   "WM_USER 12 127 sent"]
STATUS_KEYS = ["state", "position_ms", "length_ms", "bit_rate_kbps", "sample_rate_khz", "stereo",
               "list_position", "list_length", "eq_on", "eq_autoload", "caption", "artist", "title",
               "window_state", "x", "y", "on_top"]
COMMON_HEADERS = {"cache-control": "no-store", "x-content-type-options": "nosniff",
                  "referrer-policy": "no-referrer",
                  "content-security-policy": "frame-ancestors 'none'"}


def report(name, ok, *details):
    global failures
    if ok:
        print("PASS " + name, flush=True)
        return True
    failures += 1
    print("FAIL " + name, flush=True)
    for d in details:
        for line in str(d).splitlines() or [""]:
            print("  " + line, flush=True)
    return False


def winpath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# ---- Processes --------------------------------------------------------------------------------

def wine(*args, timeout=60, name="run"):
    """A Wine program run to its end: (status, stdout, stderr), through files, never pipes."""
    o, e = os.path.join(OUT, name + ".out"), os.path.join(OUT, name + ".err")
    with open(o, "wb") as fo, open(e, "wb") as fe:
        rc = subprocess.call(["wine"] + list(args), stdin=subprocess.DEVNULL, stdout=fo,
                             stderr=fe, timeout=timeout)
    read = lambda p: open(p, "rb").read().decode("utf-8", "replace").replace("\r", "")
    return rc, read(o), read(e)


class Standin:
    """The stand-in of the moment with a journal of its own."""

    def __init__(self, name, *options, hangs=False):
        """hangs: the stand-in hangs on a question a running server asks as soon as it sees the
        window, which may come before lyrobe wait's: then wait finds it hung (exit 4)."""
        self.journal = os.path.join(OUT, name + ".journal")
        self.log = open(os.path.join(OUT, name + ".standin.out"), "wb")
        self.proc = subprocess.Popen(["wine", STANDIN, "--journal", winpath(self.journal)] +
                                     list(options), stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        rc, _, _ = wine(LYROBE, "wait", name="wait")
        if hangs:
            report(name + ": the stand-in is up (lyrobe wait: found, or found hung by the server's question)",
                   rc in (0, 4), "exit %d" % rc)
        else:
            report(name + ": the stand-in is up (lyrobe wait)", rc == 0, "exit %d" % rc)
        self.mark = 0

    def lines(self):
        try:
            with open(self.journal, "rb") as f:
                raw = f.read().decode("latin-1").replace("\r", "").splitlines()
        except FileNotFoundError:
            return []
        return [re.sub(r"^WM_SETTEXT 0 -?[0-9]+ ", "WM_SETTEXT 0 PTR ", l.split(" ", 1)[1])
                for l in raw if " " in l]

    def mark_now(self):
        self.mark = len(self.lines())

    def since(self, want=0, wait=3.0):
        """The journal's lines since the mark, once at least `want` have come."""
        end = time.time() + wait
        while True:
            got = self.lines()[self.mark:]
            if len(got) >= want or time.time() > end:
                return got
            time.sleep(0.05)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.log.close()


class Server:
    """lyrobe serve under Wine: its printed lines, its port."""

    def __init__(self, name, *args, timeout_ms=TIMEOUT_MS):
        self.out = os.path.join(OUT, name + ".serve.out")
        self.err = os.path.join(OUT, name + ".serve.err")
        self.fo, self.fe = open(self.out, "wb"), open(self.err, "wb")
        self.proc = subprocess.Popen(["wine", LYROBE, "--timeout", str(timeout_ms), "serve",
                                      "--port", "0"] + list(args), stdin=subprocess.DEVNULL,
                                     stdout=self.fo, stderr=self.fe)
        self.port = 0
        end = time.time() + 20
        while time.time() < end and self.proc.poll() is None:
            m = re.search(r"^page: +http://[^/]+:(\d+)/", self.printed(), re.M)
            if m and self.printed().endswith("Ctrl-C stops the server.\n"):
                self.port = int(m.group(1))
                break
            time.sleep(0.05)
        report(name + ": lyrobe serve prints its addresses", self.port > 0, self.printed(),
               self.errors())

    def printed(self):
        return open(self.out, "rb").read().decode("utf-8", "replace").replace("\r", "")

    def errors(self):
        return open(self.err, "rb").read().decode("utf-8", "replace").replace("\r", "")

    def program_pid(self):
        """The process of lyrobe.exe itself: in a 64-bit prefix `wine` runs it under start.exe,
        which passes no signal on. It is the process of this prefix (one server at a time runs
        in it) whose command line is lyrobe.exe's with serve."""
        mine = ("WINEPREFIX=" + os.environ.get("WINEPREFIX", "")).encode()
        for pid in os.listdir("/proc"):
            try:
                cmd = open("/proc/%s/cmdline" % pid, "rb").read().replace(b"\0", b" ")
                env = open("/proc/%s/environ" % pid, "rb").read().split(b"\0")
            except OSError:
                continue
            if b"lyrobe.exe " in cmd and b" serve " in cmd and b"start.exe" not in cmd and mine in env:
                return int(pid)
        return self.proc.pid

    def stop(self):
        """Ctrl-C: the exit status, or None when it did not end within 5 s."""
        if self.proc.poll() is None:
            os.kill(self.program_pid(), signal.SIGINT)
        try:
            rc = self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            rc = None
        self.fo.close()
        self.fe.close()
        return rc


# ---- HTTP, byte for byte ----------------------------------------------------------------------

class Answer:
    def __init__(self, status, headers, body, elapsed):
        self.status, self.headers, self.body, self.elapsed = status, headers, body, elapsed

    def header(self, name):
        values = [v for k, v in self.headers if k.lower() == name.lower()]
        return values[0] if values else None

    def json(self):
        try:
            return json.loads(self.body.decode("utf-8"))
        except ValueError:
            return None

    def __repr__(self):
        return "%s %r %r" % (self.status, self.headers, self.body[:300])


def read_answer(sock, method="GET"):
    resp = http.client.HTTPResponse(sock, method=method)
    resp.begin()
    body = resp.read()
    return resp.status, resp.getheaders(), body, resp.will_close


def raw(port, data, method="GET", timeout=10.0):
    """Sends bytes on a fresh connection and reads one answer."""
    t0 = time.time()
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.sendall(data)
        status, headers, body, _ = read_answer(s, method)
    return Answer(status, headers, body, time.time() - t0)


def head_bytes(method, path, host, headers, body):
    lines = ["%s %s HTTP/1.1" % (method, path)]
    if host is not None:
        lines.append("Host: " + host)
    for k, v in headers:
        lines.append("%s: %s" % (k, v))
    if body is not None and not any(k.lower() in ("content-length", "transfer-encoding") for k, _ in headers):
        lines.append("Content-Length: %d" % len(body))
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1") + (body or b"")


def request(port, method, path, body=None, headers=(), host="default", timeout=10.0):
    if host == "default":
        host = "127.0.0.1:%d" % port
    return raw(port, head_bytes(method, path, host, list(headers), body), method, timeout)


def post(port, action, body, headers=(("Content-Type", "application/json"),), **kw):
    data = body if isinstance(body, bytes) else json.dumps(body).encode()
    return request(port, "POST", "/api/" + action, data, headers, **kw)


def error_of(name, message):
    return {"error": {"name": name, "message": message}}


def no_cors(answers):
    return all(not k.lower().startswith("access-control-") for a in answers for k, _ in a.headers)


def non_readers(port, send_timeout):
    """64 connections that pipeline 2,000 requests each with a 4 KiB receive buffer and never
    read; the sockets, once all 64 are connected (their sending goes on in the background)."""
    held = []

    def attacker():
        c = socket.socket()
        c.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        c.connect(("127.0.0.1", port))
        held.append(c)
        c.settimeout(send_timeout)
        try:
            c.sendall(("GET /page.js HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode() * 2000)
        except OSError:
            pass

    for t in [threading.Thread(target=attacker, daemon=True) for _ in range(64)]:
        t.start()
    while len(held) < 64:
        time.sleep(0.05)
    return held
