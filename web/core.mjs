// The calculator's core, compiled to WebAssembly, as the page and the tests call it. Texts cross
// as UTF-16 code units, the units of a JavaScript string, so a caret means the same on both sides.
// Nothing here decides anything: every text and number comes from the core.

const imports = {
  env: { emscripten_notify_memory_growth() {} },
  // The core writes to no file; a runtime that tries is told the call is not supported.
  wasi_snapshot_preview1: {
    proc_exit(code) {
      throw new Error(`the calculator's core stopped (${code})`);
    },
    fd_close: () => 52,
    fd_seek: () => 52,
    fd_write: () => 52,
  },
};

// The build this loader belongs to, set when the site is put together; the module carries the
// same in its custom section, and a module of another build is refused.
const build = '@BUILD@';
export const buildSection = 'journal-calculator-build';

// Why the calculator cannot start, for the page to say and the console to tell.
export class CoreError extends Error {}

// source: a fetch() response (or its promise), or the module's bytes.
async function compile(source) {
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return WebAssembly.compile(source);
  const response = await source;
  if (!response.ok) throw new CoreError(`${response.url}: HTTP ${response.status}`);
  try {
    return await WebAssembly.compileStreaming(response.clone());
  } catch (streamingError) {
    // A server that sends the module under another type than application/wasm.
    if (!(streamingError instanceof TypeError)) throw streamingError;
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

export async function instantiate(source) {
  return WebAssembly.instantiate(await compile(source), imports);
}

// The core, once its module proves to be of this loader's build.
export async function loadCore(source) {
  if (typeof WebAssembly !== 'object') throw new CoreError('this browser runs no WebAssembly');
  const module = await compile(source);
  const [section] = WebAssembly.Module.customSections(module, buildSection);
  const found = section ? new TextDecoder().decode(section) : 'none';
  if (found !== build) throw new CoreError(`the module is of build ${found}, the page of build ${build}`);
  return new Core(await WebAssembly.instantiate(module, imports));
}

export class Core {
  #x;

  constructor(instance) {
    this.#x = instance.exports;
    this.#x._initialize();
    // The fixed texts by the core's names for them; a name it does not give stops the start (and
    // the site's build, which makes a core too).
    const texts = this.#call(() => this.#x.jc_texts());
    const named = {};
    for (let i = 0; i + 1 < texts.length; i += 2) (named[texts[i]] ??= []).push(texts[i + 1]);
    const all = (name, count) => {
      if (named[name]?.length !== count) throw new CoreError(`the module gives ${named[name]?.length ?? 0} texts "${name}", not ${count}`);
      return named[name];
    };
    const one = (name) => all(name, 1)[0];
    this.title = one('title');
    this.formatTexts = all('format', 3);
    this.orientationTexts = all('orientation', 2);
    this.paperTexts = all('paper', 2);
    this.coverTexts = all('cover', 2);
    this.sheetCountHint = one('sheetCountHint');
    this.quantityHint = one('quantityHint');
    this.generalHelp = one('generalHelp');
    this.compareAddHint = one('compareAddHint');
    this.compareOpenHint = one('compareOpenHint');
    this.readyText = one('readyText');
    this.nothingToOrderText = one('nothingToOrderText');
    this.staleOrderHint = one('staleOrderHint');
    this.frameLeftText = one('frameLeftText');
    this.pages = {};
    for (const page of ['priceList', 'verkanta', 'journals', 'forms', 'certificates', 'literature']) this.pages[page] = one(page);
    for (const bound of ['minSheets', 'maxSheets', 'minQuantity', 'maxQuantity']) this[bound] = Number(one(bound));
    // A link's words: { prefix, groups: [{ name, items }] in the groups' order, sheets, copies }.
    const words = this.#call(() => this.#x.jc_presets());
    let w = 0;
    const prefix = words[w++];
    const groups = [];
    for (let group = 0; group < 4; ++group) {
      const name = words[w++];
      const count = Number(words[w++]);
      groups.push({ name, items: words.slice(w, (w += count)) });
    }
    this.presets = { prefix, groups, sheets: words[w++], copies: words[w++] };
  }

  // The item of group `group` (0 to 3) that a link's value names, or -1.
  presetItem(group, value) {
    const lengths = this.#write(value);
    return lengths ? this.#x.jc_preset_item(group, ...lengths) : -1;
  }

  // Whether a page of `origin` that frames the calculator at `ownOrigin` is the shop's own.
  trustedHost(origin, ownOrigin) {
    const lengths = this.#write(origin, ownOrigin);
    return lengths ? this.#x.jc_trusted_host(...lengths) === 1 : false;
  }

  // The prefix of a frame's parameters on the shop's page, for the name the shop gave the frame.
  framePrefix(name) {
    const lengths = this.#write(name);
    if (!lengths) return this.presets.prefix;
    const [prefix] = this.#call(() => this.#x.jc_frame_prefix(...lengths));
    return prefix;
  }

  // The address a link to a calculation carries: `address` with `presets` ({ name: value }) under
  // `prefix`, the rest of its query as it was but session and click identifiers.
  calculationLink(address, prefix, presets) {
    const units = Object.entries(presets).map(([name, value]) => String.fromCharCode(name.length, value.length) + name + value)
      .join('');
    const lengths = this.#write(address, prefix, units);
    if (!lengths) return address;
    const [link] = this.#call(() => this.#x.jc_calculation_link(...lengths));
    return link;
  }

  // The number a link's value gives a field within lower..upper, or -1 for anything but plain digits
  // within them.
  presetNumber(value, lower, upper) {
    const lengths = this.#write(value);
    return lengths ? this.#x.jc_preset_number(...lengths, lower, upper) : -1;
  }

  // What a link set and refused, in words: outcomes are { name, value, taken }; '' for none.
  presetNote(outcomes) {
    // Each as its flag, the lengths of its name and value (each cut to 41 units: the note shows 40),
    // then the two texts.
    const units = outcomes.map(({ name, value, taken }) => {
      const [n, v] = [name.slice(0, 41), value.slice(0, 41)];
      return String.fromCharCode(taken ? 1 : 0, n.length, v.length) + n + v;
    }).join('');
    const lengths = this.#write(units);
    if (!lengths) return '';
    const [note] = this.#call(() => this.#x.jc_preset_note(...lengths));
    return note;
  }

  // A field's text and caret just after the user changed it: what the field must show; null for a
  // text longer than the core takes.
  repair(text, caret, upper) {
    const lengths = this.#write(text);
    if (!lengths) return null;
    let repairedCaret = 0;
    const [repaired] = this.#call(() => (repairedCaret = this.#x.jc_repair(...lengths, caret, upper)));
    return { text: repaired, caret: repairedCaret };
  }

  // One spinner step from the sheets field's text: the text to write, or null at a bound.
  step(text, direction) {
    const lengths = this.#write(text);
    if (!lengths) return null;
    let stepped = 0;
    const [next] = this.#call(() => (stepped = this.#x.jc_step(...lengths, direction)));
    return stepped ? next : null;
  }

  // "Рассчитать": the prices as the fields show them, the memo, the tariff's notice and the
  // figures as the shop's page hears them (figures: unitPrice, runCost with a comma, unitKopecks,
  // runKopecks); null for a journal that cannot be priced.
  calculate({ format, orientation, paper, cover, sheets, quantity, separator, date }) {
    const lengths = this.#write(sheets, quantity, separator);
    if (!lengths) return null;
    let priced = 0;
    const out = this.#call(() => {
      const [sheetsUnits, quantityUnits, separatorUnits] = lengths;
      priced = this.#x.jc_calculate(format, orientation, paper, cover, sheetsUnits, quantityUnits, separatorUnits,
        date.getFullYear(), date.getMonth() + 1, date.getDate());
    });
    if (!priced) return null;
    const [unitText, runText, memo, tariffNotice, unitPrice, runCost, unitKopecks, runKopecks] = out;
    return { unitText, runText, memo, tariffNotice,
      figures: { unitPrice, runCost, unitKopecks: Number(unitKopecks), runKopecks: Number(runKopecks) } };
  }

  // The quote of the last calculation as blocks, or null before the first one.
  quote() {
    let ready = 0;
    const out = this.#call(() => (ready = this.#x.jc_quote()));
    return ready ? readQuote(out) : null;
  }

  // Whether the last calculation was made for exactly these choices and field texts; false
  // before the first one.
  pricedFor({ format, orientation, paper, cover, sheets, quantity }) {
    const lengths = this.#write(sheets, quantity);
    if (!lengths) return false;
    let same = 0;
    this.#call(() => (same = this.#x.jc_priced_for(format, orientation, paper, cover, ...lengths)));
    return same === 1;
  }

  // The last calculation's quote's name for a file made at `date`, never one given before in
  // this tab; null before the first calculation.
  quoteName(date) {
    let ready = 0;
    const [name] = this.#call(() => (ready = this.#x.jc_quote_name(...moment(date))));
    return ready ? name : null;
  }

  // The comparison's links for the last calculation: { addText, openText, count }.
  compareLinks() {
    const [addText, openText, count] = this.#call(() => this.#x.jc_compare_links());
    return { addText, openText, count: Number(count) };
  }

  // The adding link pressed on the last calculation: { change, message }, the change one of
  // Added, RunAdded, Removed, Refused; null before the first calculation.
  compareToggle() {
    let ready = 0;
    const [change, message] = this.#call(() => (ready = this.#x.jc_compare_toggle()));
    return ready ? { change, message } : null;
  }

  // The comparison as blocks (as quote() gives them) and its name for a file made at `date`;
  // null while nothing is compared.
  comparison(separator, date) {
    const lengths = this.#write(separator);
    if (!lengths) return null;
    let ready = 0;
    const out = this.#call(() => (ready = this.#x.jc_comparison(...lengths, ...moment(date))));
    if (!ready) return null;
    return { blocks: readQuote(out), name: out[out.length - 1] };
  }

  // "ЗАКАЗАТЬ": the mailto address of the last calculation, or null before the first one.
  orderMail() {
    let ready = 0;
    const [mail] = this.#call(() => (ready = this.#x.jc_order_mail()));
    return ready ? mail : null;
  }

  // The same order in words: { email, subject, body } as the mail carries them and the whole to
  // paste (copy), or null before the first calculation.
  orderText() {
    let ready = 0;
    const [email, subject, body, copy] = this.#call(() => (ready = this.#x.jc_order_text()));
    return ready ? { email, subject, body, copy } : null;
  }

  // What a screen reader hears of a result shown under these captions; '' when the texts are
  // longer than the core takes.
  announcement(unitCaption, unitText, runCaption, runText, notice) {
    const lengths = this.#write(unitCaption, unitText, runCaption, runText, notice);
    if (!lengths) return '';
    const [said] = this.#call(() => this.#x.jc_announcement(...lengths));
    return said;
  }

  // What a screen reader hears of a field a rule changed to `text`, with the field's `hint`.
  repairAnnouncement(text, hint) {
    const lengths = this.#write(text, hint);
    if (!lengths) return '';
    const [said] = this.#call(() => this.#x.jc_repair_announcement(...lengths));
    return said;
  }

  // What a screen reader hears as the focus comes into the shop's frame, to the control named `name`.
  frameEntered(name) {
    const lengths = this.#write(name);
    if (!lengths) return this.title;
    const [said] = this.#call(() => this.#x.jc_frame_entered(...lengths));
    return said;
  }

  // Writes the texts one after another into the core's input: the units each takes, or null
  // when the core takes no input that long.
  #write(...texts) {
    const lengths = texts.map((text) => text.length);
    const total = lengths.reduce((a, b) => a + b, 0);
    const at = this.#x.jc_input(total);
    if (!at) return null;
    const units = new Uint16Array(this.#x.memory.buffer, at, total);
    let k = 0;
    for (const text of texts) {
      for (let i = 0; i < text.length; ++i) units[k++] = text.charCodeAt(i);
    }
    return lengths;
  }

  // Runs one call and reads the texts it left.
  #call(run) {
    run();
    const size = this.#x.jc_output_size();
    const units = new Uint16Array(this.#x.memory.buffer, this.#x.jc_output(), size);
    const texts = [];
    for (let i = 0; i < size;) {
      const length = units[i] | (units[i + 1] << 16);
      i += 2;
      texts.push(fromUnits(units.subarray(i, i + length)));
      i += length;
    }
    return texts;
  }
}

