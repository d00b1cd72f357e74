"""What the page suite's checks share: the checks' lines, the stand-in and its journal, the
server, the browser and the accessibility engine.

Imported by test_page.py (the suite's entry, BIN OUT on its command line) and by its topics
(page_controls.py, page_states.py, page_looks.py, overlay_checks.py). The server listens on
127.0.0.1 only. One line "PASS NAME" or "FAIL NAME" (details indented below) per check.
"""
import json
import os
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By


BIN, OUT = sys.argv[1], sys.argv[2]
LYROBE = os.path.join(BIN, 'lyrobe.exe')
STANDIN = os.path.join(BIN, 'lyrobe-standin.exe')
JOURNAL = os.path.join(OUT, 'journal.txt')
TIMEOUT_MS = 1000           # the server's time for the player to answer each message
SHOWS_WITHIN_S = 1.0        # a change shows on the page within this
SONG_MS = 215000            # every entry of the stand-in
NAMES = ['C:\\Music\\01 Overture.mp3', 'C:\\Music\\02 Allegro.mp3', 'C:\\Music\\03 Finale.mp3']
# axe-core's axe.min.js (scripts/node-deps.sh fetches it; the suite says where)
AXE = os.environ.get('LYROBE_AXE', '')

failures = 0


def check(name, ok, *details):
    global failures
    if ok:
        print('PASS ' + name, flush=True)
    else:
        failures += 1
        print('FAIL ' + name, flush=True)
        for d in details:
            for line in str(d).splitlines():
                print('  ' + line, flush=True)


def winpath(path):
    return 'Z:' + path.replace('/', '\\')


