#!/usr/bin/env python3
"""The HTTP side of `lyrobe serve`, driven from Linux over 127.0.0.1 against lyrobe.exe under
Wine with the stand-in player: each security rule refused with its status, each API action with
the stand-in journal's exact messages and its exact JSON, the events, the limits, a hung and a
missing player, 200 requests at once and 2,000 random ones.

Usage: serve_http.py BIN OUT (run by serve_http.sh inside a Wine session). One PASS or FAIL line
per check; the exit status is 1 when one failed. Only 127.0.0.1 is ever connected to.
"""
import http.client
import json
import os
import random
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
WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "serve", "web")
TIMEOUT_MS = 1500  # the server's --timeout: the player's time to answer each message
failures = 0

V = "WM_USER 0 0 sent"  # the version question of each discovery
STATUS_MESSAGES = ["WM_USER 0 104 sent", "WM_USER 0 105 sent", "WM_USER 1 105 sent",
                   "WM_USER 1 126 sent", "WM_USER 0 126 sent", "WM_USER 2 126 sent",
                   "WM_USER 0 125 sent", "WM_USER 0 124 sent", "WM_USER 11 127 sent",
                   "WM_USER 12 127 sent"]
STATUS_KEYS = ["state", "position_ms", "length_ms", "bit_rate_kbps", "sample_rate_khz", "stereo",
               "list_position", "list_length", "eq_on", "eq_autoload", "caption", "window_state",
               "x", "y", "on_top"]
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

    def __init__(self, name, *options):
        self.journal = os.path.join(OUT, name + ".journal")
        self.log = open(os.path.join(OUT, name + ".standin.out"), "wb")
        self.proc = subprocess.Popen(["wine", STANDIN, "--journal", winpath(self.journal)] +
                                     list(options), stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        rc, _, _ = wine(LYROBE, "wait", name="wait")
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


# ---- The checks -------------------------------------------------------------------------------

def command_line():
    rc, out, err = wine(LYROBE, "serve", "--help", name="help")
    report("serve --help: its usage, exit 0", rc == 0 and out.startswith(
        "usage: lyrobe serve [--port N] [--listen ADDRESS] [--token TOKEN] [--allow-share PREFIX]...\n")
           and err == "", "exit %d" % rc, out, err)
    usage = " (usage: lyrobe serve [--port N] [--listen ADDRESS] [--token TOKEN] [--allow-share PREFIX]...)\n"
    cases = [
        (["serve", "--port", "70000"], "lyrobe: serve: --port takes 0 (any free port) to 65535, not \"70000\"" + usage),
        (["serve", "--listen", "localhost"], "lyrobe: serve: --listen takes an IPv4 or IPv6 address (127.0.0.1, 0.0.0.0, ::1), not \"localhost\"" + usage),
        (["serve", "--token", "short-secret"], "lyrobe: serve: --token takes 16 to 256 characters of A-Z a-z 0-9 - . _ ~" + usage),
        (["--timeout", "0", "serve"], "lyrobe: serve: the server needs a time-out per answer (--timeout 0 would let a hung player hold its requests for ever)" + usage),
        (["serve", "--allow-share", "C:\\music"], "lyrobe: serve: --allow-share takes a share as \\\\SERVER\\SHARE (folders below it may follow), not \"C:\\music\"" + usage),
        (["serve", "--allow-share", "\\\\nas"], "lyrobe: serve: --allow-share takes a share as \\\\SERVER\\SHARE (folders below it may follow), not \"\\\\nas\"" + usage),
    ]
    for args, want in cases:
        rc, out, err = wine(LYROBE, *args, name="usage")
        report("lyrobe %s: exit 2 with its message, nothing served" % " ".join(args),
               rc == 2 and out == "" and err == want, "exit %d" % rc, "got:  " + err, "want: " + want)
    # An address of no interface here (TEST-NET-1), and a port already taken.
    # Its threads end before it does: exit 1, never a crash at the end (run it again and again
    # by hand under `taskset -c 0,1` to see it hold on two cores).
    rc, out, err = wine(LYROBE, "serve", "--listen", "192.0.2.1", "--token", "a" * 16, name="nolisten")
    report("serve --listen 192.0.2.1: exit 1, the address cannot be listened on",
           rc == 1 and out == "" and err == "lyrobe: serve: cannot listen on 192.0.2.1:8870: the address "
           "is not one of this machine's\n", "exit %d" % rc, out, err)
    taken = socket.socket()
    taken.bind(("127.0.0.1", 0))
    taken.listen(1)
    port = taken.getsockname()[1]
    rc, out, err = wine(LYROBE, "serve", "--port", str(port), name="taken")
    taken.close()
    report("serve on a port in use: exit 1 with the reason",
           rc == 1 and out == "" and err == "lyrobe: serve: cannot listen on 127.0.0.1:%d: the port is in use\n" % port,
           "exit %d" % rc, out, err)


def pages(port):
    answers = []
    for path, name in (("/", "index.html"), ("/overlay", "overlay.html"), ("/overlay?caption=0&color=%23ff0", "overlay.html")):
        a = request(port, "GET", path)
        answers.append(a)
        want = open(os.path.join(WEB, name), "rb").read()
        report("GET %s: 200, text/html, the bytes of web/%s" % (path, name),
               a.status == 200 and a.header("Content-Type") == "text/html; charset=utf-8" and a.body == want
               and all(a.header(k) == v for k, v in COMMON_HEADERS.items()), a)
    a = request(port, "HEAD", "/")
    answers.append(a)
    size = os.path.getsize(os.path.join(WEB, "index.html"))
    report("HEAD /: the page's length, no body", a.status == 200 and a.body == b""
           and a.header("Content-Length") == str(size), a)
    for name in sorted(os.listdir(WEB)):
        a = request(port, "GET", "/" + name)
        answers.append(a)
        report("GET /%s: 200 with the file's bytes" % name,
               a.status == 200 and a.body == open(os.path.join(WEB, name), "rb").read(), a)
    for path in ("/nothing.js", "/web/index.html", "/../index.html", "//index.html", "/overlay/"):
        a = request(port, "GET", path)
        answers.append(a)
        report("GET %s: 404 as JSON" % path, a.status == 404 and a.json() ==
               error_of("NOT_FOUND", "no such page: " + path), a)
    return answers


def host_rules(port, standin):
    answers = []
    standin.mark_now()
    for host in ("evil.example:%d" % port, "127.0.0.1", "127.0.0.1:%d" % (port + 1),
                 "localhost.:%d" % port, "127.0.0.1.evil.example:%d" % port, "[::1]",
                 "0.0.0.0:%d" % port, "127.1:%d" % port):
        for method, path, body in (("GET", "/api/status", None), ("POST", "/api/next", b"{}"), ("GET", "/", None)):
            headers = [("Content-Type", "application/json")] if body else []
            a = request(port, method, path, body, headers, host=host)
            answers.append(a)
            report("Host %s, %s %s: 421 WRONG_HOST" % (host, method, path), a.status == 421 and a.json() ==
                   error_of("WRONG_HOST", "this server answers only to its own address"), a)
    report("a wrong Host: nothing reached the player", standin.since(0, 0.5) == [], standin.since())
    for host in ("127.0.0.1:%d" % port, "localhost:%d" % port, "LocalHost:%d" % port, "[::1]:%d" % port):
        a = request(port, "GET", "/", host=host)
        report("Host %s: answered" % host, a.status == 200, a)
    a = raw(port, b"GET /api/status HTTP/1.0\r\n\r\n")
    answers.append(a)
    report("no Host: 400", a.status == 400 and a.json() ==
           error_of("BAD_REQUEST", "a request names its server in one Host header"), a)
    a = raw(port, ("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nHost: evil.example\r\n\r\n" % port).encode())
    answers.append(a)
    report("two Host headers: 400", a.status == 400, a)
    return answers


def method_and_type_rules(port, standin):
    answers = []
    standin.mark_now()
    for action in ("play", "pause", "stop", "next", "previous", "seek", "add", "volume", "position", "eq"):
        if action != "eq":
            a = request(port, "GET", "/api/" + action)
            answers.append(a)
            report("GET /api/%s: 405, Allow: POST" % action, a.status == 405 and a.header("Allow") == "POST"
                   and a.json() == error_of("METHOD_NOT_ALLOWED", "/api/%s takes POST" % action), a)
    a = post(port, "status", b"{}")
    answers.append(a)
    report("POST /api/status: 405, Allow: GET", a.status == 405 and a.header("Allow") == "GET", a)
    a = request(port, "POST", "/", b"x", [("Content-Type", "application/json")])
    answers.append(a)
    report("POST /: 405, Allow: GET, HEAD", a.status == 405 and a.header("Allow") == "GET, HEAD", a)
    # A preflight of another site's script gets no CORS answer, so its JSON is never sent.
    a = request(port, "OPTIONS", "/api/next", headers=[("Origin", "http://evil.example"),
                                                       ("Access-Control-Request-Method", "POST"),
                                                       ("Access-Control-Request-Headers", "content-type")])
    answers.append(a)
    report("OPTIONS /api/next (a preflight): 405, no CORS header", a.status == 405 and no_cors([a]), a)
    forms = [("application/x-www-form-urlencoded", b"volume=0"),
             ("multipart/form-data; boundary=XX", b"--XX\r\nContent-Disposition: form-data; name=\"volume\"\r\n\r\n0\r\n--XX--\r\n"),
             ("text/plain", b'{"volume":0}'), ("text/plain;charset=application/json", b'{"volume":0}')]
    for ctype, body in forms:
        a = post(port, "volume", body, headers=(("Content-Type", ctype), ("Origin", "null")))
        answers.append(a)
        a2 = post(port, "volume", body, headers=(("Content-Type", ctype),))
        answers.append(a2)
        report("a form's POST as %s: 415 JSON_REQUIRED" % ctype, a2.status == 415 and a2.json() ==
               error_of("JSON_REQUIRED", "an action takes a JSON body (Content-Type: application/json)")
               and a.status in (403, 415), a2, a)
    a = request(port, "POST", "/api/volume", b'{"volume":0}')
    answers.append(a)
    report("a POST without Content-Type: 415", a.status == 415, a)
    for origin in ("http://evil.example", "null", "http://localhost:%d" % port):
        a = post(port, "volume", {"volume": 0}, headers=(("Content-Type", "application/json"), ("Origin", origin)))
        answers.append(a)
        report("a JSON POST from Origin %s: 403 FOREIGN_ORIGIN" % origin, a.status == 403 and a.json() ==
               error_of("FOREIGN_ORIGIN", "an action is taken only from this server's own page"), a)
    report("refused methods, types and origins: nothing reached the player", standin.since(0, 0.5) == [],
           standin.since())
    return answers


def size_and_time_limits(port, standin):
    answers = []
    standin.mark_now()
    big = b'{"name":"' + b"a" * (1 << 20) + b'"}'
    a = post(port, "add", big)
    answers.append(a)
    report("a 1 MiB body: 413 BODY_TOO_LARGE, the answer read", a.status == 413 and a.json() ==
           error_of("BODY_TOO_LARGE", "a body is at most 64 KiB"), a)
    chunks = b"".join(b"%x\r\n%s\r\n" % (len(big[i:i + 8192]), big[i:i + 8192]) for i in range(0, len(big), 8192)) + b"0\r\n\r\n"
    a = raw(port, ("POST /api/add HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nContent-Type: application/json\r\n"
                   "Transfer-Encoding: chunked\r\n\r\n" % port).encode() + chunks, "POST")
    answers.append(a)
    report("a 1 MiB chunked body: 413", a.status == 413, a)
    a = raw(port, ("POST /api/add HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nContent-Type: application/json\r\n"
                   "Content-Length: %d\r\nExpect: 100-continue\r\n\r\n" % (port, 1 << 20)).encode(), "POST")
    answers.append(a)
    report("Expect: 100-continue with a 1 MiB length: 413 before the body", a.status == 413, a)
    report("the bodies over the limit: nothing reached the player", standin.since(0, 0.5) == [], standin.since())
    a = raw(port, ("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Big: %s\r\n\r\n" % (port, "b" * 9000)).encode())
    answers.append(a)
    report("a 9 KB header: 431", a.status == 431, a)
    a = raw(port, b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not http\r\n\r\n")
    answers.append(a)
    report("bytes that are not HTTP (a TLS hello): 400", a.status == 400, a)

    # A client that sends a byte a second beside one that asks at once.
    slow = socket.create_connection(("127.0.0.1", port))
    t0 = time.time()
    text = ("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % port).encode()
    cut = None
    quick = []

    def dribble():
        nonlocal cut
        try:
            for i in range(len(text) + 30):
                slow.sendall(text[i:i + 1] if i < len(text) else b"X")
                slow.settimeout(1.0)
                try:
                    if slow.recv(1) == b"":
                        cut = time.time() - t0
                        return
                except socket.timeout:
                    pass
        except OSError:
            cut = time.time() - t0

    th = threading.Thread(target=dribble)
    th.start()
    time.sleep(2.0)
    for _ in range(3):
        quick.append(request(port, "GET", "/api/status"))
    th.join(30)
    slow.close()
    report("a slow client beside quick ones: each quick request answered at once",
           all(q.status == 200 and q.elapsed < 1.0 for q in quick), quick)
    report("the client that sends a byte a second is cut after 10 s", cut is not None and 9.5 <= cut <= 12.0,
           "cut after %s s" % cut)

    # The same for a body that comes slowly, and for a connection that says nothing.
    idle = socket.create_connection(("127.0.0.1", port))
    t0 = time.time()
    idle.settimeout(15)
    try:
        gone = idle.recv(1) == b""
    except OSError:
        gone = True
    report("a connection that sends nothing is closed after 10 s", gone and 9.5 <= time.time() - t0 <= 12.0,
           "after %.1f s" % (time.time() - t0))
    idle.close()
    return answers


def header_form_rules(port, standin):
    """One Origin, one Content-Type, no transfer coding but chunked: else 400, nothing sent."""
    answers = []
    standin.mark_now()
    body = b'{"volume":7}'
    two = error_of("BAD_REQUEST", "a request has at most one Origin and one Content-Type header")
    coding = error_of("BAD_REQUEST", "the only transfer coding taken is chunked")
    cases = [
        ("two Origin headers, the last this server's",
         "Origin: http://evil.example\r\nOrigin: http://127.0.0.1:%d\r\nContent-Type: application/json\r\n"
         "Content-Length: %d\r\n" % (port, len(body)), body, two),
        ("two Content-Type headers, the last JSON",
         "Content-Type: text/plain\r\nContent-Type: application/json\r\nContent-Length: %d\r\n" % len(body), body, two),
        ("Transfer-Encoding: gzip, chunked",
         "Content-Type: application/json\r\nTransfer-Encoding: gzip, chunked\r\n", b"c\r\n" + body + b"\r\n0\r\n\r\n", coding),
        ("Transfer-Encoding twice (the parser's own refusal)",
         "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
         b"c\r\n" + body + b"\r\n0\r\n\r\n", error_of("BAD_REQUEST", "not an HTTP/1 request")),
    ]
    for label, head, data, want in cases:
        a = raw(port, ("POST /api/volume HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % port + head + "\r\n").encode() + data, "POST")
        answers.append(a)
        report("%s: 400 BAD_REQUEST" % label, a.status == 400 and a.json() == want, a)
    a = raw(port, ("POST /api/volume HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nContent-Type: application/json\r\n"
                   "Transfer-Encoding: chunked\r\n\r\n" % port).encode() + b"c\r\n" + body + b"\r\n0\r\n\r\n", "POST")
    report("Transfer-Encoding: chunked alone: the action", a.status == 200, a)
    got = standin.since(1)
    report("two Origins, two types, other codings: nothing reached the player, the chunked one did",
           got == ["WM_USER 7 122 sent"], got)
    return answers


def bad_argument(detail):
    return {"error": {"code": 2, "name": "LYROBE_BAD_ARGUMENT", "message": "bad argument: nothing was sent",
                      "detail": detail}}


ADD_RULE = ("the server adds a file on a drive (C:\\...), an http:// or https:// address, or a name under a "
            "share given with --allow-share")
ADD_SHARE = ADD_RULE + "; a network share is one only when the server is started with --allow-share naming it"


def long_name_detail(n):
    return "the name is %d bytes in the ANSI code page; the player takes at most 259 (MAX_PATH); nothing was sent" % n


def add_rules(port, standin):
    """The names a remote client must never make the player open, and the name's length."""
    device = ADD_RULE + "; a device, a pipe or a \\\\?\\ name is none of them"
    named = ADD_RULE + "; a device's name (CON, NUL, COM1, ...) is none of them"

    def control(place, code):
        return ("the name has a control character (U+%04X) at character %d; no file name has one; nothing was sent"
                % (code, place))

    cases = [
        ("\\\\127.0.0.1\\share\\x.mp3", ADD_SHARE),
        ("\\\\127.0.0.1@SSL@445\\share\\x.mp3", ADD_SHARE),
        ("//127.0.0.1/share/x.mp3", ADD_SHARE),
        ("\\\\?\\UNC\\127.0.0.1\\share\\x.mp3", device),
        ("smb://127.0.0.1/share/x.mp3", ADD_RULE + "; a smb: address is none of them"),
        ("\\\\.\\pipe\\foo", device),
        ("CON", named),
        ("COM1.mp3", named),
        ("Z:\\music\\nul.txt", named),
        ("file:///C:/windows/win.ini", ADD_RULE + "; a file: address is none of them"),
        ("file://evil.example/share/x.mp3", ADD_RULE + "; a file: address is none of them"),
        ("x.mp3\r\n#EXTINF:1,evil\r\nC:\\evil.mp3", control(6, 0x0D)),
        ("x\x01y.mp3", control(2, 0x01)),
        ("http://radio.example/\x7f", control(22, 0x7F)),
        ("Z:\\" + "a" * 60000, long_name_detail(60003)),
        ("Z:\\music\\" + "c" * 247 + ".mp3", long_name_detail(260)),
    ]
    standin.mark_now()
    for name, detail in cases:
        try:
            a = post(port, "add", {"name": name}, timeout=20)
        except (OSError, http.client.HTTPException) as e:
            a = Answer(repr(e), [], b"", 0)
        report("POST /api/add %s: 400 naming the rule" % json.dumps(name[:60]),
               a.status == 400 and a.json() == bad_argument(detail), a, detail)
    report("names the server does not add: nothing reached the player", standin.since(0, 0.5) == [], standin.since())

    def chars(text):
        return ["WM_USER %d 100 sent" % b for b in text.encode("cp1252")] + ["WM_USER 0 100 sent"]

    longest = "Z:\\music\\" + "b" * 246 + ".mp3"  # 259 bytes
    standin.mark_now()
    a = post(port, "add", {"name": longest}, timeout=20)
    got = standin.since(260)
    report("POST /api/add of a 259-byte name: 200, the name whole", a.status == 200 and got == chars(longest), a, got[:3])

    # Four long adds at once beside statuses: refused at once, the statuses answered all along.
    huge = ["Z:\\%d" % i + "x" * 60000 for i in range(4)]
    results = [None] * 9

    def one(i):
        try:
            results[i] = post(port, "add", {"name": huge[i]}, timeout=20) if i < 4 else \
                request(port, "GET", "/api/status", timeout=20)
        except (OSError, http.client.HTTPException) as e:
            results[i] = repr(e)

    threads = [threading.Thread(target=one, args=(i,)) for i in range(9)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(40)
    adds_ok = all(isinstance(r, Answer) and r.status == 400 and r.json() == bad_argument(long_name_detail(60004))
                  for r in results[:4])
    statuses_ok = all(isinstance(r, Answer) and r.status == 200 for r in results[4:])
    report("four adds of 60,004-byte names at once: each 400 naming the length", adds_ok, results[:4])
    report("... and five statuses meanwhile: each 200", statuses_ok, results[4:])

    # Adds one at a time: four at once of the longest names, statuses beside them.
    names = ["Z:\\music\\%d" % i + "d" * 245 + ".mp3" for i in range(4)]  # 259 bytes each
    standin.mark_now()
    results = [None] * 8

    def two(i):
        try:
            results[i] = post(port, "add", {"name": names[i]}, timeout=20) if i < 4 else \
                request(port, "GET", "/api/status", timeout=20)
        except (OSError, http.client.HTTPException) as e:
            results[i] = repr(e)

    threads = [threading.Thread(target=two, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(40)
    ok = all(isinstance(r, Answer) and r.status == 200 for r in results)
    got = [l for l in standin.since(4 * 260) if l.endswith(" 100 sent")]
    whole = sorted(got[k * 260:(k + 1) * 260] for k in range(4)) == sorted(chars(n) for n in names)
    report("four adds of 259-byte names and four statuses at once: every answer 200, each name whole",
           ok and whole, results, got[:3])


def never_reading(port):
    """64 clients that pipeline 2,000 requests each and never read: their places are freed at the
    30 s bound, and a fresh request is answered within it and a margin."""
    held = []

    def attacker():
        s = socket.socket()
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.connect(("127.0.0.1", port))
        held.append(s)
        s.settimeout(60)
        try:
            s.sendall(("GET /page.js HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode() * 2000)
        except OSError:
            pass

    threads = [threading.Thread(target=attacker, daemon=True) for _ in range(64)]
    for t in threads:
        t.start()
    while len(held) < 64:
        time.sleep(0.05)
    time.sleep(1.0)
    t0 = time.time()
    try:
        a = request(port, "GET", "/api/status", timeout=60)
    except OSError as e:
        a = None
        why = repr(e)
    elapsed = time.time() - t0
    report("64 clients that never read: a fresh status answered within 30 s + 5 s (%.1f s)" % elapsed,
           a is not None and a.status == 200 and elapsed <= 35.0, a if a else why)
    # The server has closed them: each reads its end (a reset) soon, whatever it had queued.
    closed = 0
    end = time.time() + 10
    for s in held:
        s.settimeout(max(0.1, end - time.time()))
        try:
            while s.recv(65536):
                pass
            closed += 1
        except ConnectionResetError:
            closed += 1
        except OSError:
            pass
        s.close()
    report("... each of the 64 closed by the server", closed == 64, "%d of 64 closed" % closed)


def token_holders(port, token):
    """On a token server: a connection without the token gets one refusal, then its end; 64 that
    never read nor show it never keep a token holder out."""
    s = socket.create_connection(("127.0.0.1", port), timeout=10)
    s.sendall(("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode() * 3)
    status, headers, _, closes = read_answer(s)
    try:
        rest = s.recv(4096)
    except OSError as e:
        rest = repr(e)
    s.close()
    report("three requests without the token on one connection: one 401, Connection: close, then its end",
           status == 401 and closes and rest == b"", status, headers, rest)

    held = []

    def attacker():
        c = socket.socket()
        c.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        c.connect(("127.0.0.1", port))
        held.append(c)
        c.settimeout(30)
        try:
            c.sendall(("GET /page.js HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode() * 2000)
        except OSError:
            pass

    threads = [threading.Thread(target=attacker, daemon=True) for _ in range(64)]
    for t in threads:
        t.start()
    while len(held) < 64:
        time.sleep(0.05)
    time.sleep(0.5)
    times = []
    for _ in range(3):
        t0 = time.time()
        try:
            a = request(port, "GET", "/api/status", headers=[("Authorization", "Bearer " + token)], timeout=10)
            times.append((a.status, round(time.time() - t0, 2)))
        except OSError as e:
            times.append((repr(e), round(time.time() - t0, 2)))
    report("64 clients without the token that never read: a token holder answered within a second, three times",
           all(st == 200 and t <= 1.0 for st, t in times), times)
    for c in held:
        c.close()


def open_redirect(port, token):
    for target, location in (("//evil.example/?token=" + token, "/evil.example/"),
                             ("/\\evil.example/?token=" + token, "/evil.example/"),
                             ("/\\/evil.example?a=1&token=" + token, "/evil.example?a=1")):
        a = request(port, "GET", target)
        report("GET %s: 303 to a path of this server" % target.replace(token, "TOKEN"),
               a.status == 303 and a.header("Location") == location, a)


def allow_share(standin):
    """--allow-share: exactly that share's names pass."""
    s = Server("shares", "--allow-share", "\\\\nas\\music", "--allow-share", "//10.0.0.5/media/live/")
    port = s.port
    if port == 0:
        s.stop()
        return
    request(port, "GET", "/api/status")  # the server's handle is opened with its first call

    def chars(text):
        return ["WM_USER %d 100 sent" % b for b in text.encode("cp1252")] + ["WM_USER 0 100 sent"]

    for name in ("\\\\nas\\music\\a.mp3", "\\\\NAS\\Music\\live\\b.mp3", "\\\\10.0.0.5\\media\\live\\c.mp3"):
        standin.mark_now()
        a = post(port, "add", {"name": name})
        got = standin.since(len(name) + 1)
        report("--allow-share: POST /api/add %s: 200, the name whole" % name, a.status == 200 and a.json() == {"ok": True}
               and got == chars(name), a, got)
    standin.mark_now()
    for name in ("\\\\nas\\musicx\\a.mp3", "\\\\nas\\other\\a.mp3", "\\\\10.0.0.5\\media\\c.mp3", "\\\\nas2\\music\\a.mp3"):
        a = post(port, "add", {"name": name})
        report("--allow-share: POST /api/add %s: 400, another share" % name,
               a.status == 400 and a.json() == bad_argument(ADD_SHARE), a)
    report("--allow-share: other shares reached nothing", standin.since(0, 0.5) == [], standin.since())
    rc = s.stop()
    report("--allow-share: Ctrl-C ends it with exit 0", rc == 0, "exit %s" % rc)


def connection_limit(port):
    # 64 connections that send nothing hold every place; the next one waits for a place.
    held = [socket.create_connection(("127.0.0.1", port)) for _ in range(64)]
    time.sleep(0.5)
    late = socket.create_connection(("127.0.0.1", port), timeout=10)
    late.sendall(("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode())
    late.settimeout(1.0)
    try:
        early = late.recv(1)
    except socket.timeout:
        early = None
    report("64 connections at once: the 65th waits", early is None, repr(early))
    held.pop(0).close()  # one that was surely taken
    late.settimeout(5.0)
    t0 = time.time()
    try:
        status, _, _, _ = read_answer(late)
    except OSError as e:
        status = str(e)
    report("... and is answered once one of them ends", status == 200 and time.time() - t0 < 2.0,
           "%s after %.1f s" % (status, time.time() - t0))
    late.close()
    for s in held:
        s.close()


def api_actions(port, standin):
    """Each action: its JSON answer and exactly its messages in the journal."""
    a = request(port, "GET", "/api/status")  # the handle is opened with the first call
    standin.mark_now()
    a = request(port, "GET", "/api/status")
    want = {"state": "stopped", "position_ms": 0, "length_ms": 215000, "bit_rate_kbps": 128,
            "sample_rate_khz": 44, "stereo": True, "list_position": 1, "list_length": 0,
            "eq_on": False, "eq_autoload": False, "caption": "lyrobe stand-in player",
            "window_state": "normal", "x": 100, "y": 100, "on_top": False}
    report("GET /api/status: the status object, exactly", a.status == 200 and a.json() == want
           and a.header("Content-Type") == "application/json", a)
    got = standin.since(len(STATUS_MESSAGES))
    report("GET /api/status: the journal's 10 messages", got == STATUS_MESSAGES, got)
    rc, cli, _ = wine(LYROBE, "status", "--json", name="cli_status")
    report("GET /api/status: the same bytes as lyrobe status --json", rc == 0 and a.body.decode() + "\n" == cli,
           a.body, cli)

    names = ["Z:\\music\\one.mp3", "http://radio.example/stream?x=1&y=2", "Z:\\music\\\u00e9t\u00e9.mp3"]
    ok = {"ok": True}

    def chars(text):  # a name as the player receives it, one sent message per byte (code page 1252)
        return ["WM_USER %d 100 sent" % b for b in text.encode("cp1252")] + ["WM_USER 0 100 sent"]

    cases = [
        ("add", {"name": names[0]}, 200, ok, chars(names[0])),
        ("add", {"name": names[1]}, 200, ok, chars(names[1])),
        ("add", {"name": names[2]}, 200, ok, chars(names[2])),
        ("play", {}, 200, ok, ["WM_COMMAND 40045 0 sent"]),
        ("pause", b"", 200, ok, ["WM_COMMAND 40046 0 sent"]),
        ("pause", {}, 200, ok, ["WM_COMMAND 40046 0 sent"]),
        ("next", {}, 200, ok, ["WM_COMMAND 40048 0 sent"]),
        ("previous", {}, 200, ok, ["WM_COMMAND 40044 0 sent"]),
        ("seek", {"ms": 90000}, 200, {"ok": True, "target_ms": 90000}, ["WM_USER 90000 106 sent"]),
        ("seek", {"relative": -1000000}, 200, {"ok": True, "target_ms": 0}, None),
        ("seek", {"ms": 300000}, 409, None, ["WM_USER 300000 106 sent"]),
        ("volume", {"volume": 180}, 200, ok, ["WM_USER 180 122 sent"]),
        ("position", {"position": 2}, 200, ok, ["WM_USER 0 124 sent", "WM_USER 1 121 sent"]),
        ("position", {"position": 9}, 409, None, ["WM_USER 0 124 sent"]),
        ("eq", {"band": 3, "value": 40}, 200, ok, ["WM_USER 3 127 sent", "WM_USER 40 128 sent"]),
        ("eq", {"on": True}, 200, ok, ["WM_USER 11 127 sent", "WM_USER 1 128 sent"]),
        ("eq", {"band": 10, "value": 20, "on": False}, 200, ok,
         ["WM_USER 10 127 sent", "WM_USER 20 128 sent", "WM_USER 11 127 sent", "WM_USER 0 128 sent"]),
        ("stop", {}, 200, ok, ["WM_COMMAND 40047 0 sent"]),
    ]
    for action, body, status, answer, journal in cases:
        standin.mark_now()
        a = post(port, action, body if isinstance(body, bytes) else json.dumps(body).encode())
        label = "POST /api/%s %s" % (action, body.decode() if isinstance(body, bytes) else json.dumps(body))
        if answer is not None:
            report(label + ": %d %s" % (status, json.dumps(answer)), a.status == status and a.json() == answer, a)
        else:
            j = a.json() or {}
            report(label + ": %d LYROBE_OUT_OF_RANGE" % status, a.status == status and
                   j.get("error", {}).get("code") == 3 and j["error"].get("name") == "LYROBE_OUT_OF_RANGE", a)
        if journal is not None:
            got = standin.since(len(journal))
            report(label + ": the journal", got == journal, "got:  %s" % got, "want: %s" % journal)
    standin.mark_now()
    a = request(port, "GET", "/api/eq")
    want = {"bands": [32, 32, 32, 40, 32, 32, 32, 32, 32, 32], "preamp": 20, "on": False, "autoload": False}
    report("GET /api/eq: the bands, the preamp and the switches", a.status == 200 and a.json() == want, a)
    eq_queries = ["WM_USER %d 127 sent" % i for i in range(13)]
    got = standin.since(13)
    report("GET /api/eq: the journal's 13 questions", got == eq_queries, got)

    # Refused before anything is sent: each its 400 with the host library's code 2.
    standin.mark_now()
    bad = [("volume", {"volume": 256}, "\"volume\" takes a whole number from 0 to 255, not 256"),
           ("volume", {"volume": "loud"}, "\"volume\" is a number, not a string"),
           ("seek", {}, "seek takes one of \"ms\" (a time) or \"relative\" (a jump)"),
           ("seek", {"ms": 1.5}, "\"ms\" takes a whole number from 0 to 2147483647, not 1.5"),
           ("position", {"position": 0}, "\"position\" takes a whole number from 1 to 2147483647, not 0"),
           ("eq", {"band": 11, "value": 1}, "\"band\" takes a whole number from 0 to 10, not 11"),
           ("play", {"now": True}, "unknown member \"now\" (this action takes none)"),
           ("add", b'{"name":', "the body is not a JSON object: a value is missing at byte 8"),
           ("add", b'{"name":"a"} x', "the body is not a JSON object: something after the object at its end"),
           ("add", b"[]", "the body is not a JSON object: not a JSON object at byte 0")]
    for action, body, detail in bad:
        a = post(port, action, body)
        want = {"error": {"code": 2, "name": "LYROBE_BAD_ARGUMENT", "message": "bad argument: nothing was sent", "detail": detail}}
        report("POST /api/%s %s: 400 with the problem" % (action, body if isinstance(body, bytes) else json.dumps(body)),
               a.status == 400 and a.json() == want, a, want)
    # A name the code page cannot hold and no short name can carry: the host library refuses it.
    a = post(port, "add", {"name": "Z:\\nowhere\\\u0416\u0443\u043a.mp3"})
    j = a.json() or {}
    report("POST /api/add of a name code page 1252 cannot hold: 400 LYROBE_BAD_ARGUMENT from the host library",
           a.status == 400 and j.get("error", {}).get("code") == 2 and "detail" in j.get("error", {}), a)
    report("refused values: nothing reached the player", standin.since(0, 0.5) == [], standin.since())
    return names


def concurrency(port):
    results = [None] * 200
    barrier = threading.Barrier(200)

    def one(i):
        try:
            s = socket.create_connection(("127.0.0.1", port), timeout=30)
            barrier.wait(10)
            s.sendall(("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode())
            status, _, body, _ = read_answer(s)
            s.close()
            results[i] = (status, json.loads(body).get("state"))
        except Exception as e:  # noqa: BLE001 (reported below)
            results[i] = repr(e)

    threads = [threading.Thread(target=one, args=(i,)) for i in range(200)]
    t0 = time.time()
    for t in threads:
        t.start()
    for t in threads:
        t.join(60)
    bad = [r for r in results if not (isinstance(r, tuple) and r[0] == 200 and r[1] == "stopped")]
    report("200 status requests at once: all 200 answered, each the status (%.1f s)" % (time.time() - t0),
           not bad, bad[:5])


def kept_alive(port):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        statuses = []
        for path in ("/api/status", "/", "/api/nothing", "/api/status"):
            s.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % (path, port)).encode())
            statuses.append(read_answer(s)[0])
        # Two requests in one write: two answers, in order.
        s.sendall(("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port * 2).encode())
        statuses += [read_answer(s)[0], read_answer(s)[0]]
    report("one kept-alive connection: each request its answer, also two sent at once",
           statuses == [200, 200, 404, 200, 200, 200], statuses)


def random_requests(port, standin):
    rng = random.Random(8870)
    paths = ["/", "/overlay", "/api/status", "/api/eq", "/api/play", "/api/stop", "/api/seek",
             "/api/volume", "/api/position", "/api/eq", "/api/add", "/api/nothing", "/x", "/api/",
             "/%00", "/%2e%2e/", "/api/status?" + "a" * 3000, "/\u00e9", "/api/../api/status"]
    methods = ["GET", "GET", "POST", "POST", "HEAD", "PUT", "DELETE", "OPTIONS", "PATCH", "TRACE", "BREW"]
    types = ["application/json", "application/json; charset=utf-8", "text/plain",
             "application/x-www-form-urlencoded", "", "multipart/form-data"]
    bodies = [b"", b"{}", b'{"volume":100}', b'{"ms":1000}', b'{"position":1}', b'{"band":1,"value":32}',
              b'{"on":false}', b"[", b"\xff\xfe", b'{"volume":' + b"9" * 50 + b"}", b'{"a":' * 40,
              b'{"volume":1,"volume":2}', b'{"name":"\\ud800"}']
    allowed = {200, 303, 400, 401, 403, 404, 405, 409, 413, 415, 421, 431}
    sent = answered = 0
    problems = []
    conn = None
    for i in range(2000):
        method = rng.choice(methods)
        path = rng.choice(paths)
        if rng.random() < 0.2:
            path += "".join(rng.choice("abc/%?=&#;:._~-") for _ in range(rng.randint(1, 30)))
        host = rng.choice(["127.0.0.1:%d" % port] * 6 + ["localhost:%d" % port, "evil.example", None,
                                                         "127.0.0.1:%d\r\nHost: x" % port])
        headers = []
        if rng.random() < 0.7:
            headers.append(("Content-Type", rng.choice(types)))
        if rng.random() < 0.2:
            headers.append(("Origin", rng.choice(["http://127.0.0.1:%d" % port, "http://evil.example", "null"])))
        if rng.random() < 0.2:
            headers.append(("X-" + "".join(rng.choice("abcdef") for _ in range(5)),
                            "".join(chr(rng.randint(0x20, 0x7e)) for _ in range(rng.randint(0, 200)))))
        if rng.random() < 0.05:
            headers.append(("Cookie", "lyrobe_token=" + "z" * rng.randint(0, 100)))
        body = rng.choice(bodies) if method in ("POST", "PUT", "PATCH") or rng.random() < 0.1 else None
        data = head_bytes(method, path, host, headers, body).replace("\u00e9".encode("latin-1"), b"\xc3\xa9")
        if rng.random() < 0.03:  # garbage instead of a request line
            data = bytes(rng.randint(0, 255) for _ in range(rng.randint(1, 64))) + b"\r\n\r\n"
        try:
            if conn is None:
                conn = socket.create_connection(("127.0.0.1", port), timeout=10)
            conn.sendall(data)
            sent += 1
            status, hdrs, _, closes = read_answer(conn, method)
            answered += 1
            if status not in allowed or not no_cors([Answer(status, hdrs, b"", 0)]):
                problems.append((i, method, path, status))
            if closes:
                conn.close()
                conn = None
        except (OSError, http.client.HTTPException) as e:
            problems.append((i, method, path, repr(e)))
            if conn:
                conn.close()
            conn = None
    if conn:
        conn.close()
    report("2,000 random requests: each answered, with a status of its rules, no CORS header",
           sent == 2000 and answered == 2000 and not problems, "sent %d, answered %d" % (sent, answered), problems[:10])
    a = request(port, "GET", "/api/status")
    report("after the 2,000: the server still answers with the status", a.status == 200 and
           set((a.json() or {}).keys()) == set(STATUS_KEYS), a)


def player_gone_and_hung(port, standin):
    standin.stop()
    a = request(port, "GET", "/api/status")
    j = a.json() or {}
    report("no player: 503 LYROBE_NO_PLAYER with its message", a.status == 503 and j.get("error", {}).get("code") == 1
           and j["error"].get("name") == "LYROBE_NO_PLAYER" and j["error"].get("message"), a)
    a = post(port, "play", {})
    report("no player, POST /api/play: 503", a.status == 503, a)
    back = Standin("back")
    a = request(port, "GET", "/api/status")
    report("a player starts again: 200 at the next request", a.status == 200, a)
    back.stop()

    hung = Standin("hung", "--hang-on", "104")
    hung.mark_now()
    a = request(port, "GET", "/api/status", timeout=20)
    j = a.json() or {}
    limit = TIMEOUT_MS / 1000 + 1.5
    report("a hung player: GET /api/status 504 LYROBE_TIMEOUT within the time-out + 1.5 s (%.2f s)" % a.elapsed,
           a.status == 504 and j.get("error", {}).get("code") == 4 and a.elapsed <= limit, a)
    answers = [None] * 6

    def ask(i):
        answers[i] = request(port, "GET", "/api/status", timeout=20) if i % 2 else post(port, "next", {}, timeout=20)

    threads = [threading.Thread(target=ask, args=(i,)) for i in range(6)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(30)
    report("a hung player: six more requests at once, each 504 within the time-out + 1.5 s",
           all(x is not None and x.status == 504 and x.elapsed <= limit for x in answers),
           ["%s %.2f" % (x.status, x.elapsed) if x else None for x in answers])
    a = request(port, "GET", "/", timeout=5)
    report("a hung player holds no page: GET / at once", a.status == 200 and a.elapsed < 0.5, a)
    hung.stop()
    again = Standin("again")
    t0 = time.time()
    a = None
    while time.time() - t0 < 10:
        a = request(port, "GET", "/api/status", timeout=20)
        if a.status == 200:
            break
        time.sleep(0.2)
    report("after the hung player, a new one answers (%.1f s)" % (time.time() - t0), a is not None and a.status == 200, a)
    return again


class Events:
    """An /api/events stream read on a thread: its events as (name, data, arrival)."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
        self.sock.sendall(("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAccept: text/event-stream\r\n\r\n" % port).encode())
        self.head = b""
        self.events = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        data = b""
        try:
            while True:
                chunk = self.sock.recv(4096)
                if not chunk:
                    return
                data += chunk
                if not self.head and b"\r\n\r\n" in data:
                    self.head, data = data.split(b"\r\n\r\n", 1)
                while b"\n\n" in data:
                    block, data = data.split(b"\n\n", 1)
                    name, payload = "message", None
                    for line in block.decode("utf-8").split("\n"):
                        if line.startswith("event: "):
                            name = line[7:]
                        elif line.startswith("data: "):
                            payload = line[6:]
                    if payload is not None:
                        with self.lock:
                            self.events.append((name, json.loads(payload), time.time()))
        except OSError:
            return

    def wait(self, test, timeout):
        end = time.time() + timeout
        while time.time() < end:
            with self.lock:
                for e in self.events:
                    if test(e):
                        return e
            time.sleep(0.02)
        return None

    def close(self):
        self.sock.close()


def events(port, standin):
    ev = Events(port)
    first = ev.wait(lambda e: e[0] == "status", 3)
    report("GET /api/events: text/event-stream, then the status at once",
           b"Content-Type: text/event-stream" in ev.head and first is not None
           and first[1].get("caption") == "lyrobe stand-in player", ev.head, ev.events)
    report("the event stream carries no CORS header", b"access-control" not in ev.head.lower(), ev.head)
    for name in ("Z:\\music\\a.mp3", "Z:\\music\\b.mp3"):
        wine(LYROBE, "add", name, name="add")
    t0 = time.time()
    rc, _, _ = wine(LYROBE, "next", name="next")
    e = ev.wait(lambda e: e[0] == "status" and e[1].get("list_position") == 2 and e[2] >= t0, 3)
    report("lyrobe next from another process: its event within a second",
           rc == 0 and e is not None and e[2] - t0 <= 1.0 + 0.5, "%s" % (e and (e[2] - t0)), ev.events[-3:])
    t0 = time.time()  # before the player goes: the server may see it before stop() returns
    standin.stop()
    e = ev.wait(lambda e: e[0] == "noplayer" and e[2] >= t0, 5)
    report("the player goes: a noplayer event with the LYROBE_NO_PLAYER error",
           e is not None and e[1]["error"]["code"] == 1, ev.events[-3:])
    t0 = time.time()  # before the player starts: the server may see it before it is waited for
    back = Standin("events_back")
    e = ev.wait(lambda e: e[0] == "status" and e[2] >= t0, 5)
    report("a player starts: a status event by itself", e is not None, ev.events[-3:])
    back.stop()
    t0 = time.time()
    hung = Standin("events_hung", "--hang-on", "104")
    e = ev.wait(lambda e: e[0] == "timeout" and e[2] >= t0, 8)
    report("the player hangs: a timeout event with the LYROBE_TIMEOUT error",
           e is not None and e[1]["error"]["code"] == 4, ev.events[-3:])
    hung.stop()
    t0 = time.time()  # before the player starts: the server may see it before it is waited for
    last = Standin("events_last")
    e = ev.wait(lambda e: e[0] == "status" and e[2] >= t0, 10)
    report("a player answers again: a status event by itself", e is not None, ev.events[-3:])
    # Streams are bounded: 32 at once (the one above among them), the 33rd refused.
    more = [Events(port) for _ in range(31)]
    time.sleep(1.0)
    a = request(port, "GET", "/api/events")
    report("33 event streams at once: the 33rd gets 503", a.status == 503 and (a.json() or {}).get("error", {}).get(
        "name") == "TOO_MANY_STREAMS", a)
    for m in more:
        m.close()
    ev.close()
    return last


def tokens():
    # Bound to every address, reached on 127.0.0.1: the token is required all the same.
    s = Server("wildcard", "--listen", "0.0.0.0")
    m = re.search(r"\?token=([0-9a-f]+)\n", s.printed())
    token = m.group(1) if m else ""
    want = ("page:    http://127.0.0.1:%d/?token=%s\noverlay: http://127.0.0.1:%d/overlay?token=%s\n"
            "listening on every address of this machine: from another device, use its address\n"
            "Ctrl-C stops the server.\n" % (s.port, token, s.port, token))
    report("--listen 0.0.0.0 without --token: a token of 128 random bits in the printed address",
           len(token) == 32 and s.printed() == want and s.errors() == "", s.printed(), s.errors())
    port = s.port
    a = request(port, "GET", "/api/status")
    report("no token on a non-loopback server, reached on 127.0.0.1: 401 with WWW-Authenticate: Bearer",
           a.status == 401 and a.header("WWW-Authenticate") == "Bearer" and (a.json() or {}).get("error", {}).get(
               "name") == "TOKEN_REQUIRED", a)
    for label, hdrs in (("a wrong bearer token", [("Authorization", "Bearer " + "0" * 32)]),
                        ("the token cut short", [("Authorization", "Bearer " + token[:-1])]),
                        ("the token in a wrong cookie", [("Cookie", "token=" + token)]),
                        ("the token as Basic", [("Authorization", "Basic " + token)])):
        a = request(port, "GET", "/api/status", headers=hdrs)
        report(label + ": 401", a.status == 401, a)
    for page in ("/", "/overlay", "/nothing"):
        a = request(port, "GET", page)
        report("GET %s without the token: 401" % page, a.status == 401, a)
    a = post(port, "play", {})
    report("POST /api/play without the token: 401", a.status == 401, a)
    a = request(port, "GET", "/api/status", headers=[("Authorization", "Bearer " + token)])
    report("Authorization: Bearer TOKEN: 200", a.status == 200, a)
    a = request(port, "GET", "/overlay?color=red&token=" + token)
    report("GET /overlay?color=red&token=TOKEN: 303 to the address without it, the cookie set HttpOnly, SameSite=Strict",
           a.status == 303 and a.header("Location") == "/overlay?color=red" and a.header("Set-Cookie") ==
           "lyrobe_token=%s; Path=/; HttpOnly; SameSite=Strict" % token, a)
    a = request(port, "GET", "/?token=" + "f" * 32)
    report("GET /?token=WRONG: 401, no cookie", a.status == 401 and a.header("Set-Cookie") is None, a)
    a = request(port, "GET", "/", headers=[("Cookie", "lyrobe_token=" + token)])
    report("the cookie: the page", a.status == 200 and a.body == open(os.path.join(WEB, "index.html"), "rb").read(), a)
    a = request(port, "GET", "/api/status", headers=[("Authorization", "Bearer " + token)], host="evil.example:%d" % port)
    report("the token does not open a wrong Host: 421", a.status == 421, a)
    open_redirect(port, token)
    token_holders(port, token)
    rc = s.stop()
    report("Ctrl-C: the server ends with exit 0", rc == 0, "exit %s" % rc)
    report("the token appears in the output only in the two addresses",
           (s.printed() + s.errors()).count(token) == 2, s.printed(), s.errors())

    given = "given-token-0123456789"
    s = Server("given", "--token", given)
    want = ("page:    http://127.0.0.1:%d/\noverlay: http://127.0.0.1:%d/overlay\n"
            "the token given with --token opens it once: add ?token=TOKEN to the address\n"
            "Ctrl-C stops the server.\n" % (s.port, s.port))
    report("--token on loopback: the addresses without it", s.printed() == want, s.printed())
    a = request(s.port, "GET", "/api/status")
    report("--token on loopback: required too (401 without it)", a.status == 401, a)
    a = request(s.port, "GET", "/api/status", headers=[("Authorization", "Bearer " + given)])
    report("--token on loopback: 200 with it", a.status == 200, a)
    rc = s.stop()
    report("a given token is never printed", given not in s.printed() + s.errors() and rc == 0,
           s.printed(), s.errors(), "exit %s" % rc)


def main():
    command_line()
    standin = Standin("main")
    server = Server("main")
    if server.port == 0:
        server.stop()
        standin.stop()
        return
    port = server.port
    want = ("page:    http://127.0.0.1:%d/\noverlay: http://127.0.0.1:%d/overlay\nCtrl-C stops the server.\n"
            % (port, port))
    report("the printed lines, exactly", server.printed() == want and server.errors() == "", server.printed(),
           server.errors())
    answers = pages(port)
    answers += host_rules(port, standin)
    answers += method_and_type_rules(port, standin)
    api_actions(port, standin)
    kept_alive(port)
    answers += size_and_time_limits(port, standin)
    answers += header_form_rules(port, standin)
    report("no answer above carries a CORS header", no_cors(answers))
    add_rules(port, standin)
    connection_limit(port)
    never_reading(port)
    concurrency(port)
    random_requests(port, standin)
    standin = player_gone_and_hung(port, standin)
    standin = events(port, standin)
    rc = server.stop()
    report("Ctrl-C: lyrobe serve ends with exit 0", rc == 0, "exit %s" % rc, server.errors())
    tokens()
    allow_share(standin)
    standin.stop()


if __name__ == "__main__":
    try:
        main()
    except Exception:  # noqa: BLE001: a fault of the driver is a failed check, with its trace
        import traceback
        report("serve_http.py: ran without a Python error", False, traceback.format_exc())
    finally:
        print("serve_http.py: %d failed" % failures, flush=True)
    sys.exit(1 if failures else 0)
