"""The page's link to the player and its keyboard: the order of focus, the names a screen
reader reads, the live region; no player and a hung player shown on the whole now-playing card
with every control disabled, and the page back by itself; the page opened with the token that
a server prints."""
import os
import subprocess

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_support import (LYROBE, OUT, TIMEOUT_MS, Marked, Standin, check, disabled_controls,
                          expect_accessible, expect_journal, expect_shows, free_port, lyrobe,
                          server_answers, shows, text_of, wait_for)


def run_keyboard(driver):
    # Tab goes from the skip link through the controls in the order shown; the folded
    # equaliser is one stop, its summary.
    # The page still open from before comes back by itself once the server's events see the
    # new player; a page opened after that starts live (not with the old player's end).
    expect_shows('a new player: the open page is live again by itself', driver,
                 [('link-text', 'live')], 10)
    driver.refresh()  # focus starts at the top of the page
    expect_shows('opened again: the page is live', driver, [('link-text', 'live')], 10)
    got = wait_for(lambda: disabled_controls(driver)[0] == [], 5)
    check('live: every control enabled', got, disabled_controls(driver), text_of(driver, 'link-text'))
    order = []
    for _ in range(13):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        order.append(driver.switch_to.active_element.get_attribute('id') or
                     driver.switch_to.active_element.get_attribute('class'))
    want = ['skip', 'seek', 'previous', 'play', 'stop', 'next', 'volume', 'place', 'go',
            'name', 'add-button', 'eq-summary', 'skip']
    check('Tab goes through the controls in the order shown (the equaliser folded: one stop)',
          order[:12] == want[:12], order, want)
    driver.execute_script("document.getElementById('eq-summary').focus()")
    ActionChains(driver).send_keys(Keys.ENTER).perform()  # opens it
    order = []
    for _ in range(4):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        order.append(driver.switch_to.active_element.get_attribute('id'))
    check('opened by Enter, the equaliser\'s switch, preamp and bands follow its summary',
          order == ['eq-on', 'preamp', 'band-0', 'band-1'], order)
    outline = driver.execute_script(
        "const e = document.getElementById('play'); e.focus();"
        "return getComputedStyle(e).outlineStyle + ' ' + getComputedStyle(e).outlineWidth;")
    check('focus shows (an outline on the focused button)', outline.startswith('solid') and
          not outline.endswith(' 0px'), outline)
    names = driver.execute_script(
        "return ['previous','play','stop','next'].map(i => document.getElementById(i)"
        ".getAttribute('aria-label')).concat([...document.querySelectorAll('input')].map(e =>"
        " e.labels && e.labels.length ? e.labels[0].textContent.trim() : '(none)'))")
    check('every button and field has a name a screen reader reads',
          '(none)' not in names and '' not in names, names)
    live = driver.find_element(By.ID, 'announce')
    check('a live region tells the state', live.get_attribute('role') == 'status' and
          live.get_attribute('aria-live') == 'polite' and live.get_attribute('textContent') != '',
          live.get_attribute('textContent'))


def expect_away(name, driver, title, text):
    """One check: the now-playing card says `title` and `text` in place of the entry, and every
    control of the page is disabled."""
    def away():
        off, on = disabled_controls(driver)
        return [text_of(driver, 'away-title'), text_of(driver, 'away-text'),
                driver.find_element(By.ID, 'away').is_displayed(),
                driver.find_element(By.ID, 'playing').is_displayed(), on, len(off) > 20]
    want = [title, text, True, False, [], True]
    got = wait_for(lambda: away() == want, 2) and want or away()
    check(name + ': the whole card says so, every control disabled', got == want, got, want)


def run_link(driver, first):
    # The player goes away: "no player"; another starts: the page comes back by itself.
    lyrobe('close')
    expect_shows('the player closed: the page says no player', driver,
                 [('link-text', 'no player')], 5)
    expect_away('no player', driver, 'No player', 'Start the player: this page comes back by itself.')
    expect_accessible('no player', driver)
    first.stop()
    player = Standin('--hang-on', '122')
    try:
        expect_shows('a player started again: the page is live again by itself', driver,
                     [('link-text', 'live'), ('title', 'page player'), ('entry', 'playlist empty')], 5)
        off, on = disabled_controls(driver)
        check('live again: every control enabled', off == [] and len(on) > 20, off)

        # The player hangs (on the volume): "the player does not answer"; a fresh one: live.
        driver.find_element(By.ID, 'volume').send_keys(Keys.HOME)
        expect_shows('the player hung: the page says it does not answer', driver,
                     [('link-text', 'the player does not answer')], TIMEOUT_MS / 1000 + 4)
        expect_away('the player does not answer', driver, 'The player does not answer',
                    'This page comes back by itself when it answers again.')
    finally:
        player.stop()
    player = Standin()
    try:
        expect_shows('the hung player ended and another started: live again by itself', driver,
                     [('link-text', 'live'), ('state', 'stopped'), ('title', 'page player')], 10)
        off, _ = disabled_controls(driver)
        check('live again after the hang: every control enabled', off == [], off)
    finally:
        player.stop()


def run_token(driver):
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
                     [('link-text', 'live'), ('title', 'page player')], 10)
        check('the address no longer shows the token', 'token' not in driver.current_url,
              driver.current_url)
        mark = Marked()
        driver.find_element(By.ID, 'stop').click()
        expect_journal('the stop button, through the token\'s cookie', mark, ['WM_COMMAND 40047 0 sent'])
    finally:
        player.stop()
        server.kill()
        server.wait()


def run(driver):
    player = Standin()
    try:
        run_keyboard(driver)
        run_link(driver, player)
    finally:
        player.stop()
    run_token(driver)
