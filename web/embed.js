// For the shop's own pages: sizes each calculator frame (an iframe with the attribute
// data-journal-calculator) to the height of its content, so that nothing scrolls inside it. The
// calculator tells its height to its parent; only a number, and only from one of those frames'
// own window and origin, is taken.
(function () {
  'use strict';
  window.addEventListener('message', function (event) {
    var height = event.data;
    if (typeof height !== 'number' || !isFinite(height) || height < 1 || height > 20000) return;
    var all = document.querySelectorAll('iframe[data-journal-calculator]');
    for (var i = 0; i < all.length; ++i) {
      var frame = all[i];
      if (frame.contentWindow !== event.source) continue;
      if (new URL(frame.src, document.baseURI).origin !== event.origin) return;
      frame.style.height = Math.ceil(height) + 'px';
      return;
    }
  });
})();
