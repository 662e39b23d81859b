// Runs inside the game's module before it starts: the player's store folder and its writing back.
Module.preRun = Module.preRun || [];

// The settings store's folder lives in the browser's IndexedDB. It is read in before the game starts;
// the game asks for it to be written back after every change to the store (sync), one write at a time
// with the latest state following the one in flight.
Module.norqStore = {
  folder: '/norq-data',
  persistent: false,
  reason: '',
  busy: false,
  again: false,
  writes: 0,
  failures: 0,
  told: false,
  sync: function () {
    var store = this;
    if (!store.persistent) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function (err) {
      store.busy = false;
      if (err) {
        store.failures++;
        if (store.failures === 1) {
          console.warn('norq: the browser did not keep the settings store: ' + err);
          store.notKept();
        }
      } else {
        store.writes++;
      }
      if (store.again) {
        store.again = false;
        store.sync();
      }
    });
  },
  // True while a change is not yet in the browser's storage.
  pending: function () {
    return this.busy || this.again;
  },
  // Says once that progress will not outlast the page.
  notKept: function () {
    if (this.told) return;
    this.told = true;
    if (Module.norqNotice)
      Module.norqNotice('This browser keeps no storage for the game: your progress lasts until the page is closed.');
  }
};

Module.preRun.push(function () {
  var store = Module.norqStore;
  FS.mkdir(store.folder);
  try {
    // Reading the property itself throws where the browser forbids storage (for example in a sandbox).
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('there is no IndexedDB');
    FS.mount(IDBFS, {}, store.folder);
  } catch (e) {
    store.reason = String(e);
    return;
  }
  addRunDependency('norq-store');
  var done = function (err) {
    if (err) store.reason = String(err);
    else store.persistent = true;
    removeRunDependency('norq-store');
  };
  try {
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
});

// The game redraws only the parts of a frame that changed, so the canvas must keep the frame before.
Module.preRun.push(function () {
  EGL.contextAttributes.preserveDrawingBuffer = true;
});
