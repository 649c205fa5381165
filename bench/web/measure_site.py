"""Sizes and speed of the browser build, measured on this machine's headless
Chromium (software WebGL2) against build/web/site served on 127.0.0.1:

- the wasm, raw and gzip-compressed, and the whole first download (every
  file the play page fetches: code, content and font);
- the first frame: milliseconds from navigation to the game's first frame;
- frames a second in level 1's chase at 1280 x 720, at the high and at the
  low graphics quality, reached by touch as a player does (Accept, Play,
  Level 1, Play, the briefing's OK, Mount, the stick pushed on).

    python3 bench/web/measure_site.py [SITE_DIR]
"""

import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/web"))
from cdp_page import Browser, Site, find_chromium  # noqa: E402
from touch_rider import ACCEPT, Rider  # noqa: E402

SITE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build/web/site")
FRAMES = "Browser.mainLoop.currentFrameNumber"
# The WebGL implementation under the page, as the driver names it.
RENDERER = """(() => {
  const gl = document.createElement("canvas").getContext("webgl2");
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl ? gl.getParameter(gl.RENDERER) : "no WebGL2";
})()"""
# The main menu's Settings button, the panel's quality switch and its Back.
SETTINGS = (720, 660)
QUALITY = (840, 550)
SETTINGS_BACK = (640, 635)


def sizes():
    play_page = ["index.html", "style.css", "page.js", "play.js", "patrol.js", "patrol.wasm", "patrol.data"]
    wasm = open(os.path.join(SITE, "patrol.wasm"), "rb").read()
    total = sum(os.path.getsize(os.path.join(SITE, f)) for f in play_page)
    total_gz = sum(len(gzip.compress(open(os.path.join(SITE, f), "rb").read(), 9)) for f in play_page)
    print("wasm: %.2f MB, %.2f MB compressed (gzip -9)" % (len(wasm) / 1e6, len(gzip.compress(wasm, 9)) / 1e6))
    print("first download: %.2f MB, %.2f MB compressed" % (total / 1e6, total_gz / 1e6))


def level_frames(browser, label):
    """Frames a second of level 1 with the horse cantering after the
    vehicle, the thumb on the stick, over 5 s."""
    rider = Rider(browser)
    rider.start_level_1()
    rider.mount()
    rider.push_stick(0, 1)
    time.sleep(1)
    picture = "/tmp/patrol-measure-level-%s.png" % label
    browser.screenshot(picture)
    start, t0 = browser.evaluate(FRAMES), time.time()
    time.sleep(5)
    frames, seconds = browser.evaluate(FRAMES) - start, time.time() - t0
    rider.fingers.lift_all()
    print("level frames, %s quality: %.1f a second (%.1f ms a frame) over %.1f s, load average %.1f"
          " (picture: %s)" % (label, frames / seconds, 1000 * seconds / max(frames, 1), seconds,
                              os.getloadavg()[0], picture))


def speed():
    site = Site(SITE)
    try:
        for quality in ("high", "low"):
            browser = Browser(find_chromium())
            try:
                browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1,
                             mobile=False)
                browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
                browser.navigate(site.url)
                # The first frame's moment, from the navigation's start.
                first = browser.wait_for("typeof Browser !== 'undefined' && %s >= 1 &&"
                                         " (window.patrolFirstFrame = window.patrolFirstFrame || performance.now())"
                                         % FRAMES, 60, step=0.01)
                if quality == "high":
                    print("first frame: %.0f ms after navigation (the wait's step included)" % first)
                    print("renderer: %s" % browser.evaluate(RENDERER))
                else:
                    # The player's way to the low setting: the main menu's
                    # Settings, its graphics quality switch, back.
                    rider = Rider(browser)
                    rider.started = time.time()
                    rider.tap_until(ACCEPT, lambda: not rider.active("PrivacyCanvas/PrivacyPanel"), "accepted")
                    rider.tap_until(SETTINGS, lambda: rider.active("SettingsCanvas/Panel"), "settings")
                    rider.tap_until(QUALITY, lambda: rider.ask("text SettingsCanvas/Panel/QualitySwitch/Label")
                                    .get("value") == "Low", "low quality")
                    rider.tap_until(SETTINGS_BACK, lambda: not rider.active("SettingsCanvas/Panel"), "back")
                level_frames(browser, quality)
            finally:
                browser.close()
    finally:
        site.close()


if __name__ == "__main__":
    sizes()
    speed()
