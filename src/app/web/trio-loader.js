// trio-loader: the page's start. Downloads the build's script, wasm and data together under
// one loading bar that shows the amount, keeps them in this build's cache for the service
// worker (so installing it downloads nothing twice), then starts the game from the bytes it
// holds. tools/web/make_site.py writes it into index.html after TRIO_BUILD, the build's
// version and files: {version, files: [{name, size, sent}]}, where size is the file's bytes
// and sent what the server sends of it (gzipped). Every file is asked for by versioned
// address, so a page only ever runs the files of its own build.

var TRIO_CACHE_PREFIX = 'trio-';

function trioVersioned(build, name) {
  return name + '?v=' + build.version;
}

// The amount downloaded so far in what the server sends, from each file's share received.
function trioLoadedAmount(build, received) {
  var sent = 0, total = 0;
  build.files.forEach(function (file) {
    var share = file.size ? Math.min(1, (received[file.name] || 0) / file.size) : 1;
    sent += share * file.sent;
    total += file.sent;
  });
  return { sent: sent, total: total, fraction: total ? sent / total : 1 };
}

function trioMegabytes(bytes) {
  return (bytes / 1048576).toFixed(1);
}

// Reads a response's body to its end, telling onBytes the bytes received so far.
function trioReadAll(response, onBytes) {
  if (!response.body || !response.body.getReader) {
    return response.arrayBuffer().then(function (buffer) {
      onBytes(buffer.byteLength);
      return new Uint8Array(buffer);
    });
  }
  var reader = response.body.getReader();
  var chunks = [], length = 0;
  function next() {
    return reader.read().then(function (step) {
      if (step.done) return;
      chunks.push(step.value);
      length += step.value.length;
      onBytes(length);
      return next();
    });
  }
  return next().then(function () {
    var bytes = new Uint8Array(length), at = 0;
    chunks.forEach(function (chunk) { bytes.set(chunk, at); at += chunk.length; });
    return bytes;
  });
}

// This build's cache, where the page has one (not over plain http to a phone on the network).
function trioOpenCache(build) {
  if (typeof caches === 'undefined' || !window.isSecureContext) return Promise.resolve(null);
  return caches.open(TRIO_CACHE_PREFIX + build.version).catch(function () { return null; });
}

var TRIO_TYPES = { '.js': 'text/javascript', '.wasm': 'application/wasm',
                   '.data': 'application/octet-stream' };

function trioKeep(cache, address, name, bytes) {
  if (!cache) return Promise.resolve();
  var type = TRIO_TYPES[name.slice(name.lastIndexOf('.'))] || 'application/octet-stream';
  return cache.match(address).then(function (hit) {
    if (hit) return;
    return cache.put(address, new Response(bytes, { headers: { 'Content-Type': type } }));
  }).catch(function (error) {
    console.warn('trio: ' + name + ' is not kept for offline play: ' + error);
  });
}

// Downloads every file of the build, answering {name: bytes}.
function trioDownload(build, cache, onProgress) {
  var received = {}, files = {};
  return Promise.all(build.files.map(function (file) {
    var address = trioVersioned(build, file.name);
    return fetch(address, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(file.name + ': HTTP ' + response.status);
      return trioReadAll(response, function (bytes) {
        received[file.name] = bytes;
        onProgress(trioLoadedAmount(build, received));
      });
    }).then(function (bytes) {
      files[file.name] = bytes;
      return trioKeep(cache, address, file.name, bytes);
    });
  })).then(function () { return files; });
}

function trioShowProgress(amount) {
  var fill = document.querySelector('#loading .fill');
  var text = document.querySelector('#loading .amount');
  if (fill) fill.style.width = (100 * amount.fraction).toFixed(1) + '%';
  if (text) text.textContent = trioMegabytes(amount.sent) + ' / ' + trioMegabytes(amount.total) + ' MB';
}

function trioShowFailure(error) {
  console.error('trio: the game could not be downloaded: ' + error);
  var loading = document.getElementById('loading');
  if (!loading) return;
  loading.classList.add('failed');
  var title = loading.querySelector('.title');
  if (title) title.textContent = '加载失败，请检查网络后重试';
  var retry = loading.querySelector('.retry');
  if (retry) retry.onclick = function () { location.reload(); };
}

// The worker is registered once the big files are in the cache, so it finds them there.
function trioRegisterWorker() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (error) {
    console.warn('trio: no offline play: the service worker was refused: ' + error);
  });
}

function trioStart(build, files) {
  var script = build.files[0].name;  // the game's script; the others are its wasm and data
  var module = window.Module = window.Module || {};
  build.files.forEach(function (file) {
    if (/\.wasm$/.test(file.name)) module.wasmBinary = files[file.name];
  });
  // The game copies the data into its own files; the page keeps no second copy.
  module.getPreloadedPackage = function (name) {
    var key = name.replace(/^.*\//, '');
    var bytes = files[key];
    delete files[key];
    return bytes ? bytes.buffer : null;
  };
  var tag = document.createElement('script');
  tag.textContent = new TextDecoder().decode(files[script]);
  delete files[script];
  document.body.appendChild(tag);
}

function trioLoad(build) {
  trioShowProgress(trioLoadedAmount(build, {}));
  return trioOpenCache(build).then(function (cache) {
    return trioDownload(build, cache, trioShowProgress);
  }).then(function (files) {
    trioStart(build, files);
    trioRegisterWorker();
  }).catch(trioShowFailure);
}

if (typeof window !== 'undefined' && window.TRIO_BUILD) trioLoad(window.TRIO_BUILD);
