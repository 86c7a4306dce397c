#!/usr/bin/python3
"""The web build in headless Chromium (Debian's chromium and chromium-driver, Debian's
python3-selenium): serves build-web/ on a loopback port and checks that the page loads without
console errors, the player is released, a touch-drag on the move stick moves the avatar, the
canvas shows a picture, a stored value survives a reload, and the page starts from its offline
copy once its site is gone.

    bash scripts/web.sh && /usr/bin/python3 tests/web/web_test.py [build-web]
"""
import functools
import http.server
import os
import socketserver
import struct
import sys
import threading
import time
import zlib

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build-web"))
LOGICAL = (384, 216)
# The move stick's centre in the game's picture (touch mode, bottom left).
MOVE_STICK = (42, 172)
PHONE_DPR = 3
failures = []
CHECKS = 12


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def png_pixels(data):
    """RGB(A) rows of an 8-bit PNG without interlace, as Chromium writes them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
            assert depth == 8
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def wait_for(driver, script, timeout, what):
    end = time.time() + timeout
    while time.time() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.25)
    return None


def main():
    if not os.path.isfile(os.path.join(ROOT, "index.wasm")):
        print(f"no web build in {ROOT}: run bash scripts/web.sh first")
        return 2
    server = socketserver.TCPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=ROOT))
    port = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"gatecrawl-web-test-{os.getpid()}")
    # The browser keeps more than its profile under the home folder (certificate store, caches):
    # it gets one of its own inside the profile, so the test leaves the user's home alone.
    for name, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "home/.config"), ("XDG_CACHE_HOME", "home/.cache")):
        os.makedirs(os.path.join(profile, sub), exist_ok=True)
        os.environ[name] = os.path.join(profile, sub)
    # A phone-sized landscape viewport that takes touch input.
    for arg in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=900,500",
                f"--user-data-dir={profile}"]:
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        # A phone held sideways: its viewport, its pixel density and a touch screen. The page
        # must pick the touch controls by itself.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 844, "height": 390, "deviceScaleFactor": PHONE_DPR, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        url = f"http://127.0.0.1:{port}/index.html?seed=2"
        driver.get(url)
        released = wait_for(driver, "var p = window.Module && Module.gatecrawlProbe && Module.gatecrawlProbe();"
                            "return p && p.player && p.player.released && p;", 60, "release")
        check(bool(released), "the page loads and the player is released")
        logs = driver.get_log("browser")
        errors = [entry["message"] for entry in logs if entry["level"] == "SEVERE"]
        check(not errors, "no console errors" + ("" if not errors else ": " + "; ".join(errors)[:500]))
        check(any("gatecrawl: player released" in entry["message"] for entry in logs), "the game logs the release")
        if not released:
            return 1

        # Touch-drag the move stick to the right and hold it.
        # The game letterboxes at whole scales of the device's pixels; touches are in CSS pixels.
        rect = driver.execute_script("var r = Module.canvas.getBoundingClientRect();"
                                     "return [r.left, r.top, r.width, r.height, window.devicePixelRatio];")
        dpr = rect[4]
        scale = max(1, min(int(rect[2] * dpr // LOGICAL[0]), int(rect[3] * dpr // LOGICAL[1]))) / dpr
        ox = rect[0] + (rect[2] - LOGICAL[0] * scale) / 2
        oy = rect[1] + (rect[3] - LOGICAL[1] * scale) / 2
        x, y = ox + MOVE_STICK[0] * scale, oy + MOVE_STICK[1] * scale
        start = released["player"]
        audio = "var c = Module.SDL2 && Module.SDL2.audioContext; return c ? c.state : 'none';"
        before = driver.execute_script(audio)
        touch = lambda kind, px: driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [] if kind == "touchEnd" else [{"x": px, "y": y, "id": 1}]})
        touch("touchStart", x)
        for step in range(1, 6):
            time.sleep(0.05)
            touch("touchMove", x + step * 5 * scale)
        time.sleep(1.0)
        moved = driver.execute_script("return Module.gatecrawlProbe().player;")
        touch("touchEnd", x)
        after = driver.execute_script(audio)
        check(before == "suspended" and after == "running", f"sound starts at the first touch ({before} -> {after})")
        check(moved["x"] > start["x"] + 0.5, f"a drag on the move stick moves the avatar ({start['x']:.2f} -> {moved['x']:.2f})")

        # The canvas shows a picture, many colours rather than the loading curtain's two, once
        # the curtain has opened (the page's shot: an element shot of a WebGL canvas can come
        # back empty).
        colours, end = set(), time.time() + 20
        while len(colours) <= 20 and time.time() < end:
            width, height, channels, rows = png_pixels(driver.get_screenshot_as_png())
            colours = {row[i:i + 3] for row in rows[::4] for i in range(0, len(row), channels * 4)}
            time.sleep(0.5)
        check(len(colours) > 20, f"the canvas is not blank ({len(colours)} colours in a {width}x{height} shot)")
        if os.environ.get("GATECRAWL_WEB_SHOT"):
            driver.save_screenshot(os.environ["GATECRAWL_WEB_SHOT"])

        # The tutorial's disc, stored through the game's store, survives a reload: the next
        # start goes to chapter 1's gate instead of the tutorial, and the level streams in and
        # releases the player.
        check(driver.execute_script("return Module.gatecrawlStore('discNum0', 0);") == 1,
              "the store is persistent in the browser")
        time.sleep(1.0)  # the copy to IndexedDB is asynchronous
        driver.get(f"http://127.0.0.1:{port}/index.html?seed=2&scene=LevelStart")
        wait_for(driver, "return window.Module && Module.gatecrawlProbe && Module.gatecrawlProbe().frame > 0;", 60, "reload")
        kept = driver.execute_script("return Module.gatecrawlStored('discNum0', -1);")
        check(kept == 0, f"a reload keeps the stored tutorial disc (discNum0 = {kept})")
        level = wait_for(driver, "var p = Module.gatecrawlProbe();"
                         "return p.player && p.player.released && p.scenes.indexOf('Level') >= 0 && p;", 60, "level")
        logs = driver.get_log("browser")
        check(bool(level) and any("gatecrawl: player released in" in e["message"] and "Level" in e["message"] for e in logs),
              "the level streams in and releases the player" + (f" ({len(level['scenes'])} scenes)" if level else ""))
        if level:
            print(f"frame time in the level: {level['step_ms']:.2f} ms", flush=True)
        errors = [entry["message"] for entry in logs if entry["level"] == "SEVERE"]
        check(not errors, "no console errors after the reload" + ("" if not errors else ": " + "; ".join(errors)[:500]))

        # A browser without storage (private mode): a one-line notice, and the game plays on.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": "Object.defineProperty(window, 'indexedDB', {value: undefined});"})
        driver.get(url)
        played = wait_for(driver, "var p = window.Module && Module.gatecrawlProbe && Module.gatecrawlProbe();"
                          "return p && p.frame > 30 && p;", 60, "no storage")
        shown = driver.execute_script("var n = document.getElementById('notice');"
                                      "return n.style.display !== 'none' ? n.textContent : '';")
        check(bool(played) and "not be saved" in shown, f"without storage the page says so and plays ({shown!r})")

        # Offline: with the site gone, the page's own copy starts the game it played last.
        kept = wait_for(driver, "return navigator.serviceWorker.controller ? 'controlled' : '';", 30, "offline copy")
        server.shutdown()
        server.server_close()
        try:
            driver.get(url)
            offline = wait_for(driver, "var p = window.Module && Module.gatecrawlProbe && Module.gatecrawlProbe();"
                               "return p && p.frame > 30 && p;", 60, "offline")
        except WebDriverException:  # the browser's own "cannot reach the site" page
            offline = None
        check(bool(kept) and bool(offline), "with the site gone the page starts from its offline copy")
    finally:
        driver.quit()
        server.shutdown()
        import shutil
        shutil.rmtree(profile, ignore_errors=True)
    passed = CHECKS - len(failures)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
