// For the shop's own pages: lays out each calculator frame (an iframe with the attribute
// data-journal-calculator) and sizes it to the height of its content, so that nothing scrolls
// inside it. The frame's look is set here through its style object, which a page's strict
// style-src allows where a style attribute would be refused.
//
// It tells each frame, addressed to the frame's own origin, the page's address (whose jc-
// parameters preset the calculator, and to which a link to a calculation leads), the frame's
// name (data-journal-calculator="a3": its parameters are then jc-a3-…) and the shop's colours
// from the frame's attributes (data-accent, data-text, data-background, data-radius).
// What the calculator tells, only from one of those frames' own window and origin, is taken: a
// request to be told the page, its height, a number; and its events, raised on its iframe element as DOM events of the same name
// ("journal-calculator:calculated" and so on), whose detail holds only texts and numbers.
(function () {
  'use strict';
  var prefix = 'journal-calculator:';
  var events = ['ready', 'calculated', 'print', 'description', 'order'];
  var themeNames = ['accent', 'text', 'background', 'radius'];
  // A themed frame is shown once it wears the shop's colours, or after this long whatever happens.
  var themedWait = 3000;

  function frames() {
    return document.querySelectorAll('iframe[data-journal-calculator]');
  }
  function theme(frame) {
    var given = {};
    var any = false;
    for (var i = 0; i < themeNames.length; ++i) {
      var value = frame.getAttribute('data-' + themeNames[i]);
      if (value !== null && value !== '') {
        given[themeNames[i]] = value;
        any = true;
      }
    }
    return any ? given : null;
  }
  function show(frame) {
    frame.style.visibility = '';
  }
  // No border, the full width of its place on a phone, no wider than the calculator at desktop,
  // nor than a limit the shop's own style gives it (a theme's content column).
  function lay(frame) {
    if (frame.getAttribute('data-journal-calculator-laid')) return;
    frame.setAttribute('data-journal-calculator-laid', '1');
    var limit = window.getComputedStyle(frame).maxWidth;
    frame.style.border = '0';
    frame.style.width = '100%';
    frame.style.maxWidth = limit && limit !== 'none' ? 'min(840px, ' + limit + ')' : '840px';
    if (theme(frame)) {
      frame.style.visibility = 'hidden';
      setTimeout(function () { show(frame); }, themedWait);
    }
  }
  function layAll() {
    var all = frames();
    for (var i = 0; i < all.length; ++i) lay(all[i]);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', layAll);
  else layAll();

  // A rule of the page's own (iframe { height: auto !important }) wins over the height set here:
  // the calculator is then cut, which the page's developer is told, once.
  function warnIfHeld(frame, height) {
    var shown = frame.getBoundingClientRect().height;
    if (Math.abs(shown - height) <= 1 || frame.getAttribute('data-journal-calculator-warned')) return;
    frame.setAttribute('data-journal-calculator-warned', '1');
    if (window.console) {
      console.warn('journal-calculator: a style rule of this page keeps the calculator\'s frame ' + Math.round(shown)
        + ' px high where it needs ' + height + ' px, so its content is cut; leave the frame\'s height to embed.js'
        + ' (no height with !important for this iframe)');
    }
  }
  function originOf(frame) {
    return new URL(frame.src, document.baseURI).origin;
  }
  // The frame whose calculator sent the message, or null.
  function sender(event) {
    var all = frames();
    for (var i = 0; i < all.length; ++i) {
      if (all[i].contentWindow === event.source) return originOf(all[i]) === event.origin ? all[i] : null;
    }
    return null;
  }
  // Said again at each height it tells: a calculator takes the first it hears, after each load.
  function announce(frame) {
    frame.contentWindow.postMessage({ type: prefix + 'host', address: window.location.href, theme: theme(frame),
      name: frame.getAttribute('data-journal-calculator') }, originOf(frame));
  }
  function values(detail) {
    if (typeof detail !== 'object' || detail === null) return null;
    var out = {};
    for (var name in detail) {
      if (!Object.prototype.hasOwnProperty.call(detail, name)) continue;
      var value = detail[name];
      if (typeof value === 'string' || (typeof value === 'number' && isFinite(value))) out[name] = value;
    }
    return out;
  }

  function announceAll() {
    var all = frames();
    for (var i = 0; i < all.length; ++i) {
      if (all[i].contentWindow) announce(all[i]);
    }
  }
  // Run late (a tag manager, async), after a calculator told its height: told now. A frame that
  // is not loaded yet tells its height, and is told then.
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', announceAll);
  else announceAll();
  // A single-page shop that moves to another product without a load: each frame hears the new
  // address.
  window.addEventListener('popstate', announceAll);
  var moves = ['pushState', 'replaceState'];
  for (var m = 0; m < moves.length; ++m) {
    (function (name) {
      var original = history[name];
      if (typeof original !== 'function') return;
      history[name] = function () {
        var result = original.apply(this, arguments);
        announceAll();
        return result;
      };
    })(moves[m]);
  }

  window.addEventListener('message', function (event) {
    var frame = sender(event);
    if (!frame) return;
    var data = event.data;
    // A calculator that has just started asks to be told the page.
    if (data === prefix + 'ask') {
      lay(frame);
      announce(frame);
      return;
    }
    if (typeof data === 'number') {
      if (!isFinite(data) || data < 1 || data > 20000) return;
      lay(frame);
      frame.style.height = Math.ceil(data) + 'px';
      warnIfHeld(frame, Math.ceil(data));
      announce(frame);
      return;
    }
    if (typeof data !== 'object' || data === null || typeof data.type !== 'string') return;
    var name = data.type.slice(prefix.length);
    if (data.type.indexOf(prefix) !== 0 || events.indexOf(name) < 0) return;
    if (name === 'ready') show(frame);
    frame.dispatchEvent(new CustomEvent(prefix + name, { bubbles: true, detail: values(data.detail) }));
  });
})();
