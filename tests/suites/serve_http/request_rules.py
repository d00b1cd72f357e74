"""serve_http: the pages, and the rules every request meets (Host, method, type, origin,
headers)."""
import os

from harness import COMMON_HEADERS, WEB, error_of, no_cors, post, raw, report, request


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
