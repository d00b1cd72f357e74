#!/usr/bin/python3
"""serve-shots.py URL DIR: pictures of lyrobe serve's page and overlay at URL (the server of
the moment, with a player), taken by headless chromium through python3-selenium once the
page is live and has read the equaliser: DIR/serve-shot.png (the page, a 1280 x 800 desktop,
dark scheme), DIR/serve-shot-light.png (the same in the light scheme), DIR/serve-shot-phone.png
(a 390 px phone's screen, the whole page), DIR/overlay-shot.png (the overlay on its transparent
background, a strip of a 1920 px canvas) and DIR/overlay-busy-shot.png (the overlay with a
backdrop, centred over a busy, green scene of 1280 x 720 drawn behind it for the picture only).
Exit 0 when all five were saved."""
import os
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

base, folder = sys.argv[1].rstrip('/'), sys.argv[2]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for arg in ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                '--hide-scrollbars']:
        options.add_argument(arg)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def screen(driver, width, height, transparent=False):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 600})
    if transparent:
        driver.execute_cdp_cmd('Emulation.setDefaultBackgroundColorOverride',
                               {'color': {'r': 0, 'g': 0, 'b': 0, 'a': 0}})


def scheme(driver, name):
    driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [
        {'name': 'prefers-color-scheme', 'value': name}]})


# A busy scene behind the overlay, as a stream would have: stripes and blotches of greens and
# light, the hardest ground for a green bar. Set on the picture's page only, by this script.
SCENE = ("repeating-linear-gradient(115deg, #1e5b2a 0 38px, #4fae3f 38px 70px, #d8f0c0 70px 84px,"
         " #2f8a3a 84px 130px), radial-gradient(circle at 30% 40%, #ffffffaa, transparent 40%)")


def live(driver, element_id, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if driver.find_element(By.ID, element_id).get_attribute('textContent') not in ('', 'connecting…'):
            break
        time.sleep(0.1)
    time.sleep(1.0)  # the equaliser's reading and a position that has moved on


def main():
    driver = browser()
    try:
        screen(driver, 1280, 800)
        scheme(driver, 'dark')
        driver.get(base + '/')
        live(driver, 'link-text')
        driver.save_screenshot(os.path.join(folder, 'serve-shot.png'))
        scheme(driver, 'light')
        time.sleep(0.3)
        driver.save_screenshot(os.path.join(folder, 'serve-shot-light.png'))
        scheme(driver, 'dark')
        screen(driver, 390, 844)
        driver.refresh()
        live(driver, 'link-text')
        height = driver.execute_script('return document.documentElement.scrollHeight')
        screen(driver, 390, height)
        time.sleep(0.3)
        driver.save_screenshot(os.path.join(folder, 'serve-shot-phone.png'))
        screen(driver, 1920, 140, transparent=True)
        driver.get(base + '/overlay?show=state,caption,time,progress')
        live(driver, 'caption-text')
        driver.save_screenshot(os.path.join(folder, 'overlay-shot.png'))
        screen(driver, 1280, 720, transparent=True)
        driver.get(base + '/overlay?show=state,caption,time,progress&background=black&opacity=60'
                   '&align=center&size=30&chars=30')
        live(driver, 'caption-text')
        driver.execute_script("document.documentElement.style.setProperty('background', arguments[0])", SCENE)
        time.sleep(0.3)
        driver.save_screenshot(os.path.join(folder, 'overlay-busy-shot.png'))
    finally:
        driver.quit()
    names = ['serve-shot.png', 'serve-shot-light.png', 'serve-shot-phone.png', 'overlay-shot.png',
             'overlay-busy-shot.png']
    return 0 if all(os.path.getsize(os.path.join(folder, n)) > 0 for n in names) else 1


if __name__ == '__main__':
    sys.exit(main())
