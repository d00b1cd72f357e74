"""serve_http: the names POST /api/add refuses, the name's length, --allow-share."""
import http.client
import json
import threading
import time

from harness import Answer, Server, Standin, post, report, request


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


def queued_adds_behind_a_slow_player():
    """Adds run one at a time; behind a player that answers each message 8 ms late, one add of
    a 255-byte name takes about 2 s, longer than the 1500 ms time-out, and the two queued
    behind it still arrive whole: their wait starts again when the add before them ends."""
    standin = Standin("slow_adds", "--delay", "8")
    s = Server("slow_adds")
    names = ["Z:\\music\\slow%d" % i + "s" * 237 + ".mp3" for i in range(3)]  # 255 bytes
    standin.mark_now()
    results = [None] * 3

    def one(i):
        try:
            results[i] = post(s.port, "add", {"name": names[i]}, timeout=60)
        except (OSError, http.client.HTTPException) as e:
            results[i] = repr(e)

    threads = [threading.Thread(target=one, args=(i,)) for i in range(3)]
    for t in threads:
        t.start()
    # Statuses while an add holds the player lock longer than the time-out: the server's own add
    # at work is waited for, never its status's failure.
    t0 = time.time()
    while len([l for l in standin.since(0, 0) if l.endswith(" 100 sent")]) < 10 and time.time() - t0 < 20:
        time.sleep(0.02)
    statuses = [request(s.port, "GET", "/api/status", timeout=60) for _ in range(3)]
    for t in threads:
        t.join(90)
    report("statuses while the server's own adds hold the lock longer than the time-out: each 200",
           all(a.status == 200 for a in statuses), statuses)
    got = [l for l in standin.since(3 * 256, 10) if l.endswith(" 100 sent")]
    texts = sorted(got[k * 256:(k + 1) * 256] for k in range(3))
    want = sorted(["WM_USER %d 100 sent" % b for b in n.encode("cp1252")] + ["WM_USER 0 100 sent"]
                  for n in names)
    report("three adds at once behind a player 8 ms late per message: each 200, each name whole",
           all(isinstance(r, Answer) and r.status == 200 for r in results) and texts == want, results)
    s.stop()
    standin.stop()
