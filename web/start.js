// The first thing the page runs: it asks for the core's module at once, while the page's own
// modules are still on their way. A preload would do the same in Chromium and Firefox, but
// WebKit takes no preload for a fetch() and would fetch the module twice.
(function () {
  'use strict';
  // Should the page's modules have come first, they have asked already.
  if (window.journalCalculatorModule) return;
  var module = fetch('core.wasm');
  module.catch(function () {}); // a failure is the loader's to tell
  window.journalCalculatorModule = module;
})();
