#!/usr/bin/python3
"""page_test: plays the browser build in headless Chromium as a phone would, over the
DevTools protocol, and checks what a player relies on.

At a phone's size (844x390, touch, pixel ratio 2) it: opens the menu from the page's address
(?channel=overseas&projectType=0), taps the music switch and sees the switch and its stored
value change, enters the mining game by touch, digs with a finger on the attack stick until
a prop is stored, moves and digs with two fingers at once, reloads the page and finds money,
props and the music switch kept, presses the music switch with a mouse that never moved,
shows the notice with a long and odd rights holder from the address, shows the not-saved
notice while copies into IndexedDB fail (and hides it once one lands), opens a second tab
that must not save while the first holds the saves (and does once the first is closed), and
measures frames per second in the menu and the mine with the CPU throttled 4x (printed, not
checked: the figure depends on the machine). Then it plays the campus raid from the map
selection and the crafting game by touch, reloads in the middle of a raid (page_games.py), and
checks the installable web app (page_offline.py): a second visit from the cache, a visit with
the network cut, a rebuild (--rebuilt) replacing the cached build, and the figures of a first
visit, a second one and the time to the menu at 1.6 Mbps. The test serves --site itself
(page_server.py), so it can cut the network by stopping the server. A screenshot of each step
goes to --shots.

Needs Chromium and Debian's python3-websocket; run with /usr/bin/python3.
"""
import argparse
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from urllib.parse import quote

import websocket

from page_games import GameChecks
from page_offline import OfflineChecks
from page_server import Failure, Server

PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 2, "mobile": True}
TARGET_FPS = 30  # the goal on a phone; printed, never a pass condition (machines differ)


