// The page around the game: the checks before it starts, the loading bar, the phone's Back key, sound after the
// first touch, and the card where a desktop game would quit.
'use strict';

(function () {
  var card = document.getElementById('card');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  var message = document.getElementById('message');
  var action = document.getElementById('action');
  var canvas = document.getElementById('canvas');
  var said = [];  // what the game wrote to its standard error, for the card if it stops at the start

  function show(text, button, onPress) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
    card.hidden = false;
    action.hidden = !button;
    if (button) {
      action.textContent = button;
      action.onclick = onPress;
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    show('This browser cannot run WebAssembly, which the game is made of. ' +
         'Open the page in a current browser, or turn WebAssembly on in this one.');
    return;
  }

  // Long-press menus, pinch and double-tap zoom and page scroll are the browser's, not the game's.
  ['contextmenu', 'gesturestart', 'dblclick', 'selectstart'].forEach(function (name) {
    document.addEventListener(name, function (e) { e.preventDefault(); }, {passive: false});
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});

  // The browser's Back is the phone's Back key: the page keeps one entry of its own to go back from.
  history.pushState({kavren: true}, '');
  window.addEventListener('popstate', function () {
    history.pushState({kavren: true}, '');
    if (window.Module && Module._kqPressBack && Module.kqRunning) Module._kqPressBack();
  });

  // Browsers let a page make sound only after a gesture: the game's sound starts on the first touch.
  function wakeSound() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
    window.addEventListener(name, wakeSound, true);
  });

  window.Module = {
    canvas: canvas,
    kqStorage: false,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      said.push(text);
      if (said.length > 20) said.shift();
      console.warn(text);
    },
    setStatus: function (text) {
      // The content's download reports "Downloading data... (LOADED/TOTAL)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.style.width = Math.min(100, 100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
        status.textContent = 'Loading… ' + (Number(m[1]) / 1048576).toFixed(1) + ' of ' +
          (Number(m[2]) / 1048576).toFixed(1) + ' MB';
      } else if (text) {
        status.textContent = 'Starting…';
        progress.style.width = '100%';
      }
    },
    onRuntimeInitialized: function () { status.textContent = 'Starting…'; },
    onGameStarted: function () {
      Module.kqRunning = true;
      card.hidden = true;
      canvas.focus();
    },
    postRun: [function () {
      // Main returned without starting its frames: the game could not start (its reason is on standard error).
      if (!Module.kqRunning) show('The game could not start: ' + (said.join(' ') || 'no reason given') + '.');
    }],
    onGameEnded: function () {
      Module.kqRunning = false;
      show('Thanks for playing', 'Play again', function () { location.reload(); });
    },
    onStorageTrouble: function (err) { console.warn('progress storage: ' + err); },
    onAbort: function (what) { show('The game stopped: ' + what + '. Reload the page to play again.'); }
  };

  function start() {
    var script = document.createElement('script');
    script.src = 'kavren-quiz.js';
    script.onerror = function () {
      show('The game could not be downloaded. Check the connection and reload the page.');
    };
    document.body.appendChild(script);
  }

  function storageChecked(usable) {
    Module.kqStorage = usable;
    if (usable) {
      // Ask the browser not to clear the game's storage when the device runs short of space.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
      start();
      return;
    }
    show('This browser keeps no storage for this page (a private window, or storage turned off), ' +
         'so coins, scores and settings will last only until the page is closed.', 'Play anyway', function () {
      loading.hidden = false;
      message.hidden = true;
      action.hidden = true;
      start();
    });
  }

  // IndexedDB may be missing, or present and refusing (some private windows): try it before the game relies on it.
  try {
    var probe = indexedDB.open('kavren-quiz-probe');
    probe.onsuccess = function () { probe.result.close(); storageChecked(true); };
    probe.onerror = function () { storageChecked(false); };
    probe.onblocked = function () { storageChecked(true); };
  } catch (e) {
    storageChecked(false);
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service_worker.js').catch(function (e) {
      console.warn('no offline copy: ' + e);
    });
  }
})();
