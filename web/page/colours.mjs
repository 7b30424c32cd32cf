// The shop's colours, as its page gives them, over the page's own; refused whole, with the
// reason in the console, when they cannot be read or would not be legible.
export async function applyTheme(themeModule, given) {
  let theme;
  try {
    theme = await themeModule;
  } catch (cause) {
    console.warn('The shop\'s colours are not applied: the theme module did not load', cause);
    return;
  }
  const names = theme.themeNames.filter((name) => typeof given[name] === 'string' && given[name] !== '');
  if (names.length === 0) return;
  const root = document.documentElement;
  const current = getComputedStyle(root);
  const base = {
    accent: current.getPropertyValue('--accent').trim(),
    text: current.getPropertyValue('--text').trim(),
    background: current.getPropertyValue('--face').trim(),
  };
  try {
    const properties = theme.themeProperties(Object.fromEntries(names.map((name) => [name, given[name]])), base);
    // Through the CSSOM, which the page's policy allows where a style attribute would be refused.
    for (const [name, value] of Object.entries(properties)) root.style.setProperty(name, value);
  } catch (cause) {
    if (!(cause instanceof theme.ThemeError)) throw cause;
    console.warn(`The shop's colours are refused and the page keeps its own: ${cause.message}`);
  }
}
