// Linked after the program's JS, inside it: what the page calls into the running program.

// Resumes the sound that the browser held back until the player's first gesture.
Module['resumeAudio'] = function () {
  if (typeof AL === 'undefined' || !AL.currentCtx) return;
  var audio = AL.currentCtx.audioCtx;
  if (audio && audio.state === 'suspended') audio.resume();
};

// What a player sees of the game, for tests and tools: the belt's items, the controls and the
// bars, with every point in the page's CSS pixels (clientX, clientY) where a finger would press.
window['scrapcastScreen'] = function () {
  var screen = JSON.parse(UTF8ToString(_scrapcast_screen()));
  if (!screen) return null;
  var canvas = Module['canvas'];
  var box = canvas.getBoundingClientRect();
  var toPage = function (point) {
    if (point.x === undefined) return point;
    point.x = box.left + point.x / canvas.width * box.width;
    point.y = box.top + (1 - point.y / canvas.height) * box.height;
    return point;
  };
  screen.belt.forEach(toPage);
  for (var name in screen.controls) toPage(screen.controls[name]);
  return screen;
};
