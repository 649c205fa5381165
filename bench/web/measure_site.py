"""Sizes and speed of the browser build, measured on this machine's headless
Chromium (software WebGL2) against build/web/site served on 127.0.0.1:

- the wasm, raw and gzip-compressed, and the whole first download (every
  file the play page fetches: code, content and font);
- the first frame: milliseconds from navigation to the game's first frame;
- frames a second in level 1's chase at 1280 x 720, reached by taps as a
  player does (Accept, Quick Play, Level 1, Play, the briefing's OK).

    python3 bench/web/measure_site.py [SITE_DIR]
"""

import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
from cdp_page import Browser, Site, find_chromium  # noqa: E402

SITE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build/web/site")
FRAMES = "Browser.mainLoop.currentFrameNumber"


def sizes():
    play_page = ["index.html", "style.css", "page.js", "play.js", "patrol.js", "patrol.wasm", "patrol.data"]
    wasm = open(os.path.join(SITE, "patrol.wasm"), "rb").read()
    total = sum(os.path.getsize(os.path.join(SITE, f)) for f in play_page)
    total_gz = sum(len(gzip.compress(open(os.path.join(SITE, f), "rb").read(), 9)) for f in play_page)
    print("wasm: %.2f MB, %.2f MB compressed (gzip -9)" % (len(wasm) / 1e6, len(gzip.compress(wasm, 9)) / 1e6))
    print("first download: %.2f MB, %.2f MB compressed" % (total / 1e6, total_gz / 1e6))


def speed():
    site = Site(SITE)
    browser = Browser(find_chromium())
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.navigate(site.url)
        # The first frame's moment, from the navigation's start.
        first = browser.wait_for("typeof Browser !== 'undefined' && %s >= 1 &&"
                                 " (window.patrolFirstFrame = window.patrolFirstFrame || performance.now())"
                                 % FRAMES, 60, step=0.01)
        print("first frame: %.0f ms after navigation (the wait's step included)" % first)
        time.sleep(1)
        browser.tap(809, 550)  # Accept
        time.sleep(1)
        browser.tap(640, 545)  # Quick Play
        time.sleep(2)
        browser.tap(325, 230)  # Level 1
        time.sleep(1)
        browser.tap(650, 550)  # Play
        time.sleep(6)
        browser.tap(640, 450)  # the briefing's OK
        time.sleep(2)
        browser.screenshot("/tmp/patrol-measure-level.png")
        start, t0 = browser.evaluate(FRAMES), time.time()
        time.sleep(5)
        frames, seconds = browser.evaluate(FRAMES) - start, time.time() - t0
        print("level frames: %.1f a second over %.1f s (picture: /tmp/patrol-measure-level.png)"
              % (frames / seconds, seconds))
    finally:
        browser.close()
        site.close()


if __name__ == "__main__":
    sizes()
    speed()
