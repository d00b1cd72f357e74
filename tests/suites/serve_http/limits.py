"""serve_http: the limits (sizes, slow and idle clients, clients that never read, the
connections) and the load."""
import http.client
import json
import random
import socket
import threading
import time

from harness import (STATUS_KEYS, Answer, error_of, head_bytes, no_cors, non_readers, post, raw, read_answer, report,
                     request)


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


def never_reading(port):
    """64 clients that pipeline 2,000 requests each and never read: their places are freed at the
    30 s bound, and a fresh request is answered within it and a margin."""
    held = non_readers(port, 60)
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
    end = time.time() + 20  # a ceiling: a busy machine closes the 64 one after another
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
    # Not freed by one's end, the place would come only with the 10 s bound on the others'
    # requests (about 8.5 s from now): within 5 s it was that end that let it in.
    report("... and is answered once one of them ends", status == 200 and time.time() - t0 < 5.0,
           "%s after %.1f s" % (status, time.time() - t0))
    late.close()
    for s in held:
        s.close()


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
