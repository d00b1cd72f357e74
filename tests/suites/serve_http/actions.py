"""serve_http: each API action's exact JSON and journal; no player and a hung one."""
import json
import threading
import time

from harness import LYROBE, STATUS_MESSAGES, TIMEOUT_MS, Standin, post, report, request, wine


def api_actions(port, standin):
    """Each action: its JSON answer and exactly its messages in the journal."""
    a = request(port, "GET", "/api/status")  # the handle is opened with the first call
    standin.mark_now()
    a = request(port, "GET", "/api/status")
    want = {"state": "stopped", "position_ms": 0, "length_ms": 215000, "bit_rate_kbps": 128,
            "sample_rate_khz": 44, "stereo": True, "list_position": 1, "list_length": 0,
            "eq_on": False, "eq_autoload": False, "caption": "lyrobe stand-in player",
            "artist": "", "title": "lyrobe stand-in player", "window_state": "normal", "x": 100, "y": 100, "on_top": False}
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
