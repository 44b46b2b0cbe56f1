// The page around the game: load progress, the save kept in the browser's storage, downloads of the
// game's screenshots, the closing screen, and a few signals the page's tests wait on.
(function (page) {
  'use strict';
  // The data folder lives here; the browser's storage keeps it between visits.
  var saveRoot = '/persistent';
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  var ended = document.getElementById('ended');
  var canvas = document.getElementById('canvas');

  // What the page's tests (and a curious player's console) can read.
  var ember = window.ember = { started: performance.now(), firstFrameAt: 0, savesKept: 0, saveError: '',
                               ended: false, downloads: [] };

  page.canvas = canvas;
  page.print = function (text) { console.log(text); };
  page.printErr = function (text) {
    console.warn(text);
    // The game's own word on why it cannot start goes where the player looks.
    if (!ember.firstFrameAt && /^emberfront: /.test(text)) status.textContent = text.replace(/^emberfront: /, '');
  };

  // The bar follows the game's code as it arrives (most of what there is to load), then the rest it
  // waits for (its files, the save); once nothing is left the game is starting.
  var codeShare = 0;
  var mostWaited = 0;
  var waiting = 0;
  function showProgress() {
    if (ember.firstFrameAt) return;
    var rest = mostWaited ? (mostWaited - waiting) / mostWaited : 0;
    var done = Math.min(1, 0.8 * codeShare + 0.2 * rest);
    progress.style.width = Math.round(done * 95) + '%';
    status.textContent = waiting || !mostWaited ? 'Loading… ' + Math.round(done * 100) + '%' : 'Starting…';
  }
  page.monitorRunDependencies = function (left) {
    waiting = left;
    mostWaited = Math.max(mostWaited, left);
    showProgress();
  };

  // The code is asked for before the rest of the script has run (the page's preload has it on the way),
  // compiled as it streams in, and counted on the way.
  var code = fetch('index.wasm', { credentials: 'same-origin' });
  page.instantiateWasm = function (imports, receiveInstance) {
    code.then(function (response) {
      if (!response.ok) throw new Error('the game could not be downloaded (' + response.status + ')');
      var total = Number(response.headers.get('Content-Length')) || 0;
      var arrived = 0;
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, controller) {
          arrived += chunk.byteLength;
          if (total) codeShare = Math.min(1, arrived / total);
          showProgress();
          controller.enqueue(chunk);
        }
      }));
      var streamed = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
      return WebAssembly.instantiateStreaming(streamed, imports);
    }).then(function (result) {
      ember.codeReadyAt = performance.now();
      codeShare = 1;
      receiveInstance(result.instance, result.module);
    }).catch(function (error) {
      status.textContent = 'The game could not start: ' + (error && error.message || error);
    });
    return {};
  };

  page.onRuntimeInitialized = function () { ember.runtimeAt = performance.now(); };
  page.gameStarted = function () {
    ember.firstFrameAt = performance.now();
    progress.style.width = '100%';
    loading.hidden = true;
    canvas.focus();
  };

  // Copies the data folder to the browser's storage. A write that comes while a copy runs is taken by
  // one more copy right after it, so a burst of writes costs two copies and the last write is never lost.
  var copying = false;
  var copyAgain = false;
  function keepSave() {
    if (typeof FS === 'undefined' || !ember.saveMounted) return;
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        ember.saveError = String(error);
        console.warn('The save could not be copied to the browser storage: ' + error);
      } else {
        ember.savesKept++;
      }
      if (copyAgain) {
        copyAgain = false;
        keepSave();
      }
    });
  }
  page.saveWritten = keepSave;
  // A phone may close a hidden page without warning: copy when the page goes out of sight.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keepSave();
  });
  window.addEventListener('pagehide', keepSave);

  // Before the game starts: the data folder comes back from the browser's storage.
  page.preRun = page.preRun || [];
  page.preRun.push(function () {
    // The game finds its installed files beside its program, as on a desktop: the page's program is
    // /game/emberfront and its files are packed into /game/assets.
    FS.mkdirTree('/proc/self');
    FS.symlink('/game/emberfront', '/proc/self/exe');
    ENV.XDG_DATA_HOME = saveRoot;
    FS.mkdir(saveRoot);
    FS.mount(IDBFS, {}, saveRoot);
    addRunDependency('save');
    FS.syncfs(true, function (error) {
      if (error) {
        ember.saveError = String(error);
        console.warn('The save could not be read from the browser storage (' + error + '); starting afresh');
      }
      ember.saveMounted = true;
      ember.saveReadAt = performance.now();
      removeRunDependency('save');
    });
  });

  // A file the game wrote for the player (a screenshot) is handed over as a download, then removed
  // from the page's storage, which is no place for pictures.
  page.offerDownload = function (path) {
    var data = FS.readFile(path);
    var name = path.split('/').pop();
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], { type: 'image/png' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    ember.downloads.push(name);
    try { FS.unlink(path); } catch (ignored) { }
    window.setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  };

  // EXIT ends the game: the page gives the pointer back and says goodbye, with a way to play again.
  page.gameEnded = function () {
    ember.ended = true;
    if (document.pointerLockElement) document.exitPointerLock();
    keepSave();
    canvas.hidden = true;
    ended.hidden = false;
    document.getElementById('again').focus();
  };
  document.getElementById('again').addEventListener('click', function () { window.location.reload(); });

  // A browser that does not know WebGL 2 at all is told so at once; making a context only to test it
  // would cost as much as the game's own. A context refused later is reported by the game itself.
  if (typeof WebGL2RenderingContext === 'undefined') {
    status.textContent = 'This browser has no WebGL 2, which the game needs to draw.';
  }
})(Module);
