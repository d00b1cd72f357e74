#!/usr/bin/python3
"""The page and the overlay of `lyrobe serve` in a real browser.

test_page.py BIN OUT: Debian's chromium, headless, driven by python3-selenium through
chromium-driver, against BIN/lyrobe.exe serve under Wine (the Wine session of the suite that
runs it, tests/suites/serve_page.sh) and the stand-in player BIN/lyrobe-standin.exe, whose
journal is compared exactly. The server listens on 127.0.0.1 only. One line "PASS NAME" or
"FAIL NAME" (details indented below) per check; the exit status is the number of failures
(at most 100).
"""
import json
import os
import socket
import struct
import subprocess
import sys
import time
import urllib.error
import urllib.request
import zlib

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

BIN, OUT = sys.argv[1], sys.argv[2]
LYROBE = os.path.join(BIN, 'lyrobe.exe')
STANDIN = os.path.join(BIN, 'lyrobe-standin.exe')
JOURNAL = os.path.join(OUT, 'journal.txt')
TIMEOUT_MS = 1000           # the server's time for the player to answer each message
SHOWS_WITHIN_S = 1.0        # a change shows on the page within this
SONG_MS = 215000            # every entry of the stand-in
NAMES = ['C:\\Music\\01 Overture.mp3', 'C:\\Music\\02 Allegro.mp3', 'C:\\Music\\03 Finale.mp3']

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


# ---- PNG pixels (for the overlay's transparency) ---------------------------------------------
def png_pixels(data):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA or RGB PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
            channels = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + channels]) + ((255,) if channels == 3 else ())
                     for i in range(0, stride, channels)])
        prev = line
    return width, height, rows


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


