#!/usr/bin/python3
"""The page and the overlay of `lyrobe serve` in a real browser.

test_page.py BIN OUT: Debian's chromium, headless, driven by python3-selenium through
chromium-driver, against BIN/lyrobe.exe serve under Wine (the Wine session of the suite that
runs it, tests/suites/serve_page.sh) and the stand-in player BIN/lyrobe-standin.exe, whose
journal is compared exactly; axe-core (LYROBE_AXE: its axe.min.js) checks what a screen reader
and a keyboard meet. The server listens on 127.0.0.1 only. One line "PASS NAME" or "FAIL NAME"
(details indented below) per check; the exit status is the number of failures (at most 100).

The checks, by topic: page_controls.py (each control and its messages), page_states.py (the
link to the player, the keyboard, the token), page_looks.py (reading from across the room: the
entry's lines, large times, the two schemes, a phone, accessibility), overlay_checks.py (the
strip for streaming software); what they share is page_support.py.
"""
import os
import sys

import overlay_checks
import page_controls
import page_looks
import page_states
import page_support
from page_support import BASE, OUT, browser, check, start_server


def main():
    os.makedirs(OUT, exist_ok=True)
    try:
        server = start_server()
    except RuntimeError as e:
        check('lyrobe serve answers on ' + BASE, False, e, open(os.path.join(OUT, 'serve.log')).read())
        return 1
    try:
        driver = browser(1280, 900)
        try:
            page_controls.run(driver)
            page_states.run(driver)
            page_looks.run(driver)
            overlay_checks.run(driver)
        finally:
            driver.quit()
    except Exception as e:  # a step that could not run at all is one failure, named
        check('the browser checks ran to their end', False, repr(e))
    finally:
        server.kill()
        server.wait()
    return min(page_support.failures, 100)


if __name__ == '__main__':
    sys.exit(main())
