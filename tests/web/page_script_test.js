// The page script's start-up order, under node with the page's objects stubbed: a tab reads
// the saves from IndexedDB only once it knows whether it holds them. A tab that waits for
// the lock while the tab before it still saves would otherwise start from older saves, and
// its first copy out would put them back over the newer ones.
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
    runTimers() { while (timers.length) timers.shift().fn(); },
    release() { while (waiting.length) waiting.shift()(); },
  };
  const sandbox = {
    console: { log() {}, warn() {}, error() {} },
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
      syncfs(populate, done) { events.push(populate ? 'read saves' : 'write saves'); done(null); },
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

  if (failures === 0) console.log('page script: all cases hold');
  process.exit(failures ? 1 : 0);
})();
