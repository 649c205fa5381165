"""A page of the built site in Debian's headless Chromium, driven through
the DevTools protocol: the site served on 127.0.0.1, the browser started
with a fresh profile, and the few calls the browser tests need (evaluate,
wait, ask the game, touch, mouse, key, screenshot)."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


def find_chromium():
    """The browser to test in: $PATROL_CHROMIUM, else chromium on the PATH."""
    return os.environ.get("PATROL_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Site:
    """build/web/site served on 127.0.0.1 on a free port."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium with its own profile (so IndexedDB starts empty)
    and one page."""

    def __init__(self, chromium, width=1280, height=720):
        self.profile = tempfile.mkdtemp(prefix="patrol-chromium-")
        args = [
            chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
            "--window-size=%d,%d" % (width, height), "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-default-apps",
            "--autoplay-policy=no-user-gesture-required", "about:blank",
        ]
        # Chromium will not start as root with its sandbox; players are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._devtools_port(os.path.join(self.profile, "DevToolsActivePort"))
        targets = self._json("http://127.0.0.1:%s/json" % port)
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=120, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def _devtools_port(self, port_file):
        """The port Chromium writes into its profile once it listens."""
        deadline = time.time() + 30
        while True:
            if os.path.exists(port_file):
                with open(port_file) as f:
                    lines = f.read().split()
                if lines:
                    return lines[0]
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("Chromium did not start")
            time.sleep(0.05)

    @staticmethod
    def _json(url):
        with urllib.request.urlopen(url, timeout=10) as answer:
            return json.load(answer)

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                             for a in message["params"]["args"]))
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def navigate(self, url):
        self._load(lambda: self.call("Page.navigate", url=url))

    def reload(self):
        self._load(lambda: self.call("Page.reload"))

    def _load(self, start):
        """Starts a load and returns once the new document has loaded: the old
        one is marked first, so that nothing reads it after the load began."""
        self.evaluate("window.patrolOldDocument = true")
        start()
        self.wait_for("!window.patrolOldDocument && document.readyState === 'complete'", 30)

    # What the page says when the game cannot start: waiting on is pointless.
    FATAL = ("cannot open here", "could not start", "Aborted(")

    def wait_for(self, expression, timeout=60, step=0.1):
        """The expression's value once it is truthy; an error after `timeout` s
        or as soon as the page says the game cannot start."""
        deadline = time.time() + timeout
        while True:
            fatal = [line for line in self.console if any(f in line for f in self.FATAL)]
            if fatal:
                raise RuntimeError("the page failed: %s" % fatal)
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError("waited %d s for %s; console: %s" % (timeout, expression, self.console[-10:]))
            time.sleep(step)

    def ask(self, *lines):
        """The game's answers (the driver's JSON) to reading commands about
        the game being played on the page, all read between the same two
        frames; one answer for one line."""
        answers = self.evaluate("[%s].map((line) => Module.patrolAsk(line))"
                                % ", ".join(json.dumps(line) for line in lines))
        return answers[0] if len(lines) == 1 else answers

    def canvas_point(self, x, y):
        """A point of the game's 1280 x 720 canvas in page pixels."""
        box = self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")
        return box[0] + x * box[2] / 1280, box[1] + y * box[3] / 720

    def touch(self, kind, points):
        """Touches at canvas points [(id, x, y), ...]; kind is touchStart,
        touchMove or touchEnd (with the points still down, or none)."""
        touch_points = []
        for ident, x, y in points:
            px, py = self.canvas_point(x, y)
            touch_points.append({"x": px, "y": py, "id": ident, "radiusX": 4, "radiusY": 4, "force": 1})
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=touch_points)

    def tap(self, x, y, ident=0):
        self.touch("touchStart", [(ident, x, y)])
        time.sleep(0.15)
        self.touch("touchEnd", [])

    def key(self, kind, key, code, keycode):
        self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode)

    def screenshot(self, path):
        """The canvas as a PNG file, at its size on the page."""
        x, y = self.canvas_point(0, 0)
        x2, y2 = self.canvas_point(1280, 720)
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": x, "y": y, "width": x2 - x, "height": y2 - y, "scale": 1})
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)
