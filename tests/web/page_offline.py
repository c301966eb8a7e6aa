"""page_offline: the installable web app — the service worker keeping the build for offline
play, a second visit from the cache, a visit with the network cut (the server stopped), a
rebuild replacing the cached build whole, and the figures: what a first visit downloads,
what a second one does, and the time to the menu at 1.6 Mbps."""
import json
import time

from page_server import Failure

GAME_FILES = ("/trio.js", "/trio.wasm", "/trio.data")
SLOW_LINK = {"offline": False, "latency": 40, "downloadThroughput": 1.6e6 / 8,
             "uploadThroughput": 0.8e6 / 8}  # bytes per second: 1.6 Mbps down


def game_requests(answers):
    return [path for path, _, _ in answers if path.split("?")[0] in GAME_FILES]


def megabytes(n):
    return n / 1048576.0


class OfflineChecks:
    """Mixed into PageTest: needs self.b, self.server, self.url, self.helpers (the page's
    probes), self.figures, start_page, two_fingers, check, shot and next_shot."""

    def wait_for_the_worker(self):
        self.b.wait_for("navigator.serviceWorker && navigator.serviceWorker.controller !== null",
                        60, "the service worker to take the page")

    def version(self):
        return self.b.evaluate("window.TRIO_BUILD && TRIO_BUILD.version")

    def cache_names(self):
        return self.b.evaluate("caches.keys()")

    def first_visit_figures(self, mark):
        """After the first visit: the worker keeps the build, and nothing came twice."""
        self.wait_for_the_worker()
        version = self.version()
        self.b.wait_for("caches.has('trio-%s')" % version, 30, "the build's cache")
        self.b.pump(1.0)
        answers = self.server.since(mark)
        sent = sum(size for _, _, size in answers)
        games = game_requests(answers)
        self.figures["first"] = sent
        self.check(len(games) == len(GAME_FILES) and all("?v=" + version in p for p in games),
                   "a first visit fetched each game file once, by this build's address: %s" % games)
        self.check(self.cache_names() == ["trio-" + version],
                   "the service worker keeps the build in one cache (trio-%s)" % version)

    def installable(self):
        """The browser reads the manifest and offers to install the page as an app."""
        manifest = json.loads(self.b.call("Page.getAppManifest", on_page=True).get("data") or "{}")
        sizes = sorted(icon.get("sizes") for icon in manifest.get("icons", []))
        self.check(manifest.get("name") == "Trio" and manifest.get("display") == "fullscreen" and
                   manifest.get("orientation") == "landscape" and
                   sizes == ["192x192", "512x512"],
                   "the manifest names the game, its icons, landscape and full screen (%s)" % sizes)
        errors = self.b.call("Page.getInstallabilityErrors", on_page=True).get(
            "installabilityErrors", [])
        self.check(not errors, "the browser finds the page installable (%s)" %
                   ", ".join(e.get("errorId", "?") for e in errors))

    def second_visit(self):
        mark = self.server.mark()
        self.start_page(self.url, "the second visit")
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu on the second visit")
        answers = self.server.since(mark)
        self.figures["second"] = sum(size for _, _, size in answers)
        self.check(not game_requests(answers),
                   "a second visit took the game from the cache (%d bytes over the network: %s)"
                   % (self.figures["second"], ", ".join(p for p, _, _ in answers)))

    def offline_visit(self, what):
        """The network cut: the page, the game and its data all come from the cache."""
        self.server.stop()
        try:
            self.start_page(self.url, "the game with the network cut")
            self.b.wait_for("trioProbe('scene') === 'Main' && trioPoint('kovaniStartBtn') !== null",
                            60, "the menu with the network cut")
            self.tap_until("kovaniStartBtn", "trioProbe('scene') === 'KovaniGame'",
                           "the mining game with the network cut")
            self.b.wait_for("trioPoint('MoveJoystick') !== null", 60, "the mine's sticks")
            self.b.pump(2.5)
            self.two_fingers()
            self.shot("offline-mine")
            self.check(True, "with the network cut the game %s" % what)
        finally:
            self.server.start()

    def rebuild_replaces_the_cache(self, rebuilt):
        """A new build on the server: the next visit runs it, whole, and the worker that
        comes with it drops the older build's cache."""
        old = self.version()
        self.server.serve(rebuilt)
        self.start_page(self.url, "the game after a rebuild")
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu of the rebuilt game")
        new = self.version()
        self.check(new and new != old, "the visit after a rebuild runs the new build (%s -> %s)"
                   % (old, new))
        loaded = self.b.evaluate("performance.getEntriesByType('resource').map(function (e) {"
                                 "  return e.name.replace(/^.*\\//, ''); })")
        games = [name for name in loaded if name.split("?")[0] in ("trio.js", "trio.wasm", "trio.data")]
        self.check(games and all(name.endswith("?v=" + new) for name in games),
                   "every game file came from the new build: %s" % games)
        self.b.wait_for("caches.keys().then(function (k) { return k.length === 1 && "
                        "k[0] === 'trio-%s'; })" % new, 60, "the old build's cache to go")
        self.check(True, "the new build's worker replaced the cache (%s)" % self.cache_names())
        self.offline_visit("plays the rebuilt game from the cache")
        self.check(self.version() == new, "offline, the cached build is the new one (%s)" % new)

    def slow_first_visit(self, make_browser):
        """A first visit in a fresh browser at 1.6 Mbps: the loading bar shows the amount, and
        the time to the menu is the figure."""
        browser = make_browser()
        try:
            browser.call("Network.enable", on_page=True)
            browser.call("Network.emulateNetworkConditions", SLOW_LINK, on_page=True)
            start = time.time()
            browser.call("Page.navigate", {"url": self.url}, on_page=True)
            browser.wait_for("(function () { var e = document.querySelector('#loading .amount');"
                             "  return !!e && / MB$/.test(e.textContent) &&"
                             "         parseFloat(e.textContent) > 0; })()", 60,
                             "the loading bar's amount")
            amount = browser.evaluate("document.querySelector('#loading .amount').textContent")
            path = self.next_shot("loading-at-1.6-mbps")
            browser.screenshot(path)
            browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 180,
                             "the game at 1.6 Mbps")
            browser.evaluate(self.helpers)
            browser.wait_for("trioProbe('scene') === 'Main'", 60, "the menu at 1.6 Mbps")
            self.figures["slow"] = time.time() - start
            self.check(True, "the loading bar counted the download (%s) on the way to the menu"
                       % amount)
        finally:
            browser.close()

    def print_figures(self):
        if "first" in self.figures:
            print("page_test: first visit downloads %.2f MB over the network (the worker's "
                  "copies included)" % megabytes(self.figures["first"]), flush=True)
        if "second" in self.figures:
            print("page_test: second visit downloads %.1f KB over the network"
                  % (self.figures["second"] / 1024.0), flush=True)
        if "slow" in self.figures:
            print("page_test: first visit at 1.6 Mbps reaches the menu in %.1f s"
                  % self.figures["slow"], flush=True)
