// The shop's colours for the page: an accent, a text colour, a background and a corner radius,
// each optional. Only strict values are taken (#rrggbb, a whole number of px), and only a
// combination everyone can read: text on the background at 4.5:1 at least, the accent (controls'
// borders, the focus ring) at 3:1. Used by the page for a theme given at run time and by the
// site's build for one given as a setting; the page's look is the same either way.

// The page's own colours, as its style sheet has them.
const defaultTheme = Object.freeze({ accent: '#0b5fff', text: '#000000', background: '#f0f0f0' });

export class ThemeError extends Error {}

const colourPattern = /^#[0-9a-f]{6}$/i;
const radiusPattern = /^([0-9]{1,2})(px)?$/;
const maxRadius = 24;

function channels(hex) {
  return [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
}

// WCAG's relative luminance and contrast ratio.
function luminance(hex) {
  const [r, g, b] = channels(hex).map((c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// `share` of `b` in `a`, as #rrggbb.
function mix(a, b, share) {
  const [x, y] = [channels(a), channels(b)];
  return `#${x.map((c, i) => Math.round(c + (y[i] - c) * share).toString(16).padStart(2, '0')).join('')}`;
}

const ratio = (n) => `${(Math.floor(n * 100) / 100).toFixed(2)}:1`;

function colour(given, name) {
  if (given === undefined || given === null || given === '') return null;
  if (typeof given !== 'string' || !colourPattern.test(given)) {
    throw new ThemeError(`the ${name} must be a colour written #rrggbb, not ${JSON.stringify(String(given)).slice(0, 40)}`);
  }
  return given.toLowerCase();
}

// The custom properties (and colour scheme) that dress the page in `given` ({ accent, text,
// background, radius }, strings), the rest taken from `base`: what the page's style sheet reads.
// Throws a ThemeError saying what is refused and why.
export function themeProperties(given, base = defaultTheme) {
  const from = (name) => (colourPattern.test(base[name] ?? '') ? base[name].toLowerCase() : defaultTheme[name]);
  const accent = colour(given.accent, 'accent') ?? from('accent');
  const text = colour(given.text, 'text colour') ?? from('text');
  const background = colour(given.background, 'background') ?? from('background');
  let radius = null;
  if (given.radius !== undefined && given.radius !== null && given.radius !== '') {
    const found = typeof given.radius === 'string' && radiusPattern.exec(given.radius);
    if (!found || Number(found[1]) > maxRadius) {
      throw new ThemeError(`the corner radius must be a whole number of px from 0 to ${maxRadius}, not `
        + `${JSON.stringify(String(given.radius)).slice(0, 40)}`);
    }
    radius = `${Number(found[1])}px`;
  }
  const textContrast = contrast(text, background);
  if (textContrast < 4.5) {
    throw new ThemeError(`the text colour ${text} on the background ${background} has a contrast of `
      + `${ratio(textContrast)}, below the 4.5:1 text needs`);
  }
  const accentContrast = contrast(accent, background);
  if (accentContrast < 3) {
    throw new ThemeError(`the accent ${accent} on the background ${background} has a contrast of `
      + `${ratio(accentContrast)}, below the 3:1 controls and the focus ring need`);
  }
  // A figure of earlier inputs is greyed as far as it stays readable.
  let stale = text;
  for (const share of [0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1]) {
    const greyed = mix(text, background, share);
    if (contrast(greyed, background) >= 4.5) {
      stale = greyed;
      break;
    }
  }
  // A link under the pointer takes the accent where the accent can be read as text.
  const hover = accentContrast >= 4.5 ? accent : text;
  // Only what the shop changed: an accent alone leaves the page's surfaces as they are.
  const properties = {};
  if (given.background) {
    for (const name of ['--face', '--field', '--sheet', '--button-face']) properties[name] = background;
    properties['color-scheme'] = luminance(background) < 0.18 ? 'dark' : 'light';
  }
  if (given.text) properties['--text'] = text;
  if (given.text || given.background) {
    properties['--stale'] = properties['--disabled'] = stale;
    // No readable grey between the two: the stale figures and disabled buttons are marked otherwise.
    if (stale === text) properties['--stale-style'] = 'italic';
  }
  // On another background the controls' own greys may not stand out: they take the accent too.
  if (given.accent || given.background) {
    for (const name of ['--accent', '--frame', '--control-border', '--group-border', '--panel-light']) {
      properties[name] = accent;
    }
    properties['--button-hover-ring'] = `inset 0 0 0 1px ${accent}`;
    properties['--hover'] = hover;
  }
  if (radius) properties['--radius'] = radius;
  return properties;
}

// The theme's names as a shop writes them: attributes of the frame, settings of the build.
export const themeNames = Object.freeze(['accent', 'text', 'background', 'radius']);
