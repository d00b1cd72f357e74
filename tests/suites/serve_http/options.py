"""serve_http: the command line, and the token (--listen, --token)."""
import os
import re
import socket
import time

from harness import LYROBE, WEB, Server, non_readers, post, read_answer, report, request, wine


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

    held = non_readers(port, 30)
    time.sleep(0.5)
    times = []
    for _ in range(3):
        t0 = time.time()
        try:
            a = request(port, "GET", "/api/status", headers=[("Authorization", "Bearer " + token)], timeout=10)
            times.append((a.status, round(time.time() - t0, 2)))
        except OSError as e:
            times.append((repr(e), round(time.time() - t0, 2)))
    # Held out, a token holder would wait for a place until one of the 64 met its 30 s bound:
    # answered within 5 s (up to 2.1 s measured on a busy 2-core machine, the first one taking
    # the place of the oldest of the 64; under 0.1 s on a quiet one) it was never held out.
    report("64 clients without the token that never read: a token holder answered within 5 s, three times",
           all(st == 200 and t <= 5.0 for st, t in times), times)
    for c in held:
        c.close()


def open_redirect(port, token):
    for target, location in (("//evil.example/?token=" + token, "/evil.example/"),
                             ("/\\evil.example/?token=" + token, "/evil.example/"),
                             ("/\\/evil.example?a=1&token=" + token, "/evil.example?a=1")):
        a = request(port, "GET", target)
        report("GET %s: 303 to a path of this server" % target.replace(token, "TOKEN"),
               a.status == 303 and a.header("Location") == location, a)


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
