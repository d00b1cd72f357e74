"""The overlay, a now-playing strip for streaming software: its transparent page (computed, and
in a screenshot's pixels), its parts in the order asked, a width that fits its content, a
backdrop of a colour at an opacity, one fixed line where a long caption scrolls (and stands
still under prefers-reduced-motion), align placing the strip on the canvas, its checked query
values, and no serious or critical accessibility violation."""
from selenium.webdriver.common.by import By

from page_support import (BASE, NAMES, Standin, check, emulate_media, expect_accessible,
                          expect_shows, lyrobe, shows, wait_for)
from png import png_pixels

LONG = ('Somebody With a Long Name - A Caption Far Longer Than the Line the Overlay Keeps for '
        'It, Which Therefore Scrolls')


def rect(driver, element_id):
    return driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [Math.round(r.left), Math.round(r.right), Math.round(r.width), Math.round(r.height)]",
        element_id)


def canvas(driver, width, height):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})


def run_transparent(driver):
    canvas(driver, 800, 200)
    driver.get(BASE + '/overlay?show=caption,time,progress&accent=%23ff0000')
    expect_shows('the overlay shows the entry\'s name without its folder or extension', driver,
                 [('caption-text', '02 Allegro')], 5)
    bg = driver.execute_script(
        "return [getComputedStyle(document.documentElement).backgroundColor,"
        " getComputedStyle(document.body).backgroundColor,"
        " getComputedStyle(document.getElementById('strip')).backgroundColor,"
        " getComputedStyle(document.getElementById('strip'), '::before').backgroundColor]")
    check('the overlay\'s background is transparent (computed)', bg == ['rgba(0, 0, 0, 0)'] * 4, bg)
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
    strip, caption, time = rect(driver, 'strip'), rect(driver, 'caption'), rect(driver, 'time')
    check('by default the strip\'s width fits its content, not the 800 px canvas',
          strip[2] < 400 and strip[1] >= time[1] and strip[0] <= caption[0] and strip[0] == 0,
          'strip %r, caption %r, time %r' % (strip, caption, time))
    expect_accessible('the overlay', driver)


def run_backdrop_and_line(driver):
    canvas(driver, 1920, 1080)
    driver.get(BASE + '/overlay?background=%23003300&opacity=60&size=40')
    shows(driver, 'caption-text', '02 Allegro', 5)
    got = driver.execute_script(
        "const b = getComputedStyle(document.getElementById('strip'), '::before');"
        "const s = getComputedStyle(document.getElementById('strip'));"
        "return [b.backgroundColor, b.opacity, s.color, s.opacity]")
    check('background=#003300&opacity=60: a backdrop of that colour at 60 %, the text opaque',
          got == ['rgb(0, 51, 0)', '0.6', 'rgb(255, 255, 255)', '1'], got)
    driver.get(BASE + '/overlay?background=black&opacity=101')
    shows(driver, 'caption-text', '02 Allegro', 5)
    got = driver.execute_script(
        "const b = getComputedStyle(document.getElementById('strip'), '::before');"
        "return [b.backgroundColor, b.opacity]")
    check('opacity=101 is ignored: the backdrop is opaque', got == ['rgb(0, 0, 0)', '1'], got)

    # A long caption: one line whatever its length, scrolling to its end and back.
    one_line = rect(driver, 'caption')[3]
    r = lyrobe('caption', LONG)
    want = 'Somebody With a Long Name \u2013 ' + LONG.split(' - ', 1)[1]
    expect_shows('a long caption shows as artist \u2013 title', driver, [('caption-text', want)], 3)
    got = wait_for(lambda: driver.find_element(By.ID, 'caption').get_attribute('data-scroll') == 'on', 3)
    box, text, strip = rect(driver, 'caption'), rect(driver, 'caption-text'), rect(driver, 'strip')
    anim = driver.execute_script(
        "return getComputedStyle(document.getElementById('caption-text')).animationName")
    check('the long caption keeps one line and scrolls', r.returncode == 0 and got and
          box[3] == one_line and text[2] > box[2] and anim == 'lyrobe-scroll',
          'caption box %r (one line: %d px high), text %r, animation %r' % (box, one_line, text, anim))
    check('the strip keeps the width of its parts, not the caption\'s (nor the canvas\'s)',
          strip[2] < box[2] + 200 and strip[2] < text[2], 'strip %r, caption box %r, text %r'
          % (strip, box, text))
    emulate_media(driver, 'dark', 'reduce')
    got = driver.execute_script(
        "const s = getComputedStyle(document.getElementById('caption-text'));"
        "const c = getComputedStyle(document.getElementById('caption'));"
        "return [s.animationName, c.textOverflow, document.getElementById('caption').getBoundingClientRect().height]")
    check('under prefers-reduced-motion it stands still, cut with an ellipsis',
          got[:2] == ['none', 'ellipsis'] and round(got[2]) == one_line, got, one_line)
    emulate_media(driver, 'dark')
    lyrobe('caption', 'page player')