def wait_for(condition, seconds, step=0.05):
    """condition() until it is true or the time is up; its last value."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= end:
            return value
        time.sleep(step)


# ---- the player and its journal -------------------------------------------------------------
class Standin:
    def __init__(self, *options):
        self.log = open(os.path.join(OUT, 'standin.log'), 'ab')
        self.proc = subprocess.Popen(
            ['wine', STANDIN, '--journal', winpath(JOURNAL), '--title', 'page player', *options],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        self.mark = 0
        up = subprocess.run(['wine', LYROBE, 'wait'], stdin=subprocess.DEVNULL,
                            capture_output=True).returncode == 0
        if not up:
            raise RuntimeError('the stand-in did not answer')

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.log.close()


def journal_lines():
    """The journal's lines without their time; a WM_SETTEXT's pointer as PTR."""
    try:
        with open(JOURNAL, encoding='latin-1') as f:
            lines = [line.rstrip('\r\n').split(' ', 1)[1] for line in f if ' ' in line]
    except FileNotFoundError:
        return []
    out = []
    for line in lines:
        if line.startswith('WM_SETTEXT 0 '):
            parts = line.split(' ', 3)
            line = ' '.join(['WM_SETTEXT', '0', 'PTR'] + parts[3:])
        out.append(line)
    return out


# The server reads the status over and over for its events, on a thread of its own: those
# reads come between (and amid) the messages of an action. A read is this sequence, whole, in
# this order (the host library's status read); the version question may come when the host
# library looks for its player again.
STATUS_READ = [
    'WM_USER 0 104 sent', 'WM_USER 0 105 sent', 'WM_USER 1 105 sent', 'WM_USER 1 126 sent',
    'WM_USER 0 126 sent', 'WM_USER 2 126 sent', 'WM_USER 0 125 sent', 'WM_USER 0 124 sent',
    'WM_USER 11 127 sent', 'WM_USER 12 127 sent',
]
# GET /api/eq, which the page asks at its start: the ten bands, the preamp and the two switches.
EQ_READ = ['WM_USER %d 127 sent' % k for k in range(13)]
READS = (STATUS_READ, EQ_READ)
VERSION = 'WM_USER 0 0 sent'

# The server reads on more than one thread (its events and a page's requests): up to this many
# reads may be under way at once, their messages mixed.
READERS = 4


def interleaves(lines, expected):
    """True when `lines` are exactly the `expected` messages, in their order, mixed with reads
    (the status's, the equaliser's) in theirs: every other line must continue one of the reads
    under way, in its sequence (a read under way at the mark goes on from wherever it was), or
    begin a new one, and nothing is left over. An equaliser set (selector 128) must follow its
    query (127) at once: a read's question between the two would have the player set another
    position."""
    # (expected messages seen, the reads under way as (kind, index of its next message),
    #  reads taken up from before the mark, last line was expected)
    states = {(0, (), 0, False)}
    for line in lines:
        after = set()
        for e, reads, cut, tight in states:
            if e < len(expected) and line == expected[e] and (tight or not line.endswith(' 128 sent')):
                after.add((e + 1, reads, cut, True))
            if line == VERSION:
                after.add((e, reads, cut, False))
            for kind, read in enumerate(READS):
                for k, m in enumerate(read):
                    if m != line:
                        continue
                    rest = [(kind, k + 1)] if k + 1 < len(read) else []
                    if (kind, k) in reads:  # the next message of a read under way
                        going = list(reads)
                        going.remove((kind, k))
                        after.add((e, tuple(sorted(going + rest)), cut, False))
                    if len(reads) >= READERS:
                        continue
                    if k == 0:  # a new read
                        after.add((e, tuple(sorted(list(reads) + rest)), cut, False))
                    elif cut < READERS:  # a read that began before the mark
                        after.add((e, tuple(sorted(list(reads) + rest)), cut + 1, False))
        states = after
        if not states:
            return False
    return any(e == len(expected) for e, _, _, _ in states)


class Marked:
    """The journal from a mark on."""

    def __init__(self):
        self.at = len(journal_lines())

    def lines(self):
        return journal_lines()[self.at:]

    def matches(self, expected):
        return interleaves(self.lines(), expected)

    def actions(self):
        """The lines that are no status read (for finding what an action sent)."""
        return [line for line in self.lines() if line not in STATUS_READ and line != VERSION]


def expect_journal(name, mark, expected, settle=0.4):
    """One check: since the mark, exactly the action's messages among the status reads, once
    they are all there, and still so a moment later (nothing more came)."""
    wait_for(lambda: mark.matches(expected), 5)
    time.sleep(settle)
    check(name + ': the journal', mark.matches(expected),
          'expected, among status reads: ' + json.dumps(expected), 'every line since the mark:',
          *mark.lines())


def text_messages(text):
    return ['WM_USER %d 100 sent' % b for b in text.encode('cp1252')] + ['WM_USER 0 100 sent']


def lyrobe(*args):
    return subprocess.run(['wine', LYROBE, *args], stdin=subprocess.DEVNULL, capture_output=True)


# ---- the server -----------------------------------------------------------------------------
def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


PORT = free_port()
BASE = 'http://127.0.0.1:%d' % PORT


def server_answers(base=BASE):
    """True when the server answers /api/status at all (503 with no player, 401 without a
    token are answers)."""
    try:
        with urllib.request.urlopen(base + '/api/status', timeout=5):
            return True
    except urllib.error.HTTPError:
        return True
    except Exception:
        return False


def start_server():
    log = open(os.path.join(OUT, 'serve.log'), 'wb')
    proc = subprocess.Popen(['wine', LYROBE, '--timeout', str(TIMEOUT_MS), 'serve', '--port',
                             str(PORT)], stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    if not wait_for(server_answers, 30, 0.2):
        raise RuntimeError('lyrobe serve did not answer on ' + BASE)
    return proc



# ---- the browser ----------------------------------------------------------------------------
def browser(width, height):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for arg in ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                '--window-size=%d,%d' % (width, height), '--hide-scrollbars']:
        options.add_argument(arg)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    # A headless window is at least 500 px wide: a phone's screen is emulated.
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 600})
    return driver


def text_of(driver, element_id):
    try:
        return driver.find_element(By.ID, element_id).get_attribute('textContent')
    except WebDriverException:
        return None


def shows(driver, element_id, text, seconds=SHOWS_WITHIN_S):
    """Waits up to `seconds` for the element to show exactly `text`; True when it did."""
    return bool(wait_for(lambda: text_of(driver, element_id) == text, seconds))


def expect_shows(name, driver, pairs, seconds=SHOWS_WITHIN_S):
    """One check: every (id, text) shows within `seconds` of now."""
    t0 = time.monotonic()
    ok = all(shows(driver, i, t, max(0.05, seconds - (time.monotonic() - t0))) for i, t in pairs)
    got = ['%s: %r (expected %r)' % (i, text_of(driver, i), t) for i, t in pairs]
    check(name, ok, 'within %.1f s:' % seconds, *got)


def drag_range(driver, element, fraction):
    """Holds the range input's thumb where its value is, drags it to `fraction` of its run
    (left to right, or bottom to top for an upright one), lets it go."""
    width, height = element.size['width'], element.size['height']
    lo, hi = float(element.get_attribute('min')), float(element.get_attribute('max'))
    now = (float(element.get_attribute('value')) - lo) / (hi - lo) if hi > lo else 0
    thumb = 22  # the thumb's centre runs from half a thumb in from each end
    upright = height > width

    def at(f):  # the offset from the element's centre, as (x, y)
        if upright:
            return 0, int(height / 2 - thumb / 2 - f * (height - thumb))
        return int(thumb / 2 + f * (width - thumb) - width / 2), 0

    (x0, y0), (x1, y1) = at(now), at(fraction)
    half = ((x1 - x0) // 2, (y1 - y0) // 2)
    ActionChains(driver).move_to_element_with_offset(element, x0, y0).click_and_hold().pause(0.1) \
        .move_by_offset(*half).pause(0.1) \
        .move_by_offset(x1 - x0 - half[0], y1 - y0 - half[1]).pause(0.1).release().perform()


def style_of(driver, element_id, *properties):
    """The element's computed values of `properties` (CSS names), as a list."""
    return driver.execute_script(
        "const s = getComputedStyle(document.getElementById(arguments[0]));"
        "return arguments[1].map(p => s.getPropertyValue(p));", element_id, list(properties))


