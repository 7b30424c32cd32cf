import { announce } from './dom.mjs';

// In a frame: the host page sizes it to the content, announces itself once, and hears the page's
// events, it alone.

export const framed = window.parent !== window;

// Nothing but the height, and a request for the announcement, goes to the parent, whoever it is; the host's script takes it only from
// its own calculator frames, and answers with what the shop's page tells its calculator.
export function reportHeight() {
  if (!framed) return;
  // Asked for at once, not at the first height: a frame out of sight may draw nothing, and so
  // report no height, until the visitor scrolls to it. The request says nothing of the page.
  window.parent.postMessage('journal-calculator:ask', '*');
  let reported = 0;
  new ResizeObserver(() => {
    const height = Math.ceil(document.body.getBoundingClientRect().height);
    if (height !== reported) window.parent.postMessage((reported = height), '*');
  }).observe(document.body);
}

// What the shop's page announced through its embed script: its origin, the only one the page's
// events go to (the first announcement's), its address (the page the customer sees, where a link
// to this calculation leads) and the name it gave the frame, kept in `state.host`; its colours,
// put on with `dress` before the page says it is ready. A page that moves to another address
// without a load (a single-page shop) announces again: `moved(address)` hears each new one. Only
// a page the core trusts is heard (state.coreReady gives the core).
export function hostAnnounced(state, dress, moved) {
  return new Promise((announce) => {
    if (!framed) return;
    window.addEventListener('message', async (event) => {
      const data = event.data;
      if (event.source !== window.parent || typeof data !== 'object' || data === null
        || data.type !== 'journal-calculator:host') return;
      // Only the shop's own pages, whatever the server's headers let frame the calculator: another
      // site's page gets no address, presets, colours nor events. Judged by the core, once it is in.
      const core = await state.coreReady;
      if (!core.trustedHost(event.origin, window.location.origin)) return;
      let address = null;
      try {
        const url = new URL(String(data.address));
        // The shop's address as its page has it, byte for byte, for the link to keep its parameters.
        if (url.origin === event.origin && (url.protocol === 'https:' || url.protocol === 'http:')) address = String(data.address);
      } catch {
        // No address to link to: the link leads to the calculator itself.
      }
      // A sandboxed parent has no origin a message can be addressed to.
      const origin = event.origin === 'null' ? null : event.origin;
      if (state.host) {
        if (origin !== state.host.origin || !address || address === state.host.address) return;
        state.host.address = address;
        moved(address);
        return;
      }
      state.host = { origin, address, name: typeof data.name === 'string' ? data.name : '' };
      // Heard as ready once dressed in the shop's colours, which the embed script waits for.
      (typeof data.theme === 'object' && data.theme !== null ? dress(data.theme) : Promise.resolve())
        .finally(() => announce(state.host));
    });
  });
}

// In a shop's frame, entering and leaving are said: a screen reader may let the focus pass from the
// shop's document to the frame's, or back, in silence. Said, not focused: the focus is the visitor's.
export function sayFrameFocus(state) {
  if (!framed) return;
  const nameOf = (control) => control.getAttribute('aria-label')
    ?? control.labels?.[0]?.textContent.trim() ?? control.textContent.trim();
  // The control the focus came to is known once the focus is in.
  window.addEventListener('focus', () => setTimeout(() => {
    const control = document.activeElement;
    announce(state.core.frameEntered(control && control !== document.body ? nameOf(control) : ''));
  }));
  window.addEventListener('blur', () => announce(state.core.frameLeftText));
}

// Told to the shop's page, and to no other: a namespaced message to the origin it announced.
export function tell(state, name, detail) {
  if (!state.host?.origin) return;
  window.parent.postMessage({ type: `journal-calculator:${name}`, detail: detail ?? null }, state.host.origin);
}
