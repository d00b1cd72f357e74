"""serve_http: the events of GET /api/events."""
import json
import socket
import threading
import time

from harness import LYROBE, Standin, report, request, wine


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
    hung = Standin("events_hung", "--hang-on", "104", hangs=True)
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
