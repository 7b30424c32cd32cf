// In a frame: the host page sizes it to the content, announces itself once, and hears the page's
// events, it alone.

export const framed = window.parent !== window;

// Nothing but the height goes to the parent, whoever it is; the host's script takes it only from
// its own calculator frames, and answers with what the shop's page tells its calculator.
export function reportHeight() {
  if (!framed) return;
  let reported = 0;
  new ResizeObserver(() => {
    const height = Math.ceil(document.body.getBoundingClientRect().height);
    if (height !== reported) window.parent.postMessage((reported = height), '*');
  }).observe(document.body);
}

// What the shop's page announced through its embed script, once: its origin, the only one the
// page's events go to, and its address (the page the customer sees, where a link to this
// calculation leads) and the name it gave the frame, kept in `state.host`; its colours, put on
// with `dress` before the page
// says it is ready.
export function hostAnnounced(state, dress) {
  return new Promise((announce) => {
    if (!framed) return;
    const heard = (event) => {
      const data = event.data;
      if (event.source !== window.parent || typeof data !== 'object' || data === null
        || data.type !== 'journal-calculator:host') return;
      window.removeEventListener('message', heard);
      let address = null;
      try {
        const url = new URL(String(data.address));
        if (url.origin === event.origin && (url.protocol === 'https:' || url.protocol === 'http:')) address = url;
      } catch {
        // No address to link to: the link leads to the calculator itself.
      }
      // A sandboxed parent has no origin a message can be addressed to.
      // The shop's address as its page has it, byte for byte, for the link to keep its parameters.
      state.host = { origin: event.origin === 'null' ? null : event.origin, address: address && String(data.address),
        name: typeof data.name === 'string' ? data.name : '' };
      // Heard as ready once dressed in the shop's colours, which the embed script waits for.
      (typeof data.theme === 'object' && data.theme !== null ? dress(data.theme) : Promise.resolve())
        .finally(() => announce(state.host));
    };
    window.addEventListener('message', heard);
  });
}

// Told to the shop's page, and to no other: a namespaced message to the origin it announced.
export function tell(state, name, detail) {
  if (!state.host?.origin) return;
  window.parent.postMessage({ type: `journal-calculator:${name}`, detail: detail ?? null }, state.host.origin);
}