def shown(driver, element_id):
    """True when the element is drawn (not in a closed <details>, not hidden)."""
    return driver.execute_script(
        "return document.getElementById(arguments[0]).checkVisibility()", element_id)


def disabled_controls(driver):
    """(the ids of the page's buttons and fields that are disabled, of those that are not)."""
    return driver.execute_script(
        "const all = [...document.querySelectorAll('main button, main input')];"
        "return [all.filter(e => e.disabled).map(e => e.id), all.filter(e => !e.disabled).map(e => e.id)]")


# ---- the media the page is shown for, and the accessibility engine ---------------------------
def emulate_media(driver, scheme='dark', motion='no-preference'):
    """Shows the page as for a user who prefers `scheme` colours and `motion`."""
    driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [
        {'name': 'prefers-color-scheme', 'value': scheme},
        {'name': 'prefers-reduced-motion', 'value': motion}]})


def axe_violations(driver):
    """axe-core's violations of impact serious or critical on the page as it is now: (a line per
    rule, 'rule (impact): targets', None), or (None, why) when axe-core could not run."""
    if not AXE or not os.path.isfile(AXE):
        return None, 'no axe-core at %r (scripts/node-deps.sh fetches it)' % AXE
    with open(AXE, encoding='utf-8') as f:
        driver.execute_script(f.read())
    result = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']}).then(r => done(r.violations.map(v =>"
        " ({id: v.id, impact: v.impact, nodes: v.nodes.slice(0, 5).map(n => n.target.join(' '))}))),"
        " e => done({error: String(e)}));")
    if isinstance(result, dict):
        return None, result.get('error')
    bad = [v for v in result if v['impact'] in ('serious', 'critical')]
    return ['%s (%s): %s' % (v['id'], v['impact'], ', '.join(v['nodes'])) for v in bad], None


def expect_accessible(name, driver):
    """One check: axe-core finds no violation of impact serious or critical."""
    bad, why = axe_violations(driver)
    check(name + ': no serious or critical accessibility violation (axe-core)', bad == [],
          why or '', *(bad or []))
