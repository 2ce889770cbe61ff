// Linked before a node program's JS: the program sees the environment it was started with.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof ENV === 'undefined') return;
  for (var name in process.env) ENV[name] = process.env[name];
});
