// The page's side of the game's start, run inside the game's module before its main: the command line from
// the page's address, and the progress folder from IndexedDB.

// index.html?ads=none&seed=3 plays as `kavren-quiz --ads none --seed 3`; a key without a value is a flag.
Module.arguments = Module.arguments || (function () {
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
})();

// The progress folder lives in memory while the game runs and in IndexedDB between visits: one record a file,
// under its path. The page fills the folder before the game's main runs, and the game asks for a copy right
// after each commit (Module.kqKeepProgress). A copy is one transaction, made and committed in the same turn
// as the commit, so a reload right after a coin finds the coin.
var kqProgressDb = null;
var kqProgressRoot = '/progress';

function kqProgressFiles(folder, out) {
  FS.readdir(folder).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = folder + '/' + name;
    if (FS.isDir(FS.stat(path).mode)) kqProgressFiles(path, out);
    else out.push(path);
  });
  return out;
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game keeps its progress under XDG_DATA_HOME, as on the desktop.
  FS.mkdir(kqProgressRoot);
  ENV.XDG_DATA_HOME = kqProgressRoot;
  if (!Module.kqStorage) return;  // no IndexedDB here: progress lasts for this visit only (the page said so)
  addRunDependency('progress');
  var done = function (err) {
    if (err && Module.onStorageTrouble) Module.onStorageTrouble(err);
    removeRunDependency('progress');
  };
  var open = indexedDB.open('kavren-quiz-progress', 1);
  open.onupgradeneeded = function () { open.result.createObjectStore('files'); };
  open.onerror = function () { done(open.error); };
  open.onsuccess = function () {
    kqProgressDb = open.result;
    var cursor = kqProgressDb.transaction('files', 'readonly').objectStore('files').openCursor();
    cursor.onerror = function () { done(cursor.error); };
    cursor.onsuccess = function () {
      var at = cursor.result;
      if (!at) {
        done(null);
        return;
      }
      var path = String(at.key);
      if (path.indexOf(kqProgressRoot + '/') === 0) {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(at.value));
      }
      at.continue();
    };
  };
});

Module.kqKeepProgress = function () {
  if (!kqProgressDb) return;
  Module.kqProgressWrites = (Module.kqProgressWrites || 0) + 1;
  try {
    var tx = kqProgressDb.transaction('files', 'readwrite', {durability: 'strict'});
    var files = tx.objectStore('files');
    files.clear();
    kqProgressFiles(kqProgressRoot, []).forEach(function (path) {
      files.put(FS.readFile(path).slice().buffer, path);
    });
    tx.oncomplete = function () { Module.kqProgressKept = (Module.kqProgressKept || 0) + 1; };
    tx.onerror = function () { if (Module.onStorageTrouble) Module.onStorageTrouble(tx.error); };
    if (tx.commit) tx.commit();  // sent now, not when this turn of the event loop ends
  } catch (e) {
    if (Module.onStorageTrouble) Module.onStorageTrouble(e);
  }
};

// Two runtime helpers SDL's sound calls that this runtime leaves out unless asked. Waking the audio context at
// the first gesture the page does itself (page.js), for every way a player first touches it; the mixing
// callback is a plain call through the function table.
function autoResumeAudioContext() {}
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args);
}
