#!/usr/bin/env python3
"""The limits of `lyrobe serve` that take their time to prove, on a server of their own beside
serve_http.py's (the two suites run side by side): the sizes and the time bounds of a request,
the 64 connections, and clients that never read their answers (the 30 s bound).

Usage: serve_limits.py BIN OUT (run by serve_limits.sh inside a Wine session). One PASS or FAIL
line per check; the exit status is 1 when one failed. Only 127.0.0.1 is ever connected to.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve_http"))
import harness  # noqa: E402 (the topics' folder first)
from harness import Server, Standin, no_cors, report  # noqa: E402
from limits import connection_limit, never_reading, size_and_time_limits  # noqa: E402


def main():
    standin = Standin("limits")
    server = Server("limits")
    if server.port == 0:
        server.stop()
        standin.stop()
        return
    port = server.port
    answers = size_and_time_limits(port, standin)
    report("no answer above carries a CORS header", no_cors(answers))
    connection_limit(port)
    never_reading(port)
    rc = server.stop()
    report("Ctrl-C: lyrobe serve ends with exit 0", rc == 0, "exit %s" % rc, server.errors())
    standin.stop()


if __name__ == "__main__":
    try:
        main()
    except Exception:  # noqa: BLE001: a fault of the driver is a failed check, with its trace
        import traceback
        report("serve_limits.py: ran without a Python error", False, traceback.format_exc())
    finally:
        print("serve_limits.py: %d failed" % harness.failures, flush=True)
    sys.exit(1 if harness.failures else 0)