// A moment as the core takes it: year, month, day, hour, minute, second.
const moment = (date) => [date.getFullYear(), date.getMonth() + 1, date.getDate(), date.getHours(), date.getMinutes(),
  date.getSeconds()];

const utf16 = new TextDecoder('utf-16le', { fatal: true });

// The code units as they are: the fast decoder refuses a lone surrogate, which then goes through
// unit by unit.
function fromUnits(units) {
  try {
    return utf16.decode(units);
  } catch {
    let text = '';
    for (let i = 0; i < units.length; i += 8192) text += String.fromCharCode(...units.subarray(i, i + 8192));
    return text;
  }
}

// The quote as a list of blocks: { kind, text } or, for a table, { kind, rows, headerRows,
// rightAligned, spans: [{ row, column, columns }] }; a kind is the core's name for it: Title, Line,
// Heading, Table, Remark, Closing. Texts after the blocks are left for the caller.
function readQuote(texts) {
  let i = 0;
  const next = () => texts[i++];
  const blocks = [];
  for (let count = Number(next()); count > 0; --count) {
    const kind = next();
    if (kind !== 'Table') {
      blocks.push({ kind, text: next() });
      continue;
    }
    const rowCount = Number(next());
    const headerRows = Number(next());
    const rightAligned = [...next()].map(Number);
    const units = next();
    const spans = [];
    for (let u = 0; u + 2 < units.length; u += 3) {
      spans.push({ row: units.charCodeAt(u), column: units.charCodeAt(u + 1), columns: units.charCodeAt(u + 2) });
    }
    const rows = [];
    for (let r = 0; r < rowCount; ++r) {
      const cells = [];
      for (let c = Number(next()); c > 0; --c) cells.push(next());
      rows.push(cells);
    }
    blocks.push({ kind, rows, headerRows, rightAligned, spans });
  }
  return blocks;
}
