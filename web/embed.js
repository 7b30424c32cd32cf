// For the shop's own pages: lays out each calculator frame (an iframe with the attribute
// data-journal-calculator) and sizes it to the height of its content, so that nothing scrolls
// inside it. The frame's look is set here through its style object, which a page's strict
// style-src allows where a style attribute would be refused. The calculator tells its height to
// its parent; only a number, and only from one of those frames' own window and origin, is taken.
(function () {
  'use strict';
  function frames() {
    return document.querySelectorAll('iframe[data-journal-calculator]');
  }
  // No border, the full width of its place on a phone, no wider than the calculator at desktop.
  function lay(frame) {
    if (frame.getAttribute('data-journal-calculator-laid')) return;
    frame.setAttribute('data-journal-calculator-laid', '1');
    frame.style.border = '0';
    frame.style.width = '100%';
    frame.style.maxWidth = '840px';
  }
  function layAll() {
    var all = frames();
    for (var i = 0; i < all.length; ++i) lay(all[i]);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', layAll);
  else layAll();
  window.addEventListener('message', function (event) {
    var height = event.data;
    if (typeof height !== 'number' || !isFinite(height) || height < 1 || height > 20000) return;
    var all = frames();
    for (var i = 0; i < all.length; ++i) {
      var frame = all[i];
      if (frame.contentWindow !== event.source) continue;
      if (new URL(frame.src, document.baseURI).origin !== event.origin) return;
      lay(frame);
      frame.style.height = Math.ceil(height) + 'px';
      return;
    }
  });
})();
