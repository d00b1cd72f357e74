"""The page's controls, each one request and exactly its messages in the stand-in's journal:
the list, the one play/pause control and the other buttons, the seek bar, the volume, the
equaliser (folded away, its values from flat, the preamp apart, the switch's label), and a
refusal shown with the API's detail."""
import json
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_support import (BASE, NAMES, SHOWS_WITHIN_S, SONG_MS, Marked, Standin, check,
                          drag_range, emulate_media, shown, expect_journal, expect_shows, lyrobe, shows, style_of,
                          text_messages, text_of, wait_for)

# The one play/pause control in each state: its name (what a press does) and its fill, as the
# dark scheme's style sheet gives them (var(--lcd), var(--amber), var(--button)).
PLAY_PAUSE = {
    'playing': ('Pause', 'rgb(90, 230, 120)'),
    'paused': ('Resume', 'rgb(250, 190, 60)'),
    'stopped': ('Play', 'rgb(43, 47, 59)'),
}


def clock(ms):
    return '%d:%02d' % (ms // 60000, ms // 1000 % 60)


def from_flat(v):
    return '+%d' % (v - 32) if v > 32 else '\u2212%d' % (32 - v) if v < 32 else '0'


def run_list_and_buttons(driver):
    emulate_media(driver, 'dark')  # headless chromium prefers light by default
    driver.get(BASE + '/')
    expect_shows('the page shows the entry, the state and a live link', driver,
                 [('title', 'page player'), ('artist', ''), ('state', 'stopped'),
                  ('entry', 'playlist empty'), ('link-text', 'live')], 10)

    # Adding through the page: the name's characters, sent, then its end.
    mark = Marked()
    field = driver.find_element(By.ID, 'name')
    field.send_keys(NAMES[0])
    field.send_keys(Keys.ENTER)
    expect_journal('add ' + NAMES[0] + ' (Enter in the field)', mark, text_messages(NAMES[0]))
    expect_shows('the added entry shows: its place, and its name without folder or extension',
                 driver, [('entry', 'entry 1 of 1'), ('title', '01 Overture'), ('artist', '')])
    check('the field is empty again after the add', field.get_attribute('value') == '',
          'value: %r' % field.get_attribute('value'))
    r = lyrobe('add', NAMES[1], NAMES[2])
    check('lyrobe add (another process) two more', r.returncode == 0, r.stdout, r.stderr)
    expect_shows('the list of three shows', driver, [('entry', 'entry 1 of 3')])

    # The buttons, each one command; the one play/pause control sends what its name says.
    for button, command, state, entry, title in [
            ('play', 40045, 'playing', 1, '01 Overture'),
            ('play', 40046, 'paused', 1, '01 Overture'),
            ('next', 40048, 'paused', 2, '02 Allegro'),
            ('previous', 40044, 'paused', 1, '01 Overture'),
            ('play', 40046, 'playing', 1, '01 Overture'),
            ('stop', 40047, 'stopped', 1, '01 Overture')]:
        mark = Marked()
        label = driver.find_element(By.ID, button).get_attribute('aria-label')
        driver.find_element(By.ID, button).click()
        expect_journal('the %s button (%s)' % (button, label), mark, ['WM_COMMAND %d 0 sent' % command])
        expect_shows('after %s the page shows it' % label, driver,
                     [('state', state), ('entry', 'entry %d of 3' % entry), ('title', title)])
        name, fill = PLAY_PAUSE[state]
        wait_for(lambda: driver.find_element(By.ID, 'play').get_attribute('aria-label') == name, 1)
        got = [driver.find_element(By.ID, 'play').get_attribute('aria-label'),
               style_of(driver, 'play', 'background-color')[0],
               driver.find_element(By.ID, 'now').get_attribute('data-state')]
        check('%s: the play/pause control is "%s" in its colour, the card says %s' % (state, name, state),
              got == [name, fill, state], got)
    check('one play/pause control: no other play or pause button',
          len(driver.find_elements(By.ID, 'pause')) == 0 and
          [b.get_attribute('aria-label') for b in driver.find_elements(By.CSS_SELECTOR, '#transport button')]
          == ['Previous', 'Play', 'Stop', 'Next'],
          [b.get_attribute('aria-label') for b in driver.find_elements(By.CSS_SELECTOR, '#transport button')])

    # A change from another host shows within a second of its end.
    t0 = time.monotonic()
    r = lyrobe('next')
    t1 = time.monotonic()
    seen = shows(driver, 'title', '02 Allegro', SHOWS_WITHIN_S)
    check('lyrobe next from another process shows on the page within %.1f s' % SHOWS_WITHIN_S,
          r.returncode == 0 and seen and text_of(driver, 'entry') == 'entry 2 of 3',
          'lyrobe next: exit %d in %.2f s, %s' % (r.returncode, t1 - t0, r.stdout),
          'the page: %r, %r, %.2f s after' % (text_of(driver, 'title'),
                                             text_of(driver, 'entry'), time.monotonic() - t1))


def run_seek_and_volume(driver):
    # The seek bar, dragged while paused: one seek, to the time under the thumb.
    driver.find_element(By.ID, 'play').click()
    shows(driver, 'state', 'playing', 2)
    driver.find_element(By.ID, 'play').click()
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
    expect_shows('the elapsed and the remaining time show the time let go at', driver,
                 [('position', clock(value)), ('remaining', '\u2212' + clock(SONG_MS - value))], 2)
    r = lyrobe('status', '--json')
    got = json.loads(r.stdout or b'{}').get('position_ms')
    check('the player is at that time (lyrobe status)', got == value, got, value)

    # The volume: unknown (the player tells none) until set; a drag, then the keyboard.
    volume = driver.find_element(By.ID, 'volume')
    got = [text_of(driver, 'volume-value'), volume.get_attribute('data-known'),
           volume.get_attribute('aria-valuetext')]
    check('the volume shows as unknown until it is set', got == ['unknown', 'false', 'unknown'], got)
    mark = Marked()
    drag_range(driver, volume, 0.25)
    wait_for(lambda: mark.actions(), 3)
    v = int(volume.get_attribute('value'))
    expect_journal('a drag of the volume to a quarter', mark, ['WM_USER %d 122 sent' % v])
    check('the volume let go near a quarter (%d of 255)' % v, 40 < v < 90, v)
    got = [text_of(driver, 'volume-value'), volume.get_attribute('data-known')]
    check('once set, the volume shows its number', got == [str(v), 'true'], got)
    mark = Marked()
    volume.send_keys(Keys.END)
    expect_journal('End on the volume', mark, ['WM_USER 255 122 sent'])


def run_equaliser(driver):
    details = driver.find_element(By.ID, 'eq')
    band = driver.find_element(By.ID, 'band-3')
    got = [details.get_attribute('open'), shown(driver, 'band-3'), shown(driver, 'preamp')]
    check('the equaliser is folded away until opened (no band, no preamp shown)',
          got == [None, False, False], got)
    driver.find_element(By.ID, 'eq-summary').click()
    got = wait_for(lambda: shown(driver, 'band-3'), 2)
    check('opened, its bands and the preamp show', got and details.get_attribute('open') == 'true' and
          shown(driver, 'preamp'), details.get_attribute('open'))
    got = [text_of(driver, 'band-value-%d' % i) for i in range(10)] + [text_of(driver, 'preamp-value')]
    check('flat shows as 0, for each band and the preamp', got == ['0'] * 11, got)

    # A drag of band 4 (position 3), then Home on band 10 and on the preamp (position 10).
    mark = Marked()
    drag_range(driver, band, 0.8)
    wait_for(lambda: len(mark.actions()) >= 2, 3)
    b = int(band.get_attribute('value'))
    expect_journal('a drag of equaliser band 4', mark, ['WM_USER 3 127 sent', 'WM_USER %d 128 sent' % b])
    check('band 4 let go high (%d of 63), shown from flat: %s' % (b, from_flat(b)),
          b > 40 and text_of(driver, 'band-value-3') == from_flat(b), b, text_of(driver, 'band-value-3'))
    mark = Marked()
    driver.find_element(By.ID, 'band-9').send_keys(Keys.HOME)
    expect_journal('Home on equaliser band 10', mark, ['WM_USER 9 127 sent', 'WM_USER 0 128 sent'])
    mark = Marked()
    driver.find_element(By.ID, 'preamp').send_keys(Keys.HOME)
    expect_journal('Home on the preamp', mark, ['WM_USER 10 127 sent', 'WM_USER 0 128 sent'])
    got = [text_of(driver, 'band-value-9'), text_of(driver, 'preamp-value'),
           driver.find_element(By.ID, 'preamp').get_attribute('aria-valuetext')]
    check('the bottom of the scale shows as \u221232 from flat', got ==
          ['\u221232', '\u221232', '\u221232 from flat'], got)
    r = lyrobe('call', 'GetEQ', '3')
    check('the player has band 4 at the value (GetEQ 3)',
          r.stdout.decode().strip() == 'GetEQ(3) = %d' % b, r.stdout)
    # The bands are no part of the status: an opened page reads them from the player.
    r = lyrobe('eq', '5', '20')
    r2 = lyrobe('eq', '10', '40')
    driver.refresh()
    ids = ['band-value-3', 'band-value-5', 'band-value-9', 'preamp-value']
    want = [from_flat(b), '\u221212', '\u221232', '+8']
    got = wait_for(lambda: [text_of(driver, i) for i in ids] == want, 5) and want or \
        [text_of(driver, i) for i in ids]
    check('an opened page shows the player\'s bands and preamp (lyrobe eq 5 20, eq 10 40)',
          r.returncode == 0 and r2.returncode == 0 and got == want, got, want, r.stderr, r2.stderr)

    # The switch: its label says its state, here and in the folded summary.
    driver.find_element(By.ID, 'eq-summary').click()
    got = [text_of(driver, 'eq-on-text'), text_of(driver, 'eq-summary-state'),
           driver.find_element(By.ID, 'eq-on').is_selected()]
    check('the switch off: its label says Off', got == ['Off', 'off', False], got)
    mark = Marked()
    driver.find_element(By.ID, 'eq-on').click()
    expect_journal('the equaliser switch on', mark, ['WM_USER 11 127 sent', 'WM_USER 1 128 sent'])
    got = [text_of(driver, 'eq-on-text'), text_of(driver, 'eq-summary-state'),
           driver.find_element(By.ID, 'eq-on').is_selected()]
    check('the switch on: its label says On', got == ['On', 'on', True], got)


def run_entry_place(driver):
    place = driver.find_element(By.ID, 'place')
    place.clear()
    mark = Marked()
    place.send_keys('3', Keys.ENTER)
    expect_journal('entry 3 (Enter in the field)', mark, ['WM_USER 0 124 sent', 'WM_USER 2 121 sent'])
    expect_shows('entry 3 shows', driver, [('entry', 'entry 3 of 3'), ('title', '03 Finale')])
    place.clear()
    mark = Marked()
    place.send_keys('7', Keys.ENTER)
    expect_journal('entry 7 of 3: asked, nothing set', mark, ['WM_USER 0 124 sent'])
    want = 'position: there is no entry 7: the playlist has 3 entries; nothing was set'
    got = wait_for(lambda: driver.find_element(By.ID, 'problem').is_displayed() and
                   text_of(driver, 'problem') == want, 3)
    check('the refusal shows the API\'s detail', got, text_of(driver, 'problem'), want)


def run(driver):
    player = Standin()
    try:
        run_list_and_buttons(driver)
        run_seek_and_volume(driver)
        run_equaliser(driver)
        run_entry_place(driver)
    finally:
        player.stop()
