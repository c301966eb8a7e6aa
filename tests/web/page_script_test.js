// The page script's start-up order, under node with the page's objects stubbed: a tab reads
// the saves from IndexedDB only once it knows whether it holds them. A tab that waits for
// the lock while the tab before it still saves would otherwise start from older saves, and
// its first copy out would put them back over the newer ones. And a copy out that fails is
// kept as failing (what the game shows) and tried again until one lands.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const script = fs.readFileSync(path.join(__dirname, '../../src/app/web/trio-page.js'), 'utf8');
let failures = 0;
function check(ok, what) {
  if (!ok) { failures++; console.log('FAIL: ' + what); }
}

// A page whose Web Lock is held by another tab until release() is called.
function startPage() {
  const events = [];
  const timers = [];
  const waiting = [];  // lock requests not granted yet
  const element = { style: {}, remove() {} };
  const page = {
    events,
    dependencies: new Set(),
    copyError: null,  // what the next copy into IndexedDB fails with; null: it lands
    errors: [],
    pendingTimers() { return timers.length; },
    runTimers() { for (const timer of timers.splice(0)) timer.fn(); },  // those set by now
    release() { while (waiting.length) waiting.shift()(); },
  };
  const sandbox = {
    console: { log() {}, info() {}, warn() {}, error(line) { page.errors.push(line); } },
    Math,
    Promise,
    document: { getElementById: () => element, querySelector: () => null, addEventListener() {} },
    window: { innerWidth: 1600, innerHeight: 900, addEventListener() {} },
    setTimeout(fn) { timers.push({ fn }); return timers.length; },
    clearTimeout() {},
    AbortController: class {
      constructor() { const self = this; this.signal = { onabort: null }; this.abort = () => { if (self.signal.onabort) self.signal.onabort(); }; }
    },
    navigator: {
      locks: {
        request(name, options, granted) {
          return new Promise((resolve, reject) => {
            let aborted = false;
            if (options.signal) options.signal.onabort = () => { aborted = true; reject(new Error('AbortError')); };
            waiting.push(() => { if (!aborted) { events.push('lock granted'); granted(); } });
          });
        },
      },
    },
    Module: {},
    FS: {
      mkdir() {},
      mount() { events.push('mount'); },
      syncfs(populate, done) {
        events.push(populate ? 'read saves' : 'write saves');
        done(populate ? null : page.copyError);
      },
    },
    IDBFS: {},
    addRunDependency(name) { page.dependencies.add(name); },
    removeRunDependency(name) { page.dependencies.delete(name); },
  };
  vm.createContext(sandbox);
  vm.runInContext(script, sandbox);
  for (const run of sandbox.Module.preRun) run();
  page.Module = sandbox.Module;
  return page;
}

async function settle() { for (let i = 0; i < 5; i++) await Promise.resolve(); }

(async function () {
  // The lock comes free while the tab waits: the saves it reads are the ones left by then.
  const late = startPage();
  await settle();
  check(!late.events.includes('read saves'), 'a tab waiting for the lock has not read the saves yet');
  check(late.dependencies.size > 0, 'the game does not start while the tab waits for the lock');
  late.release();
  await settle();
  const granted = late.events.indexOf('lock granted');
  const read = late.events.indexOf('read saves');
  check(granted >= 0 && read > granted, 'the saves are read after the lock is granted (' + late.events + ')');
  check(late.Module.trioStoreLock.held, 'the tab that got the lock holds the saves');
  check(late.dependencies.size === 0, 'the game starts once the saves are read');

  // The lock never comes: the tab still reads the saves, to play from them without saving.
  const refused = startPage();
  refused.runTimers();
  await settle();
  check(refused.events.includes('read saves'), 'a tab without the lock still reads the saves');
  check(!refused.Module.trioStoreLock.held, 'a tab without the lock does not hold the saves');
  check(refused.dependencies.size === 0, 'a tab without the lock still starts the game');

  // A copy out that fails: the game sees it failing, one retry waits, and the line is logged
  // once however often the retries fail; the first copy that lands clears it.
  const full = startPage();
  full.release();
  await settle();
  full.runTimers();  // the lock's own wait
  const store = full.Module.trioStore;
  full.Module.trioSyncStore();
  check(!store.failing && store.copies === 1, 'a copy that lands is not failing');
  full.copyError = 'QuotaExceededError';
  full.Module.trioSyncStore();
  full.Module.trioSyncStore();
  check(store.failing, 'a failed copy is kept as failing');
  check(full.pendingTimers() === 1, 'one retry waits after failed copies (' + full.pendingTimers() + ')');
  full.runTimers();
  check(store.failing && store.failures === 3, 'a retry that fails again keeps failing');
  check(full.pendingTimers() === 1, 'a failed retry waits for the next one');
  check(full.errors.length === 1, 'a run of failed copies is logged once (' + full.errors.length + ')');
  full.copyError = null;
  full.runTimers();
  check(!store.failing && store.copies === 2, 'the retry that lands clears the failure');
  check(full.pendingTimers() === 0, 'no retry waits once a copy landed');

  if (failures === 0) console.log('page script: all cases hold');
  process.exit(failures ? 1 : 0);
})();
