// Runs in the page before the game starts (linked with --pre-js).

// Where the page keeps things: the content packed beside it at /content, the data folder below,
// every log line in the console. The game adds the arguments of the page's address
// (index.html?autoplay&levels=3).
Module.arguments = ['--content', '/content', '--data-dir', '/data', '--log', '/dev/stdout'];

// The data folder (stored settings and the analytics outbox) lives in the browser's IndexedDB:
// it is read in before the game starts, and written out when the game asks (after a frame in
// which it stored its settings, when the page is hidden) and when the page goes away.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('brochette-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('brochette: the browser storage cannot be read (' + error + '); playing on the defaults');
    console.log('brochette: the data folder /data is kept in this browser (IndexedDB)');
    removeRunDependency('brochette-storage');
  });
});

(function () {
  var writing = false;
  var again = false;
  Module.brochetteFlushStorage = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('brochette: the browser storage cannot be written: ' + error);
      if (again) {
        again = false;
        Module.brochetteFlushStorage();
      }
    });
  };
  addEventListener('pagehide', function () {
    Module.brochetteFlushStorage();
  });

  // The safe-area insets (notch, rounded corners, home bar) in CSS pixels, top, right, bottom,
  // left: CSS gives them only to styles, so a probe element padded by them is read, again after
  // each change of the layout. The game reads the numbers each frame.
  Module.brochetteSafeInsets = [0, 0, 0, 0];
  function readSafeInsets() {
    var probe = document.getElementById('safe-area-probe');
    if (!probe) return;
    var style = getComputedStyle(probe);
    Module.brochetteSafeInsets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(
      function (value) { return parseFloat(value) || 0; });
  }
  addEventListener('resize', readSafeInsets);
  addEventListener('orientationchange', readSafeInsets);
  readSafeInsets();

  // Browsers keep a page's sound suspended until the player touches it.
  function resumeSound() {
    if (typeof AL === 'undefined' || !AL.currentCtx) return;
    var audio = AL.currentCtx.audioCtx;
    if (audio && audio.state !== 'running') audio.resume();
  }
  ['touchend', 'mouseup', 'keydown', 'click'].forEach(function (name) {
    addEventListener(name, resumeSound, true);
  });
})();
