// The page's loader and the service worker under node, with the browser's fetch, caches and
// worker events stubbed: the loader counts one amount over all three files and keeps each in
// its build's cache, and fails visibly; the worker fills its cache without fetching what the
// page kept, refuses a page of another build, drops older builds' caches, answers a build's
// files from its own cache only, and falls back to the cached page when the network fails.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const web = path.join(__dirname, '../../src/app/web');
const loaderScript = fs.readFileSync(path.join(web, 'trio-loader.js'), 'utf8');
const workerScript = fs.readFileSync(path.join(web, 'sw.js'), 'utf8');
let failures = 0;
function check(ok, what) {
  if (!ok) { failures++; console.log('FAIL: ' + what); }
}

// Caches keyed by name, each a Map of address -> body text; addresses as the page gives them.
function makeCaches() {
  const stores = new Map();
  const open = (name) => {
    if (!stores.has(name)) stores.set(name, new Map());
    const store = stores.get(name);
    const key = (request) => (typeof request === 'string' ? request : request.url);
    return {
      match: async (request) => (store.has(key(request)) ? store.get(key(request)) : undefined),
      put: async (request, response) => { store.set(key(request), response); },
    };
  };
  return {
    stores,
    api: {
      open: async (name) => open(name),
      keys: async () => [...stores.keys()],
      delete: async (name) => stores.delete(name),
      has: async (name) => stores.has(name),
    },
  };
}

class StubResponse {
  constructor(body, init) { this.body = null; this.text_ = String(body); this.ok = !init || !init.status || init.status < 400; this.status = (init && init.status) || 200; }
  clone() { return new StubResponse(this.text_, { status: this.status }); }
  async text() { return this.text_; }
  async arrayBuffer() { return new TextEncoder().encode(this.text_).buffer; }
  static error() { return new StubResponse('', { status: 599 }); }
}

const BUILD = { version: 'abc123', files: [
  { name: 'trio.js', size: 10, sent: 4 }, { name: 'trio.wasm', size: 20, sent: 8 },
  { name: 'trio.data', size: 70, sent: 28 }] };

function loadLoader(fetchStub, cachesStub) {
  const elements = {};
  const element = (name) => (elements[name] = elements[name] || { style: {}, classList: { add(c) { this.added = c; } }, textContent: '', querySelector: (q) => element(q) });
  const sandbox = {
    console: { log() {}, warn() {}, error(line) { sandbox.errors.push(line); } }, errors: [],
    Promise, TextDecoder, TextEncoder, Uint8Array, Math, Response: StubResponse,
    fetch: fetchStub, caches: cachesStub,
    navigator: {}, location: { reload() {} },
    document: { querySelector: element, getElementById: element,
                createElement: () => ({}), body: { appendChild(tag) { sandbox.started = tag; } } },
  };
  sandbox.window = sandbox;
  sandbox.window.isSecureContext = true;
  vm.createContext(sandbox);
  vm.runInContext(loaderScript, sandbox);
  return { sandbox, elements };
}

function loadWorker(build, fetchStub, cachesStub) {
  const handlers = {};
  const sandbox = {
    console, Promise, URL, setTimeout, caches: cachesStub, fetch: fetchStub, Response: StubResponse,
    self: { location: { origin: 'http://game' }, skipWaiting: async () => {}, clients: { claim: async () => {} },
            addEventListener(name, fn) { handlers[name] = fn; } },
  };
  const source = workerScript.replace("/*@TRIO_BUILD@*/ { version: 'dev', files: [] }", JSON.stringify(build));
  vm.createContext(sandbox);
  vm.runInContext(source, sandbox);
  const run = (name, event) => {
    let done = Promise.resolve();
    handlers[name](Object.assign({ waitUntil(p) { done = p; }, respondWith(p) { done = p; } }, event));
    return done;
  };
  return run;
}