def run_align(driver):
    canvas(driver, 1920, 1080)
    for align in ['center', 'right', 'left']:
        driver.get(BASE + '/overlay?align=' + align)
        shows(driver, 'caption-text', 'page player', 5)
        left, right, width, _ = rect(driver, 'strip')
        want = {'left': 0, 'center': (1920 - width) // 2, 'right': 1920 - width}[align]
        check('align=%s places the strip on the 1920 px canvas' % align,
              abs(left - want) <= 1 and width < 1000, 'strip from %d to %d (%d wide), want left %d'
              % (left, right, width, want))
    driver.get(BASE + '/overlay?align=center&width=1000')
    shows(driver, 'caption-text', 'page player', 5)
    left, _, width, _ = rect(driver, 'strip')
    check('align=center with width=1000: the 1000 px strip centred on the canvas',
          width == 1000 and left == 460, left, width)


def run_query_values(driver):
    # Values that are no colour, size or part are ignored; none reaches the page as markup.
    driver.get(BASE + '/overlay?show=caption,%3Cimg%20src%3Dx%3E,time&color=red;background:url(x)'
               '&background=%3C/style%3E&size=99999&align=%22%3E%3Cb%3E&opacity=x&chars=%3Cb%3E')
    shows(driver, 'caption-text', 'page player', 5)
    got = driver.execute_script(
        "const s = getComputedStyle(document.getElementById('strip'));"
        "const b = getComputedStyle(document.getElementById('strip'), '::before');"
        "return [document.querySelectorAll('img, b').length, s.color, b.backgroundColor, b.opacity,"
        " s.fontSize, document.body.dataset.align,"
        " [...document.querySelectorAll('#strip > span')].filter(e => !e.hidden).map(e => e.id).join()]")
    check('bad query values are ignored (no markup, the default colours, size and opacity)',
          got == [0, 'rgb(255, 255, 255)', 'rgba(0, 0, 0, 0)', '1', '28px', 'left', 'caption,time'], got)
    driver.get(BASE + '/overlay?color=gold&background=%2300000080&size=40')
    shows(driver, 'caption-text', 'page player', 5)
    got = driver.execute_script(
        "const s = getComputedStyle(document.getElementById('strip'));"
        "return [s.color, getComputedStyle(document.getElementById('strip'), '::before').backgroundColor,"
        " s.fontSize]")
    check('color=gold, background=#00000080, size=40', got ==
          ['rgb(255, 215, 0)', 'rgba(0, 0, 0, 0.5)', '40px'], got)
    lyrobe('close')
    hidden = wait_for(lambda: driver.execute_script(
        "return getComputedStyle(document.getElementById('strip')).opacity") == '0', 5)
    check('with no player the overlay draws nothing', hidden)


def run(driver):
    player = Standin()
    try:
        lyrobe('add', NAMES[1])
        driver.execute_cdp_cmd('Emulation.setDefaultBackgroundColorOverride',
                               {'color': {'r': 0, 'g': 0, 'b': 0, 'a': 0}})
        run_transparent(driver)
        run_backdrop_and_line(driver)
        run_align(driver)
        run_query_values(driver)
    finally:
        player.stop()
