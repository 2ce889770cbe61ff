// The JavaScript side of the web build's C++ calls into the page (linked with --js-library).
mergeInto(LibraryManager.library, {
  // Whether the browser can buzz the phone (navigator.vibrate exists).
  scrapcast_has_vibrator: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },
  // Tells the page that a frame was shown: its number from 1 and the milliseconds the game spent on it.
  scrapcast_frame_shown: function (frame, workMilliseconds) {
    if (Module['onGameFrame']) Module['onGameFrame'](frame, workMilliseconds);
  },
});