(async function () {
  // The loader: one amount over the three files, weighted by what the server sends of each.
  {
    const { sandbox } = loadLoader(null, null);
    const half = sandbox.trioLoadedAmount(BUILD, { 'trio.js': 10, 'trio.wasm': 10 });
    check(half.total === 40 && half.sent === 8 && Math.abs(half.fraction - 0.2) < 1e-9,
          'the amount counts each file by its share of what is sent (' + JSON.stringify(half) + ')');
    const over = sandbox.trioLoadedAmount(BUILD, { 'trio.js': 99, 'trio.wasm': 20, 'trio.data': 70 });
    check(over.fraction === 1 && over.sent === 40, 'a file longer than its size counts as whole');
  }

  // The loader: every file by its versioned address, each kept in the build's cache, and
  // the game started from the bytes with the wasm and data handed over.
  {
    const { api, stores } = makeCaches();
    const asked = [];
    const fetchStub = async (address) => { asked.push(address); return new StubResponse('bytes of ' + address); };
    const { sandbox, elements } = loadLoader(fetchStub, api);
    await sandbox.trioLoad(BUILD);
    check(asked.length === 3 && asked.every((a) => a.endsWith('?v=abc123')),
          'the loader asks for each file once by versioned address (' + asked + ')');
    const kept = stores.get('trio-abc123');
    check(kept && kept.size === 3 && kept.has('trio.wasm?v=abc123'), 'each file is kept in the build\'s cache');
    check(sandbox.started && /trio\.js\?v=abc123/.test(sandbox.started.textContent), 'the game\'s script runs');
    check(sandbox.Module.wasmBinary && sandbox.Module.getPreloadedPackage('trio.data'),
          'the wasm and the data go to the game from the download');
    check(elements['#loading .amount'].textContent === '0.0 / 0.0 MB', 'the amount is shown in MB');
  }

  // The loader: a file that cannot be downloaded shows the failure with a retry, never a blank page.
  {
    const fetchStub = async (address) => new StubResponse('', { status: address.startsWith('trio.data') ? 404 : 200 });
    const { sandbox, elements } = loadLoader(fetchStub, makeCaches().api);
    await sandbox.trioLoad(BUILD);
    check(!sandbox.started, 'a failed download does not start the game');
    check(elements['loading'].classList.added === 'failed' && sandbox.errors.length === 1,
          'a failed download is shown and logged once');
  }

  // The worker's install: fetches only what the page did not keep, and refuses the page of
  // another build.
  const files = ['index.html', 'trio.js?v=abc123', 'trio.wasm?v=abc123'];
  {
    const { api, stores } = makeCaches();
    await (await api.open('trio-abc123')).put('trio.wasm?v=abc123', new StubResponse('wasm'));
    const asked = [];
    const fetchStub = async (file) => { asked.push(file); return new StubResponse(file === 'index.html' ? 'var TRIO_BUILD = {"version":"abc123"}' : file); };
    await loadWorker({ version: 'abc123', files }, fetchStub, api)('install', {});
    check(asked.join() === 'index.html,trio.js?v=abc123', 'the worker fetches only what was not kept (' + asked + ')');
    check(stores.get('trio-abc123').size === 3, 'the worker\'s cache holds the whole build');

    const other = makeCaches();
    const stale = async (file) => new StubResponse(file === 'index.html' ? 'var TRIO_BUILD = {"version":"zzz"}' : file);
    let refused = false;
    await loadWorker({ version: 'abc123', files }, stale, other.api)('install', {}).catch(() => { refused = true; });
    check(refused, 'the worker refuses to cache the page of another build');
  }

  // Activation drops the older builds' caches and keeps others' caches alone.
  {
    const { api, stores } = makeCaches();
    for (const name of ['trio-old', 'trio-abc123', 'someone-else']) await api.open(name);
    await loadWorker({ version: 'abc123', files }, null, api)('activate', {});
    check([...stores.keys()].sort().join() === 'someone-else,trio-abc123', 'activation drops only older builds (' + [...stores.keys()] + ')');
  }

  // Fetches: a build's file from its own cache; the page from the network, or the cache when
  // the network fails.
  {
    const { api } = makeCaches();
    const cache = await api.open('trio-abc123');
    await cache.put('http://game/trio.wasm?v=abc123', new StubResponse('cached wasm'));
    await cache.put('index.html', new StubResponse('cached page'));
    let online = true;
    const fetchStub = async (request) => { if (!online) throw new Error('offline'); return new StubResponse('network ' + (request.url || request)); };
    const run = loadWorker({ version: 'abc123', files }, fetchStub, api);
    const wasm = await run('fetch', { request: { method: 'GET', url: 'http://game/trio.wasm?v=abc123', mode: 'cors' } });
    check((await wasm.text()) === 'cached wasm', 'a build\'s file comes from its cache');
    const newer = await run('fetch', { request: { method: 'GET', url: 'http://game/trio.wasm?v=def456', mode: 'cors' } });
    check((await newer.text()).startsWith('network'), 'another build\'s file comes from the network');
    const page = await run('fetch', { request: { method: 'GET', url: 'http://game/index.html?channel=x', mode: 'navigate' } });
    check((await page.text()).startsWith('network'), 'online, the page comes from the network');
    online = false;
    const offline = await run('fetch', { request: { method: 'GET', url: 'http://game/index.html?channel=x', mode: 'navigate' } });
    check((await offline.text()) === 'cached page', 'offline, the cached page answers');
  }

  if (failures === 0) console.log('offline scripts: all cases hold');
  process.exit(failures ? 1 : 0);
})();
