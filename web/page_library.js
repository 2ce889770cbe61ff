// The JavaScript side of the web build's C++ calls into the page (linked with --js-library).
mergeInto(LibraryManager.library, {
  // A JavaScript text as a malloc'd UTF-8 C string, which the C++ side frees.
  $scrapcastText__deps: ['malloc'],
  $scrapcastText: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },
  // A saved text of the page's storage, malloc'd, or null when there is none or no storage.
  scrapcast_storage_load__deps: ['$scrapcastText'],
  scrapcast_storage_load: function (key) {
    try {
      var value = localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : scrapcastText(value);
    } catch (noStorage) {
      return 0;
    }
  },
  // 1 when the text was saved; 0 when the storage is full or turned off.
  scrapcast_storage_save: function (key, value) {
    try {
      localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (refused) {
      return 0;
    }
  },
  // The content of <meta name="scrapcast-NAME">, malloc'd, or null.
  scrapcast_page_setting__deps: ['$scrapcastText'],
  scrapcast_page_setting: function (name) {
    if (typeof document === 'undefined') return 0;
    var meta = document.querySelector('meta[name="scrapcast-' + UTF8ToString(name) + '"]');
    return meta && meta.content ? scrapcastText(meta.content) : 0;
  },
  // Whether the browser can buzz the phone (navigator.vibrate exists).
  scrapcast_has_vibrator: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },
  // Tells the page that a frame was shown: its number from 1 and the milliseconds the game spent on it.
  scrapcast_frame_shown: function (frame, workMilliseconds) {
    if (Module['onGameFrame']) Module['onGameFrame'](frame, workMilliseconds);
  },
});
