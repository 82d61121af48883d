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

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game keeps its progress under XDG_DATA_HOME, as on the desktop.
  FS.mkdir('/progress');
  ENV.XDG_DATA_HOME = '/progress';
  if (!Module.kqStorage) return;  // no IndexedDB here: progress lasts for this visit only (the page said so)
  FS.mount(IDBFS, {}, '/progress');
  addRunDependency('progress');
  FS.syncfs(true, function (err) {
    if (err && Module.onStorageTrouble) Module.onStorageTrouble(err);
    removeRunDependency('progress');
  });
});

// Called by the game right after each commit. One copy at a time; commits made while one is under way are
// taken by one more copy after it.
(function () {
  var copying = false;
  var again = false;
  Module.kqKeepProgress = function () {
    if (!Module.kqStorage) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    Module.kqProgressWrites = (Module.kqProgressWrites || 0) + 1;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err && Module.onStorageTrouble) Module.onStorageTrouble(err);
      Module.kqProgressKept = (Module.kqProgressKept || 0) + 1;
      if (again) {
        again = false;
        Module.kqKeepProgress();
      }
    });
  };
})();

// Two runtime helpers SDL's sound calls that this runtime leaves out unless asked. Waking the audio context at
// the first gesture the page does itself (page.js), for every way a player first touches it; the mixing
// callback is a plain call through the function table.
function autoResumeAudioContext() {}
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args);
}
