// Linked after the program's JS, inside it: what the page calls into the running program.

// Resumes the sound that the browser held back until the player's first gesture.
Module['resumeAudio'] = function () {
  if (typeof AL === 'undefined' || !AL.currentCtx) return;
  var audio = AL.currentCtx.audioCtx;
  if (audio && audio.state === 'suspended') audio.resume();
};
