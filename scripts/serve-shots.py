#!/usr/bin/python3
"""serve-shots.py URL DIR: pictures of lyrobe serve's page and overlay at URL (the server of
the moment, with a player), taken by headless chromium through python3-selenium once the
page is live and has read the equaliser: DIR/serve-shot.png (the page, desktop size),
DIR/serve-shot-phone.png (a phone's screen, the whole page) and DIR/overlay-shot.png (the
overlay on its transparent background). Exit 0 when all three were saved."""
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
        screen(driver, 1100, 860)
        driver.get(base + '/')
        live(driver, 'link-text')
        driver.save_screenshot(os.path.join(folder, 'serve-shot.png'))
        screen(driver, 390, 844)
        driver.refresh()
        live(driver, 'link-text')
        height = driver.execute_script('return document.documentElement.scrollHeight')
        screen(driver, 390, height)
        time.sleep(0.3)
        driver.save_screenshot(os.path.join(folder, 'serve-shot-phone.png'))
        screen(driver, 900, 120, transparent=True)
        driver.get(base + '/overlay?show=state,caption,time,progress')
        live(driver, 'caption')
        driver.save_screenshot(os.path.join(folder, 'overlay-shot.png'))
    finally:
        driver.quit()
    names = ['serve-shot.png', 'serve-shot-phone.png', 'overlay-shot.png']
    return 0 if all(os.path.getsize(os.path.join(folder, n)) > 0 for n in names) else 1


if __name__ == '__main__':
    sys.exit(main())
