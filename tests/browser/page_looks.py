"""How the page reads from across the room: a long entry's two lines cut at two lines each, the
times in large type, a light scheme beside the dark one, 44 px targets and nothing wider than
a phone's screen, and no serious or critical accessibility violation (axe-core) in either
scheme, on a desktop and on a phone."""
from selenium.webdriver.common.by import By

from page_support import (BASE, Standin, browser, check, emulate_media, expect_accessible,
                          expect_shows, lyrobe, shows, style_of, wait_for)

ARTIST = ('The Unusually Long Named Philharmonic Orchestra of the Northern Provinces, '
          'Its Choir and Its Friends')
TITLE = ('A Title So Long That It Cannot Fit on Two Lines of a Phone Screen, '
         'Not Even When the Type Is Small, Which It Is Not')

# The scheme's colours of the page's ground and of the entry's title (page.css).
SCHEMES = {
    'dark': ['rgb(22, 24, 31)', 'rgb(228, 231, 238)'],
    'light': ['rgb(238, 240, 244)', 'rgb(21, 23, 29)'],
}


def lines_of(driver, element_id):
    """(the element's height in lines of its line height, whether its text is cut)."""
    return driver.execute_script(
        "const e = document.getElementById(arguments[0]); const s = getComputedStyle(e);"
        "return [Math.round(e.clientHeight / parseFloat(s.lineHeight) * 10) / 10,"
        " e.scrollHeight > e.clientHeight + 1]", element_id)


def run_desktop(driver):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': 1280, 'height': 900, 'deviceScaleFactor': 1, 'mobile': False})
    driver.get(BASE + '/')
    expect_shows('desktop: the page is live', driver, [('link-text', 'live')], 10)
    got = style_of(driver, 'position', 'font-size', 'font-weight') + \
        style_of(driver, 'remaining', 'font-size', 'font-weight')
    check('desktop: elapsed and remaining time in large type (41.6 px, bold)',
          got == ['41.6px', '700', '41.6px', '700'], got)
    for scheme, (ground, text) in SCHEMES.items():
        emulate_media(driver, scheme)
        got = style_of(driver, 'main', 'color-scheme') + \
            [driver.execute_script('return getComputedStyle(document.body).backgroundColor')] + \
            style_of(driver, 'title', 'color')
        check('the %s scheme (prefers-color-scheme: %s): its ground and text' % (scheme, scheme),
              got == [scheme, ground, text], got)
        driver.execute_script("document.getElementById('eq').open = true")
        expect_accessible('desktop, %s scheme, the equaliser open' % scheme, driver)
        driver.execute_script("document.getElementById('eq').open = false")
    emulate_media(driver, 'dark')


def run_phone():
    driver = browser(390, 844)
    try:
        driver.get(BASE + '/')
        wait_for(lambda: driver.find_elements(By.ID, 'band-9'), 10)
        shows(driver, 'link-text', 'live', 10)
        driver.execute_script("document.getElementById('eq').open = true")
        small = driver.execute_script(
            "return [...document.querySelectorAll('button, input, .switch, summary')].filter(e => {"
            " const r = e.getBoundingClientRect(); return r.width && (r.width < 44 || r.height < 44);"
            "}).map(e => (e.id || e.className) + ' ' + Math.round(e.getBoundingClientRect().width) + 'x' +"
            " Math.round(e.getBoundingClientRect().height))")
        check('on a phone (390 px) every control is at least 44 x 44 px', small == [], small)
        wide = driver.execute_script('return document.documentElement.scrollWidth')
        check('on a phone nothing is wider than the screen', wide <= 390, wide)
        got = style_of(driver, 'position', 'font-size') + style_of(driver, 'remaining', 'font-size')
        check('on a phone the times are still large (30.4 px)', got == ['30.4px', '30.4px'], got)

        # A long "Artist - Title": two lines, each at most two lines high, the rest cut.
        r = lyrobe('caption', ARTIST + ' - ' + TITLE + '.mp3')
        expect_shows('a long caption shows as its artist and title', driver,
                     [('artist', ARTIST), ('title', TITLE)], 3)
        got = style_of(driver, 'title', '-webkit-line-clamp') + style_of(driver, 'artist', '-webkit-line-clamp')
        check('each line is clamped at two lines (CSS line clamp)', r.returncode == 0 and got == ['2', '2'], got)
        title, artist = lines_of(driver, 'title'), lines_of(driver, 'artist')
        check('the title takes two lines and is cut', title == [2, True], title)
        check('the artist takes two lines and is cut', artist == [2, True], artist)
        top = driver.execute_script(
            "return [document.getElementById('transport').getBoundingClientRect().top,"
            " document.getElementById('now').getBoundingClientRect().bottom]")
        check('the buttons stay right below the card, on the first screen', top[0] < 844 * 0.75 and
              top[0] > top[1], top)
        for scheme in SCHEMES:
            emulate_media(driver, scheme)
            expect_accessible('phone, %s scheme' % scheme, driver)
        lyrobe('caption', 'page player')
    finally:
        driver.quit()


def run(driver):
    player = Standin()
    try:
        run_desktop(driver)
        run_phone()
    finally:
        player.stop()
