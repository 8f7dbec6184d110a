// Runs inside the generated quillo.js before the program starts.
//
// Saves: the program keeps its saves folder at /saves (the user database, the preferences, the
// log). The page fills it from the browser's lasting storage (IndexedDB) before main runs, notes
// every write into it, and copies it back after any frame that wrote (the program calls
// Module.quilloKeepSaves at the end of each frame) and when the page is hidden, so a tab closed
// right after a claim or a purchase keeps it.
var SAVES = '/saves';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(SAVES);
  FS.mount(IDBFS, {}, SAVES);
  addRunDependency('quillo-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('The saves could not be read from the browser storage:', err);
    removeRunDependency('quillo-saves');
  });
  watchSaveWrites();
});

var savesWritten = false;
var savesCopying = false;

function isSavePath(path) {
  return typeof path === 'string' && (path === SAVES || path.indexOf(SAVES + '/') === 0);
}

// Wraps the file system's writing calls so that any change under /saves is noticed.
function watchSaveWrites() {
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      if (isSavePath(pathOf.apply(null, arguments))) savesWritten = true;
      return original.apply(FS, arguments);
    };
  }
  function streamPath(stream) { return stream && stream.path; }
  function nodePath(node) { return typeof node === 'string' ? node : (node && FS.getPath(node)); }
  watch('write', streamPath);
  watch('truncate', nodePath);
  watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  watch('unlink', nodePath);
  watch('rename', nodePath);
  watch('mkdir', nodePath);
  watch('rmdir', nodePath);
}

Module.quilloKeepSaves = function () {
  if (!savesWritten || savesCopying) return;
  savesWritten = false;
  savesCopying = true;
  FS.syncfs(false, function (err) {
    savesCopying = false;
    if (err) {
      console.error('The saves could not be written to the browser storage:', err);
      savesWritten = true;  // try again after the next frame
    }
  });
};

// True while a write into /saves has not reached the lasting storage yet.
Module.quilloSavesPending = function () { return savesWritten || savesCopying; };

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.quilloKeepSaves();
});

// Idle: when nothing on screen changes, the program pauses its frame loop until its next timer
// (Module.quilloSleep); any input wakes it at once, before the program reads that input.
var sleepTimer = null;
Module.quilloSleep = function (ms) {
  clearTimeout(sleepTimer);
  sleepTimer = setTimeout(wake, ms);
};
function wake() {
  if (sleepTimer === null) return;
  clearTimeout(sleepTimer);
  sleepTimer = null;
  Module._quillo_wake();
}
['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus', 'blur',
 'visibilitychange'].forEach(function (type) {
  window.addEventListener(type, wake, { capture: true, passive: true });
});

// Sound: browsers keep a page's audio suspended until the player touches it.
function resumeAudio() {
  var sdl = Module['SDL2'];
  if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
}
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, resumeAudio, true);
});