def run_page_checks(driver):
    player = Standin()
    try:
        driver.get(BASE + '/')
        expect_shows('the page shows the caption, the state and a live link', driver,
                     [('caption', 'page player'), ('state', 'stopped'), ('entry', 'playlist empty'),
                      ('link-text', 'live')], 10)

        # Adding through the page: the name's characters, sent, then its end.
        mark = Marked()
        field = driver.find_element(By.ID, 'name')
        field.send_keys(NAMES[0])
        field.send_keys(Keys.ENTER)
        expect_journal('add ' + NAMES[0] + ' (Enter in the field)', mark, text_messages(NAMES[0]))
        expect_shows('the added entry shows: its place, and the caption names it', driver,
                     [('entry', 'entry 1 of 1'), ('caption', '01 Overture.mp3')])
        check('the field is empty again after the add', field.get_attribute('value') == '',
              'value: %r' % field.get_attribute('value'))
        r = lyrobe('add', NAMES[1], NAMES[2])
        check('lyrobe add (another process) two more', r.returncode == 0, r.stdout, r.stderr)
        expect_shows('the list of three shows', driver, [('entry', 'entry 1 of 3')])

        # The buttons, each one command.
        for button, command, state, entry, caption in [
                ('play', 40045, 'playing', 1, '01 Overture.mp3'),
                ('pause', 40046, 'paused', 1, '01 Overture.mp3'),
                ('next', 40048, 'paused', 2, '02 Allegro.mp3'),
                ('previous', 40044, 'paused', 1, '01 Overture.mp3'),
                ('stop', 40047, 'stopped', 1, '01 Overture.mp3')]:
            mark = Marked()
            driver.find_element(By.ID, button).click()
            expect_journal('the %s button' % button, mark, ['WM_COMMAND %d 0 sent' % command])
            expect_shows('after %s the page shows it' % button, driver,
                         [('state', state), ('entry', 'entry %d of 3' % entry), ('caption', caption)])
        pressed = driver.find_element(By.ID, 'play').get_attribute('aria-pressed')
        check('play is not pressed while stopped (aria-pressed)', pressed == 'false', pressed)

        # A change from another host shows within a second of its end.
        t0 = time.monotonic()
        r = lyrobe('next')
        t1 = time.monotonic()
        seen = shows(driver, 'caption', '02 Allegro.mp3', SHOWS_WITHIN_S)
        check('lyrobe next from another process shows on the page within %.1f s' % SHOWS_WITHIN_S,
              r.returncode == 0 and seen and text_of(driver, 'entry') == 'entry 2 of 3',
              'lyrobe next: exit %d in %.2f s, %s' % (r.returncode, t1 - t0, r.stdout),
              'the page: %r, %r, %.2f s after' % (text_of(driver, 'caption'),
                                                 text_of(driver, 'entry'), time.monotonic() - t1))

        # The seek bar, dragged while paused: one seek, to the time under the thumb.
        driver.find_element(By.ID, 'play').click()
        driver.find_element(By.ID, 'pause').click()
        shows(driver, 'state', 'paused', 2)
        time.sleep(0.5)
        seek = driver.find_element(By.ID, 'seek')
        mark = Marked()
        drag_range(driver, seek, 0.5)
        # The time is the one under the thumb when it was let go: read from the journal's one
        # seek, then checked against the middle and against what the page shows.
        wait_for(lambda: mark.actions(), 3)
        first = (mark.actions() or ['?'])[0].split(' ')
        value = int(first[1]) if len(first) == 4 and first[1].isdigit() else -1
        expect_journal('a drag of the seek bar to the middle', mark, ['WM_USER %d 106 sent' % value])
        check('the drag let go near the middle (%d of %d ms)' % (value, SONG_MS),
              0.4 * SONG_MS < value < 0.6 * SONG_MS, value)
        clock = '%d:%02d' % (value // 60000, value // 1000 % 60)
        expect_shows('the position shows the time let go at', driver, [('position', clock)], 2)
        r = lyrobe('status', '--json')
        got = json.loads(r.stdout or b'{}').get('position_ms')
        check('the player is at that time (lyrobe status)', got == value, got, value)

        # The volume: a drag, then the keyboard (End: the top).
        volume = driver.find_element(By.ID, 'volume')
        mark = Marked()
        drag_range(driver, volume, 0.25)
        wait_for(lambda: mark.actions(), 3)
        v = int(volume.get_attribute('value'))
        expect_journal('a drag of the volume to a quarter', mark, ['WM_USER %d 122 sent' % v])
        check('the volume let go near a quarter (%d of 255)' % v, 40 < v < 90, v)
        check('the volume shows its number', text_of(driver, 'volume-value') == str(v),
              text_of(driver, 'volume-value'))
        mark = Marked()
        volume.send_keys(Keys.END)
        expect_journal('End on the volume', mark, ['WM_USER 255 122 sent'])

        # An equaliser band: a drag of band 4 (position 3), then Home on band 10.
        band = driver.find_element(By.ID, 'band-3')
        mark = Marked()
        drag_range(driver, band, 0.8)
        wait_for(lambda: len(mark.actions()) >= 2, 3)
        b = int(band.get_attribute('value'))
        expect_journal('a drag of equaliser band 4', mark, ['WM_USER 3 127 sent', 'WM_USER %d 128 sent' % b])
        check('band 4 let go high (%d of 63)' % b, b > 40, b)
        mark = Marked()
        driver.find_element(By.ID, 'band-9').send_keys(Keys.HOME)
        expect_journal('Home on equaliser band 10', mark, ['WM_USER 9 127 sent', 'WM_USER 0 128 sent'])
        r = lyrobe('call', 'GetEQ', '3')
        check('the player has band 4 at the value (GetEQ 3)',
              r.stdout.decode().strip() == 'GetEQ(3) = %d' % b, r.stdout)
        # The bands are no part of the status: an opened page reads them from the player.
        r = lyrobe('eq', '5', '20')
        driver.refresh()
        values = lambda: [driver.find_element(By.ID, 'band-%d' % i).get_attribute('value') for i in (3, 5, 9)]
        got = wait_for(lambda: values() == [str(b), '20', '0'] and values(), 5) or values()
        check('an opened page shows the player\'s bands (band 6 set by lyrobe eq)',
              r.returncode == 0 and got == [str(b), '20', '0'], got, r.stdout, r.stderr)

        # The equaliser switch.
        mark = Marked()
        driver.find_element(By.ID, 'eq-on').click()
        expect_journal('the equaliser switch on', mark, ['WM_USER 11 127 sent', 'WM_USER 1 128 sent'])
        check('the switch shows on', driver.find_element(By.ID, 'eq-on').is_selected())

        # The entry's place: 3, Enter.
        place = driver.find_element(By.ID, 'place')
        place.clear()
        mark = Marked()
        place.send_keys('3', Keys.ENTER)
        expect_journal('entry 3 (Enter in the field)', mark, ['WM_USER 0 124 sent', 'WM_USER 2 121 sent'])
        expect_shows('entry 3 shows', driver, [('entry', 'entry 3 of 3'), ('caption', '03 Finale.mp3')])
        place.clear()
        mark = Marked()
        place.send_keys('7', Keys.ENTER)
        expect_journal('entry 7 of 3: asked, nothing set', mark, ['WM_USER 0 124 sent'])
        check('the refusal shows', wait_for(lambda: driver.find_element(By.ID, 'problem').is_displayed(), 3),
              text_of(driver, 'problem'))

        # The keyboard: Tab goes from the skip link through the controls in the order shown.
        driver.refresh()  # focus starts at the top of the page
        shows(driver, 'link-text', 'live', 10)
        order = []
        for _ in range(14):
            ActionChains(driver).send_keys(Keys.TAB).perform()
            order.append(driver.switch_to.active_element.get_attribute('id') or
                         driver.switch_to.active_element.get_attribute('class'))
        want = ['skip', 'seek', 'previous', 'play', 'pause', 'stop', 'next', 'volume', 'place', 'go',
                'name', 'add-button', 'eq-on', 'band-0']
        check('Tab goes through the controls in the order shown', order == want, order, want)
        outline = driver.execute_script(
            "const e = document.getElementById('play'); e.focus();"
            "return getComputedStyle(e).outlineStyle + ' ' + getComputedStyle(e).outlineWidth;")
        check('focus shows (an outline on the focused button)', outline.startswith('solid') and
              not outline.endswith(' 0px'), outline)
        names = driver.execute_script(
            "return ['previous','play','pause','stop','next'].map(i => document.getElementById(i)"
            ".getAttribute('aria-label')).concat([...document.querySelectorAll('input')].map(e =>"
            " e.labels && e.labels.length ? e.labels[0].textContent.trim() : '(none)'))")
        check('every button and field has a name a screen reader reads',
              '(none)' not in names and '' not in names, names)
        live = driver.find_element(By.ID, 'announce')
        check('a live region tells the state', live.get_attribute('role') == 'status' and
              live.get_attribute('aria-live') == 'polite' and live.get_attribute('textContent') != '',
              live.get_attribute('textContent'))

        # The player goes away: "no player"; another starts: the page comes back by itself.
        r = lyrobe('close')
        expect_shows('the player closed: the page says no player', driver,
                     [('link-text', 'no player')], 5)
        player.stop()
        player = Standin('--hang-on', '122')
        expect_shows('a player started again: the page is live again by itself', driver,
                     [('link-text', 'live'), ('caption', 'page player'), ('entry', 'playlist empty')], 5)

        # The player hangs (on the volume): "the player does not answer"; a fresh one: live.
        driver.find_element(By.ID, 'volume').send_keys(Keys.HOME)
        expect_shows('the player hung: the page says it does not answer', driver,
                     [('link-text', 'the player does not answer')], TIMEOUT_MS / 1000 + 4)
        player.stop()
        player = Standin()
        expect_shows('the hung player ended and another started: live again by itself', driver,
                     [('link-text', 'live'), ('state', 'stopped')], 10)
    finally:
        player.stop()


def run_phone_checks():
    driver = browser(390, 844)
    try:
        driver.get(BASE + '/')
        wait_for(lambda: driver.find_elements(By.ID, 'band-9'), 10)
        small = driver.execute_script(
            "return [...document.querySelectorAll('button, input, .switch')].filter(e => {"
            " const r = e.getBoundingClientRect(); return r.width && (r.width < 44 || r.height < 44);"
            "}).map(e => (e.id || e.className) + ' ' + Math.round(e.getBoundingClientRect().width) + 'x' +"
            " Math.round(e.getBoundingClientRect().height))")
        check('on a phone (390 px) every control is at least 44 x 44 px', small == [], small)
        wide = driver.execute_script('return document.documentElement.scrollWidth')
        check('on a phone nothing is wider than the screen', wide <= 390, wide)
    finally:
        driver.quit()


def run_overlay_checks(driver):
    player = Standin()
    try:
        lyrobe('add', NAMES[1])
        driver.execute_cdp_cmd('Emulation.setDefaultBackgroundColorOverride',
                               {'color': {'r': 0, 'g': 0, 'b': 0, 'a': 0}})
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 800, 'height': 200, 'deviceScaleFactor': 1, 'mobile': False})
        driver.get(BASE + '/overlay?show=caption,time,progress&accent=%23ff0000')
        expect_shows('the overlay shows the caption', driver, [('caption', '02 Allegro.mp3')], 5)
        bg = driver.execute_script(
            "return [getComputedStyle(document.documentElement).backgroundColor,"
            " getComputedStyle(document.body).backgroundColor,"
            " getComputedStyle(document.getElementById('strip')).backgroundColor]")
        check('the overlay\'s background is transparent (computed)', bg == ['rgba(0, 0, 0, 0)'] * 3, bg)
        # A screenshot shows what the browser has drawn, which may come a frame or more after
        # the text is set: the screenshot is taken again until the bar's track is drawn there
        # (its unfilled end: not transparent), under a ceiling, after the fonts and two frames.
        driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            " document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(done)))")

        def drawn():
            w, h, rows = png_pixels(driver.get_screenshot_as_png())
            bar = driver.find_element(By.ID, 'progress').rect
            px = rows[int(bar['y'] + bar['height'] / 2)][int(bar['x'] + bar['width'] - 4)]
            return (px[3] > 0, rows[h - 5][w - 5], px, bar)

        painted = wait_for(lambda: (lambda d: d if d[0] else None)(drawn()), 10, 0.2) or drawn()
        _, corner, px, bar = painted
        check('below the strip the screenshot is transparent (alpha 0)', corner[3] == 0, corner)
        check('the progress bar is drawn (alpha above 0)', px[3] > 0, px, bar)
        text = driver.execute_script(
            "return [...document.querySelectorAll('#strip > span')].filter(e => !e.hidden).map(e => e.id)")
        check('show= gives the parts in its order', text == ['caption', 'time', 'progress'], text)
        colour = driver.execute_script(
            "return getComputedStyle(document.getElementById('bar')).backgroundColor")
        check('accent=%23ff0000 colours the bar', colour == 'rgb(255, 0, 0)', colour)

        # Values that are no colour, size or part are ignored; none reaches the page as markup.
        driver.get(BASE + '/overlay?show=caption,%3Cimg%20src%3Dx%3E,time&color=red;background:url(x)'
                   '&background=%3C/style%3E&size=99999&align=%22%3E%3Cb%3E')
        shows(driver, 'caption', '02 Allegro.mp3', 5)
        got = driver.execute_script(
            "const s = getComputedStyle(document.getElementById('strip'));"
            "return [document.querySelectorAll('img, b').length, s.color, s.backgroundColor, s.fontSize,"
            " document.getElementById('strip').dataset.align,"
            " [...document.querySelectorAll('#strip > span')].filter(e => !e.hidden).map(e => e.id).join()]")
        check('bad query values are ignored (no markup, the default colours and size)',
              got == [0, 'rgb(255, 255, 255)', 'rgba(0, 0, 0, 0)', '28px', 'left', 'caption,time'], got)
        driver.get(BASE + '/overlay?color=gold&background=%2300000080&size=40')
        shows(driver, 'caption', '02 Allegro.mp3', 5)
        got = driver.execute_script(
            "const s = getComputedStyle(document.getElementById('strip'));"
            "return [s.color, s.backgroundColor, s.fontSize]")
        check('color=gold, background=#00000080, size=40', got ==
              ['rgb(255, 215, 0)', 'rgba(0, 0, 0, 0.5)', '40px'], got)
        lyrobe('close')
        hidden = wait_for(lambda: driver.execute_script(
            "return getComputedStyle(document.getElementById('strip')).opacity") == '0', 5)
        check('with no player the overlay draws nothing', hidden)
    finally:
        player.stop()


