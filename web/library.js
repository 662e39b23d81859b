// JavaScript the browser build links in. The sound library's page code calls two of the toolchain's
// own helpers (waking the audio after a touch, calling back into the game) that are only linked when
// something asks for them: this entry asks.
mergeInto(LibraryManager.library, {
  norq_page_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  norq_page_helpers: function () {}
});
