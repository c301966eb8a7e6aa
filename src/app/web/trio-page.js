// trio-page: the page side of the browser build, run before the game starts (emcc --pre-js).
// It fits the canvas into the page at the game's aspect, keeps the save folder in IndexedDB,
// wakes the audio on the first touch and takes the loading notice away.

// The game is laid out for 1920x1080; the canvas keeps that aspect with black bars around.
var TRIO_ASPECT = 16 / 9;

Module.canvas = document.getElementById('canvas');

function trioFitCanvas() {
  var width = window.innerWidth, height = window.innerHeight;
  if (width / height > TRIO_ASPECT) width = Math.round(height * TRIO_ASPECT);
  else height = Math.round(width / TRIO_ASPECT);
  Module.canvas.style.width = width + 'px';
  Module.canvas.style.height = height + 'px';
}
trioFitCanvas();
// Registered before the game's own listener, so it sees the new size when it reads it.
window.addEventListener('resize', trioFitCanvas);
window.addEventListener('orientationchange', trioFitCanvas);

// The loader (trio-loader.js) showed the download; the notice goes once the game runs.
Module.onRuntimeInitialized = function () {
  var loading = document.getElementById('loading');
  if (loading) loading.remove();
};

// Browsers start audio suspended until the player touches the page.
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
  document.addEventListener(name, function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, true);
});

// The save folder lives in IndexedDB: read in before the game starts, copied out after each
// save (the game asks through trioSyncStore) and when the page is hidden or closed. One copy
// runs at a time; a request during a copy makes one more copy afterwards, so the newest save
// always reaches IndexedDB. A copy that fails (IndexedDB full or refused) leaves the saves
// only in the page's memory: `failing` stays set, which the game shows as a save that did not
// go through (as a full disk on the desktop), and the copy is tried again every few seconds
// until one lands, which clears it.
var TRIO_SAVE = '/trio/save';
var TRIO_COPY_RETRY_MS = 3000;     // as often as the game retries a failed save on the desktop
var trioStore = { busy: false, again: false, copies: 0, failures: 0, failing: false, retry: null };

// One tab at a time writes the saves, as one running copy does on the desktop: the tab that
// gets the save folder's lock writes, any other plays from memory and the game shows that it
// is not saving. The browser drops a tab's Web Lock when the tab closes, reloads or crashes;
// a tab reloading waits a moment for its old self to let go. Where the page has no Web Locks
// (a page served over plain http to a phone on the network is not a secure context), the
// tabs ask each other over a BroadcastChannel instead: a holder answers, and of two tabs
// starting at once the one with the smaller token takes the saves. A crashed tab answers
// nothing, so its saves are free again.
var TRIO_LOCK_NAME = 'trio-saves';
var TRIO_LOCK_WAIT_MS = 2000;      // how long a starting tab waits for the lock
var TRIO_LOCK_ASK_MS = 400;        // how long a tab without Web Locks waits for answers
var trioStoreLock = { held: false, how: '' };
Module.trioStoreLock = trioStoreLock;

function trioLockByWebLocks(done) {
  var stop = typeof AbortController != 'undefined' ? new AbortController() : null;
  var timer = setTimeout(function () { if (stop) stop.abort(); else done(false); },
                         TRIO_LOCK_WAIT_MS);
  navigator.locks.request(TRIO_LOCK_NAME, stop ? { signal: stop.signal } : {}, function () {
    clearTimeout(timer);
    done(true);
    return new Promise(function () {});  // held for the life of the page
  }).catch(function () { done(false); });
}

function trioLockByAsking(done) {
  var channel = new BroadcastChannel(TRIO_LOCK_NAME);
  var token = Math.random();
  var held = false, refused = false;
  channel.onmessage = function (event) {
    var m = event.data || {};
    if (m.ask !== undefined && m.ask !== token) {
      channel.postMessage(held ? { holder: true } : { waiting: token });
    } else if (m.holder || (m.waiting !== undefined && m.waiting < token && !held)) {
      refused = true;
    }
  };
  channel.postMessage({ ask: token });
  setTimeout(function () {
    held = !refused;
    if (!held) channel.close();  // kept open while held, to answer later tabs
    done(held);
  }, TRIO_LOCK_ASK_MS);
}

function trioTakeStoreLock(done) {
  var answered = false;
  function once(held, how) {
    if (answered) return;
    answered = true;
    trioStoreLock.held = held;
    trioStoreLock.how = how;
    if (!held) console.warn('trio: another tab of the game holds the saves; this tab does not save');
    done();
  }
  if (typeof navigator != 'undefined' && navigator.locks && navigator.locks.request) {
    trioLockByWebLocks(function (held) { once(held, 'web-locks'); });
  } else if (typeof BroadcastChannel != 'undefined') {
    trioLockByAsking(function (held) { once(held, 'asking'); });
  } else {
    once(true, 'alone');  // no way to meet other tabs: this one saves
  }
}

// The saves are read once the tab knows whether it holds them: a tab that waited while the
// tab before it still saved must start from what that tab wrote last, or its first copy out
// would put older saves back over the newer ones.
Module.preRun = (Module.preRun || []).concat(function () {
  try { FS.mkdir('/trio'); } catch (e) { /* made by the packed files already */ }
  FS.mkdir(TRIO_SAVE);
  FS.mount(IDBFS, {}, TRIO_SAVE);
  addRunDependency('trio-save');
  trioTakeStoreLock(function () {
    FS.syncfs(true, function (error) {
      if (error) console.error('trio: cannot read the saves from IndexedDB: ' + error);
      removeRunDependency('trio-save');
    });
  });
});

Module.trioSyncStore = function () {
  if (!trioStoreLock.held) return;  // another tab owns the saves: this one never writes them
  if (trioStore.busy) { trioStore.again = true; return; }
  trioStore.busy = true;
  FS.syncfs(false, function (error) {
    trioStore.busy = false;
    trioStoreCopied(error);
    if (trioStore.again) { trioStore.again = false; Module.trioSyncStore(); }
  });
};

function trioStoreCopied(error) {
  if (!error) {
    trioStore.copies++;
    if (trioStore.failing) console.info('trio: the saves reach IndexedDB again');
    trioStore.failing = false;
    return;
  }
  trioStore.failures++;
  // Logged once per run of failures: the retries would repeat the same line every few seconds.
  if (!trioStore.failing) console.error('trio: cannot write the saves to IndexedDB: ' + error);
  trioStore.failing = true;
  if (trioStore.retry === null) {
    trioStore.retry = setTimeout(function () {
      trioStore.retry = null;
      Module.trioSyncStore();
    }, TRIO_COPY_RETRY_MS);
  }
}
Module.trioStore = trioStore;

function trioPageHidden() {
  if (Module.calledRun && Module._trio_page_hidden) Module._trio_page_hidden();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') trioPageHidden();
});
window.addEventListener('pagehide', trioPageHidden);
