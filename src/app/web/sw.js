// sw: the game's service worker, which keeps one build's files for offline play.
//
// Each build is one cache, "trio-<version>", the version being the hash of the build's files
// (written in below by tools/web/make_site.py, so a new build is a new worker). The page asks
// for the build's files by versioned address (trio.wasm?v=<version>), and each cache holds
// exactly one version's, so a page never runs one build's script with another's wasm. A new
// worker fills its cache (the page has usually put the big files there already, as it
// downloaded them), takes over at once and removes the older builds' caches; a page already
// running has fetched everything it needs by then.
//
// The page itself is asked of the network first, so an online visit always gets the newest
// build; the cached page answers when the network fails or is too slow to answer.
'use strict';

var TRIO_BUILD = /*@TRIO_BUILD@*/ { version: 'dev', files: [] };
var CACHE_PREFIX = 'trio-';
var CACHE = CACHE_PREFIX + TRIO_BUILD.version;
var PAGE = 'index.html';
var PAGE_WAIT_MS = 4000;  // how long a navigation waits for the network before the cache answers

// The page as cached must be this build's, or an offline visit would ask for files no cache has.
function pageOfThisBuild(response) {
  return response.clone().text().then(function (text) {
    if (text.indexOf('"version":"' + TRIO_BUILD.version + '"') < 0) {
      throw new Error('the server sent the page of another build');
    }
    return response;
  });
}

function fillCache() {
  return caches.open(CACHE).then(function (cache) {
    return Promise.all(TRIO_BUILD.files.map(function (file) {
      return cache.match(file).then(function (hit) {
        if (hit) return null;  // the page put it there while it downloaded it
        return fetch(file, { cache: 'no-cache' }).then(function (response) {
          if (!response.ok) throw new Error(file + ': ' + response.status);
          return (file === PAGE ? pageOfThisBuild(response) : response);
        }).then(function (response) { return cache.put(file, response); });
      });
    }));
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(fillCache().then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(CACHE_PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function cachedPage() {
  return caches.open(CACHE).then(function (cache) { return cache.match(PAGE); });
}

// The network's page, unless it fails or keeps the player waiting while a cached page exists.
function page(request) {
  var fromNetwork = fetch(request);
  var waited = new Promise(function (resolve) { setTimeout(resolve, PAGE_WAIT_MS); });
  var slow = waited.then(cachedPage).then(function (cached) {
    return cached || fromNetwork;
  });
  return Promise.race([fromNetwork, slow]).catch(function () {
    return cachedPage().then(function (cached) { return cached || Response.error(); });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request);
  }).then(function (hit) { return hit || fetch(request); }));
});
