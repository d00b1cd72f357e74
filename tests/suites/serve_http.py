#!/usr/bin/env python3
"""The HTTP side of `lyrobe serve`, driven from Linux over 127.0.0.1 against lyrobe.exe under
Wine with the stand-in player: each security rule refused with its status, each API action with
the stand-in journal's exact messages and its exact JSON, the events, the limits, a hung and a
missing player, 200 requests at once and 2,000 random ones.

Usage: serve_http.py BIN OUT (run by serve_http.sh inside a Wine session). One PASS or FAIL line
per check; the exit status is 1 when one failed. Only 127.0.0.1 is ever connected to.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve_http"))
import harness  # noqa: E402 (the topics' folder first)
from harness import Server, Standin, no_cors, report  # noqa: E402
from actions import api_actions, player_gone_and_hung  # noqa: E402
from add_names import add_rules, allow_share, queued_adds_behind_a_slow_player  # noqa: E402
from event_stream import events  # noqa: E402
# The limits that take their time (sizes and time bounds, the 64 connections, clients that
# never read) are serve_limits.py's, on a server of their own.
from limits import concurrency, kept_alive, random_requests  # noqa: E402
from options import command_line, tokens  # noqa: E402
from request_rules import header_form_rules, host_rules, method_and_type_rules, pages  # noqa: E402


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
    answers += header_form_rules(port, standin)
    report("no answer above carries a CORS header", no_cors(answers))
    add_rules(port, standin)
    concurrency(port)
    random_requests(port, standin)
    standin = player_gone_and_hung(port, standin)
    standin = events(port, standin)
    rc = server.stop()
    report("Ctrl-C: lyrobe serve ends with exit 0", rc == 0, "exit %s" % rc, server.errors())
    tokens()
    allow_share(standin)
    standin.stop()
    queued_adds_behind_a_slow_player()


if __name__ == "__main__":
    try:
        main()
    except Exception:  # noqa: BLE001: a fault of the driver is a failed check, with its trace
        import traceback
        report("serve_http.py: ran without a Python error", False, traceback.format_exc())
    finally:
        print("serve_http.py: %d failed" % harness.failures, flush=True)
    sys.exit(1 if harness.failures else 0)