class Browser:
    """One headless Chromium and one page of it, spoken to over the DevTools protocol."""

    def __init__(self, chromium, log):
        self.profile = tempfile.mkdtemp(prefix="trio-chromium-")
        self.log = log
        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--no-first-run",
             "--no-default-browser-check", "--disable-gpu-sandbox", "--enable-unsafe-swiftshader",
             "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required",
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
             "--window-size=%d,%d" % (PHONE["width"], PHONE["height"]), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.time() + 30
        while time.time() < deadline and url is None:
            line = self.proc.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                url = m.group(1)
        if not url:
            raise Failure("Chromium did not open its DevTools port")
        self.ws = websocket.create_connection(url, timeout=60)
        self.next_id = 0
        self.events = []
        self.console = []
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        # Commands for the page travel over its attachment, which the protocol names "sessionId".
        self.page_link = self.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime"):
            self.call(domain + ".enable", on_page=True)
        self.call("Emulation.setDeviceMetricsOverride", PHONE, on_page=True)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5},
                  on_page=True)

    def open_tab(self):
        """Opens one more page of the same browser (same profile, so the same saves) and
        returns its link; `page_link` chooses which page the calls go to."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        link = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        earlier, self.page_link = self.page_link, link
        try:
            for domain in ("Page", "Runtime"):
                self.call(domain + ".enable", on_page=True)
            self.call("Emulation.setDeviceMetricsOverride", PHONE, on_page=True)
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5},
                      on_page=True)
        finally:
            self.page_link = earlier
        return link

    def close_tab(self, link):
        earlier, self.page_link = self.page_link, link
        try:
            target = self.call("Target.getTargetInfo", on_page=True)["targetInfo"]["targetId"]
        finally:
            self.page_link = earlier
        self.call("Target.closeTarget", {"targetId": target})

    def call(self, method, params=None, on_page=False):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if on_page:
            message["sessionId"] = self.page_link
        self.ws.send(json.dumps(message))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.note(reply)

    def note(self, event):
        if event.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in event["params"]["args"])
            self.console.append(text)
            self.log.write(text + "\n")
        elif event.get("method") == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            text = details.get("exception", {}).get("description", details.get("text"))
            self.console.append("exception: " + str(text))
            self.log.write("exception: %s\n" % text)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, on_page=True)
        if "exceptionDetails" in result:
            raise Failure("page error in %s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def pump(self, seconds):
        """Lets the page run, collecting its console lines."""
        deadline = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < deadline:
                try:
                    self.note(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def wait_for(self, expression, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.evaluate(expression):
                return
            self.pump(0.2)
        raise Failure("timed out after %d s waiting for %s" % (seconds, what))

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"}, on_page=True)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, x, y in points]},
                  on_page=True)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        self.proc.kill()
        self.proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


# Page-side helpers: the game's probes, with drawable pixels turned into the page's CSS pixels.
PAGE_HELPERS = r"""
window.trioProbe = function (name, arg) {
  if (typeof Module === 'undefined' || !Module.calledRun) return null;
  var ptr = arg === undefined ? Module.ccall('trio_probe_' + name, 'number', [], [])
                              : Module.ccall('trio_probe_' + name, 'number', ['string'], [arg]);
  var text = UTF8ToString(ptr);
  Module._free(ptr);
  return JSON.parse(text);
};
window.trioPoint = function (path, dx, dy) {
  var c = trioProbe('centre', path);
  if (!c || !c.active) return null;
  var rect = Module.canvas.getBoundingClientRect();
  return { x: rect.left + (c.x + (dx || 0)) / c.width * rect.width,
           y: rect.top + (c.height - c.y - (dy || 0)) / c.height * rect.height };
};
window.trioFps = async function (seconds) {
  var frames = Module._trio_frame_count(), busy = Module._trio_frame_busy_ms();
  var start = performance.now();
  await new Promise(function (done) { setTimeout(done, seconds * 1000); });
  var ran = Module._trio_frame_count() - frames;
  return { fps: ran * 1000 / (performance.now() - start),
           ms: ran ? (Module._trio_frame_busy_ms() - busy) / ran : 0 };
};
true;
"""


class PageTest(GameChecks, OfflineChecks):
    def __init__(self, browser, server, query, shots, rebuilt, make_browser):
        self.b = browser
        self.server = server
        self.url = server.url(query)
        self.shots = shots
        self.rebuilt = rebuilt
        self.make_browser = make_browser
        self.helpers = PAGE_HELPERS
        self.step = 0
        self.passed = 0
        self.fps = {}
        self.figures = {}

    def next_shot(self, name):
        self.step += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.step, name))
        print("page_test: screenshot %s" % path, flush=True)
        return path

    def shot(self, name):
        self.b.screenshot(self.next_shot(name))

    def check(self, ok, what):
        if not ok:
            raise Failure(what)
        self.passed += 1
        print("page_test: ok - %s" % what, flush=True)

    def probe(self, name, arg=None):
        return self.b.evaluate("trioProbe(%s%s)" % (json.dumps(name),
                                                    "" if arg is None else ", " + json.dumps(arg)))

    def point(self, path, dx=0, dy=0):
        p = self.b.evaluate("trioPoint(%s, %f, %f)" % (json.dumps(path), dx, dy))
        if not p:
            raise Failure("%s is not on screen" % path)
        return p["x"], p["y"]

    def tap(self, path):
        x, y = self.point(path)
        self.b.touch("touchStart", [(1, x, y)])
        self.b.pump(0.1)
        self.b.touch("touchEnd", [])
        self.b.pump(0.3)

    def open(self):
        self.b.call("Page.navigate", {"url": self.url}, on_page=True)
        self.b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 120,
                        "the game to start")
        self.b.evaluate(PAGE_HELPERS)
        self.b.wait_for("trioProbe('scene') === 'Main' && trioPoint('MusicSwitch') !== null", 60,
                        "the menu")
        self.b.pump(1.0)

    def run(self):
        first_visit = self.server.mark()
        self.open()
        self.check(any("HostBridge: channel overseas" in line for line in self.b.console) or
                   self.probe("pref", "lang") == "en",
                   "the page's address set the channel (overseas: no notice, lang en)")
        self.shot("menu")

        music = self.probe("pref", "music")
        target = "MusicSwitch/MusicOn" if music == "1" else "MusicSwitch/MusicOff"
        self.tap(target)
        self.b.pump(0.5)
        after = self.probe("pref", "music")
        self.check(after is not None and after != music,
                   "a touch on the music switch turned it %s (music %s -> %s)" %
                   ("off" if music == "1" else "on", music, after))
        shown = "MusicSwitch/MusicOff" if after == "0" else "MusicSwitch/MusicOn"
        self.check(self.b.evaluate("trioPoint(%s) !== null" % json.dumps(shown)),
                   "the switch shows its new state")
        self.shot("menu-music-toggled")
        self.fps["menu"] = self.measure_fps()

        self.tap("kovaniStartBtn")
        self.b.wait_for("trioProbe('scene') === 'KovaniGame' && trioPoint('AttackJoystick') !== null",
                        60, "the mining game")
        self.b.pump(2.5)  # the curtain lifts
        self.check(True, "the mining game was entered by touch")
        self.shot("mine")
        self.dig()
        self.two_fingers()
        self.fps["mine"] = self.measure_fps()

        kept = {key: self.probe("pref", key) for key in ("Kovani_Money", "Kovani_Prop", "music")}
        self.b.pump(1.0)  # the write-through to IndexedDB
        # Marks the old document, so the waits below see the reloaded one, not the old.
        self.b.evaluate("window.trioBeforeReload = true")
        self.b.call("Page.reload", {}, on_page=True)
        self.b.wait_for("window.trioBeforeReload === undefined && typeof Module !== 'undefined'",
                        60, "the reloaded page")
        self.b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 120,
                        "the reloaded game")
        self.b.evaluate(PAGE_HELPERS)
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu after the reload")
        self.b.pump(1.0)
        found = {key: self.probe("pref", key) for key in kept}
        self.check(found == kept, "a reload kept money, props and the music switch: %s" % found)
        self.shot("menu-after-reload")
        self.tap("kovaniStartBtn")
        self.b.wait_for("trioProbe('scene') === 'KovaniGame'", 60, "the mine after the reload")
        self.b.pump(2.5)
        self.shot("mine-after-reload")

        self.first_visit_figures(first_visit)
        self.installable()
        self.mouse_press_without_a_move()
        self.switch_kept_by_a_quick_reload()
        self.rights_holder_from_the_address()
        self.failed_copy_shows_the_notice()
        self.second_tab_reads_only()

        self.raid_by_touch()
        self.crafting_by_touch()
        self.reload_mid_raid()
        self.second_visit()
        self.offline_visit("starts and plays from the cache")
        if self.rebuilt:
            self.rebuild_replaces_the_cache(self.rebuilt)
        self.slow_first_visit(self.make_browser)

        errors = [line for line in self.b.console if line.startswith("exception")]
        self.check(not errors, "no script errors (%s)" % "; ".join(errors[:3]))

    def dig(self):
        x, y = self.point("AttackJoystick")
        _, down_y = self.point("AttackJoystick", 0, -110)
        self.b.touch("touchStart", [(2, x, y)])
        self.b.pump(0.1)
        self.b.touch("touchMove", [(2, x, down_y)])
        deadline = time.time() + 40
        while time.time() < deadline and self.probe("pref", "Kovani_Prop") in (None, "{}"):
            self.b.pump(0.5)
        self.shot("mine-digging")
        self.b.touch("touchEnd", [])
        self.b.pump(0.5)
        props = self.probe("pref", "Kovani_Prop")
        self.check(props not in (None, "{}"), "a finger on the attack stick dug a tile: %s" % props)

    def two_fingers(self):
        """The move stick and the attack stick each follow their own finger at once."""
        before = self.probe("position", "Player")
        mx, my = self.point("MoveJoystick")
        ax, ay = self.point("AttackJoystick")
        _, ay_down = self.point("AttackJoystick", 0, -110)
        self.b.touch("touchStart", [(3, mx, my)])
        self.b.touch("touchStart", [(3, mx, my), (4, ax, ay)])
        self.b.pump(0.1)
        right, _ = self.point("MoveJoystick", 100, 0)
        self.b.touch("touchMove", [(3, right, my), (4, ax, ay_down)])
        self.b.pump(2.0)
        self.shot("mine-two-fingers")
        after = self.probe("position", "Player")
        self.b.touch("touchEnd", [])
        self.b.pump(0.5)
        self.check(before and after and after["x"] != before["x"],
                   "with two fingers down the player moved (x %.0f -> %.0f)" %
                   (before["x"] if before else -1, after["x"] if after else -1))

    def start_page(self, url, what):
        """Opens url in the current page, a new document either way, and waits for the game."""
        self.b.evaluate("window.trioOldDocument = true")
        self.b.call("Page.navigate", {"url": url}, on_page=True)
        self.b.wait_for("window.trioOldDocument === undefined && typeof Module !== 'undefined' && "
                        "Module.calledRun === true", 120, what)
        self.b.evaluate(PAGE_HELPERS)

    def mouse_press_without_a_move(self):
        """A mouse press that no move or enter came before (the pointer rested where the page
        appeared) presses what is under it, not the corner of the screen. The DevTools'
        mouse always moves and enters first, so the press is the page's own event."""
        self.start_page(self.url, "the game for the mouse")
        self.b.wait_for("trioProbe('scene') === 'Main' && trioPoint('MusicSwitch') !== null", 60,
                        "the menu for the mouse")
        self.b.pump(1.0)
        music = self.probe("pref", "music")
        x, y = self.point("MusicSwitch/MusicOn" if music == "1" else "MusicSwitch/MusicOff")
        self.b.evaluate("""(function () {
          var at = { clientX: %f, clientY: %f, button: 0, buttons: 1, bubbles: true };
          Module.canvas.dispatchEvent(new MouseEvent('mousedown', at));
          setTimeout(function () {
            at.buttons = 0;
            document.dispatchEvent(new MouseEvent('mouseup', at));
          }, 100);
        })()""" % (x, y))
        self.b.pump(0.8)
        after = self.probe("pref", "music")
        self.check(after is not None and after != music,
                   "a mouse press with no move before it pressed the music switch (music %s -> %s)"
                   % (music, after))

    def switch_kept_by_a_quick_reload(self):
        """The music switch saves nothing at once; a reload two seconds later still keeps it."""
        music = self.probe("pref", "music")
        self.tap("MusicSwitch/MusicOn" if music == "1" else "MusicSwitch/MusicOff")
        after = self.probe("pref", "music")
        self.b.pump(2.0)
        self.start_page(self.url, "the game reloaded after the switch")
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu after the switch")
        kept = self.probe("pref", "music")
        self.check(after != music and kept == after,
                   "a reload soon after the music switch kept it (music %s -> %s, reloaded %s)"
                   % (music, after, kept))

    def rights_holder_from_the_address(self):
        """The notice shows the rights holder from the address cut to one line, with what the
        font lacks as "?" and characters that hide or turn text dropped."""
        holder = ("\u5c0f\u5c9b\u6e38\u620f\u5de5\u4f5c\u5ba4 \U0001F3AE \u9f98\u5f05 "
                  "\u202eGames\u202c" + "\u957f" * 60)
        url = self.url.split("?")[0] + "?channel=web&rightsHolder=" + quote(holder)
        self.start_page(url, "the game with a rights holder")
        self.b.wait_for("trioProbe('scene') === 'health' && trioPoint('Agency') !== null", 30,
                        "the notice with the rights holder")
        self.b.pump(0.5)
        self.shot("notice-rights-holder")
        self.check(any("rightsHolder was cut or cleaned" in line for line in self.b.console),
                   "a long rights holder with hidden characters was cut and cleaned")
        self.b.wait_for("trioProbe('scene') === 'Main'", 30, "the menu after the notice")

    def failed_copy_shows_the_notice(self):
        """IndexedDB refuses the copy out (stood in for by a failing FS.syncfs): the notice
        says the progress is not saved, and goes once a retried copy lands."""
        self.b.wait_for("trioPoint('SaveNoticeBand') === null", 10, "no notice while saves land")
        self.b.evaluate("""(function () {
          window.trioRealSyncfs = FS.syncfs;
          FS.syncfs = function (populate, done) {
            if (populate) return trioRealSyncfs.call(FS, populate, done);
            setTimeout(function () { done(new Error('QuotaExceededError')); }, 0);
          };
          return true;
        })()""")
        failures = self.b.evaluate("Module.trioStore.failures")
        self.b.evaluate("Module._trio_page_hidden()")
        self.b.wait_for("Module.trioStore.failures > %d && trioPoint('SaveNoticeBand') !== null"
                        % failures, 10, "the notice after a failed copy")
        self.check(True, "a copy into IndexedDB that fails shows the not-saved notice")
        self.shot("copy-failed-notice")
        copies = self.b.evaluate("Module.trioStore.copies")
        self.b.evaluate("FS.syncfs = trioRealSyncfs")
        self.b.wait_for("Module.trioStore.copies > %d && trioPoint('SaveNoticeBand') === null"
                        % copies, 10, "the notice to go after a copy lands")
        self.check(True, "the retried copy lands by itself and the notice goes")

    def second_tab_reads_only(self):
        """Two tabs of the game on one browser: the second plays without saving and says so,
        the first keeps saving, and once the first is closed the second takes the saves over
        at its next reload."""
        first = self.b.page_link
        self.check(self.b.evaluate("Module.trioStoreLock.held === true"),
                   "the first tab holds the saves")
        second = self.b.open_tab()
        self.b.page_link = second
        self.start_page(self.url, "the game in a second tab")
        self.b.wait_for("trioProbe('scene') === 'Main' && trioPoint('MusicSwitch') !== null", 60,
                        "the menu in the second tab")
        self.b.pump(1.0)
        self.check(self.b.evaluate("Module.trioStoreLock.held === false"),
                   "the second tab does not hold the saves")
        self.check(self.b.evaluate("trioPoint('SaveNoticeBand') !== null"),
                   "the second tab shows that it does not save")
        self.shot("second-tab-not-saving")
        music = self.probe("pref", "music")
        self.tap("MusicSwitch/MusicOn" if music == "1" else "MusicSwitch/MusicOff")
        self.b.evaluate("Module._trio_page_hidden()")
        self.b.pump(1.0)
        self.check(self.b.evaluate("Module.trioStore.copies === 0"),
                   "the second tab wrote nothing to IndexedDB")

        self.b.page_link = first
        copies = self.b.evaluate("Module.trioStore.copies")
        self.b.evaluate("Module._trio_page_hidden()")
        self.b.wait_for("Module.trioStore.copies > %d" % copies, 10, "the first tab's save")
        self.check(True, "the first tab still saves")
        self.b.close_tab(first)
        self.b.page_link = second
        self.b.pump(1.0)

        self.start_page(self.url, "the second tab reloaded")
        self.b.wait_for("trioProbe('scene') === 'Main' && trioPoint('MusicSwitch') !== null", 60,
                        "the menu in the reloaded second tab")
        self.b.pump(1.0)
        self.check(self.b.evaluate("Module.trioStoreLock.held === true") and
                   self.b.evaluate("trioPoint('SaveNoticeBand') === null"),
                   "with the first tab closed, the reloaded second tab saves")
        self.check(self.probe("pref", "music") == music,
                   "the second tab's unsaved switch did not reach the saves (music %s)" % music)
        self.shot("second-tab-saving")

    def measure_fps(self):
        """Frames per second and the game's own milliseconds per frame, CPU throttled 4x.

        Measured with a pixel ratio of 1: headless Chromium draws WebGL in software
        (SwiftShader) on this machine's CPU, which a phone does on its GPU, so at the phone's
        full pixel count the figure would measure the software rasteriser, not the game."""
        self.b.call("Emulation.setDeviceMetricsOverride", dict(PHONE, deviceScaleFactor=1),
                    on_page=True)
        self.b.call("Emulation.setCPUThrottlingRate", {"rate": 4}, on_page=True)
        try:
            self.b.pump(1.5)
            return self.b.evaluate("trioFps(5)")
        finally:
            self.b.call("Emulation.setCPUThrottlingRate", {"rate": 1}, on_page=True)
            self.b.call("Emulation.setDeviceMetricsOverride", PHONE, on_page=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True, help="the built site folder to serve")
    parser.add_argument("--query", default="", help="the page's address after index.html")
    parser.add_argument("--rebuilt", help="a second build of the site, served as a rebuild")
    parser.add_argument("--shots", required=True)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    server = Server(args.site)
    with open(os.path.join(args.shots, "console.log"), "w") as log:
        browser = Browser(args.chromium, log)
        test = PageTest(browser, server, args.query, args.shots, args.rebuilt,
                        lambda: Browser(args.chromium, log))
        try:
            test.run()
            failed = 0
        except Failure as failure:
            print("page_test: FAIL - %s" % failure, flush=True)
            try:
                test.shot("failure")
            except Exception:
                pass
            failed = 1
        finally:
            browser.close()
            server.close()
    labels = {"menu": "the menu", "mine": "the mining game"}
    # The software rasteriser shares the machine's cores, so a busy machine lowers the figure.
    load = "machine load %.1f on %d cores" % (os.getloadavg()[0], os.cpu_count())
    for scene, meter in test.fps.items():
        print("page_test: %s: %.1f fps with the CPU throttled 4x (goal >= %d), %.1f ms of game "
              "work per frame, %s" % (labels[scene], meter["fps"], TARGET_FPS, meter["ms"], load))
    test.print_figures()
    print("%d passed, %d failed" % (test.passed, failed))
    return failed


if __name__ == "__main__":
    sys.exit(main())