def run_token_checks(driver):
    """The page opened at the address a server with a token prints: the cookie carries it."""
    token = 'page-test-token-0123456789'
    port = free_port()
    base = 'http://127.0.0.1:%d' % port
    log = open(os.path.join(OUT, 'serve-token.log'), 'wb')
    server = subprocess.Popen(['wine', LYROBE, 'serve', '--port', str(port), '--token', token],
                              stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    player = Standin()
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': 1280, 'height': 900, 'deviceScaleFactor': 1, 'mobile': False})
    try:
        wait_for(lambda: server_answers(base), 30, 0.2)
        driver.get(base + '/')
        body = driver.find_element(By.TAG_NAME, 'body').get_attribute('textContent')
        check('without the token the page is refused (TOKEN_REQUIRED)', 'TOKEN_REQUIRED' in body, body[:300])
        driver.get(base + '/?token=' + token)
        expect_shows('opened with ?token=, the page is live', driver,
                     [('link-text', 'live'), ('caption', 'page player')], 10)
        check('the address no longer shows the token', 'token' not in driver.current_url,
              driver.current_url)
        mark = Marked()
        driver.find_element(By.ID, 'stop').click()
        expect_journal('the stop button, through the token\'s cookie', mark, ['WM_COMMAND 40047 0 sent'])
    finally:
        player.stop()
        server.kill()
        server.wait()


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
            run_page_checks(driver)
            run_overlay_checks(driver)
            run_token_checks(driver)
        finally:
            driver.quit()
        run_phone_checks()
    except Exception as e:  # a step that could not run at all is one failure, named
        check('the browser checks ran to their end', False, repr(e))
    finally:
        server.kill()
        server.wait()
    return min(failures, 100)


if __name__ == '__main__':
    sys.exit(main())
