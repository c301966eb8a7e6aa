// trio-page: the page side of the browser build, run before the game starts (emcc --pre-js).
// It fits the canvas into the page at the game's aspect, keeps the save folder in IndexedDB,
// wakes the audio on the first touch and shows the loading progress.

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

// Loading progress of trio.data, then the notice goes.
Module.setStatus = function (text) {
  var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  var fill = document.querySelector('#loading .fill');
  if (m && fill) fill.style.width = (100 * m[1] / m[2]) + '%';
};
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
// always reaches IndexedDB.
var TRIO_SAVE = '/trio/save';
var trioStore = { busy: false, again: false, copies: 0, failures: 0 };

Module.preRun = (Module.preRun || []).concat(function () {
  try { FS.mkdir('/trio'); } catch (e) { /* made by the packed files already */ }
  FS.mkdir(TRIO_SAVE);
  FS.mount(IDBFS, {}, TRIO_SAVE);
  addRunDependency('trio-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('trio: cannot read the saves from IndexedDB: ' + error);
    removeRunDependency('trio-save');
  });
});

Module.trioSyncStore = function () {
  if (trioStore.busy) { trioStore.again = true; return; }
  trioStore.busy = true;
  FS.syncfs(false, function (error) {
    trioStore.busy = false;
    if (error) { trioStore.failures++; console.error('trio: cannot write the saves to IndexedDB: ' + error); }
    else trioStore.copies++;
    if (trioStore.again) { trioStore.again = false; Module.trioSyncStore(); }
  });
};
Module.trioStore = trioStore;

function trioPageHidden() {
  if (Module.calledRun && Module._trio_page_hidden) Module._trio_page_hidden();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') trioPageHidden();
});
window.addEventListener('pagehide', trioPageHidden);
