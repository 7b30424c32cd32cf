// The site's manifest.txt, written when the site is put together and read by the tools and the
// tests: a line per fact, "build ID", "section NAME", "inline sha256-HASH", then a line per file,
// "ROLE NAME" with ROLE named (after its content), page (a fixed name) or server. Lines from "#"
// are comments. Shell scripts read the same lines with grep.
export const fileRoles = ['named', 'page', 'server'];

export function manifestText({ build, section, inline, files }) {
  return [
    "# The calculator's site as site.mjs put it together: its build, the module's section that names it,",
    "# the hash of the page's inline script, and its files.",
    `build ${build}`, `section ${section}`, `inline ${inline}`,
    ...files.map(({ role, name }) => `${role} ${name}`),
  ].join('\n') + '\n';
}

// { build, section, inline, files: [{ role, name }] }; a fact missing is undefined.
export function readManifest(text) {
  const entries = text.split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split(' '));
  const fact = (key) => entries.find(([k]) => k === key)?.[1];
  return {
    build: fact('build'),
    section: fact('section'),
    inline: fact('inline'),
    files: entries.filter(([role]) => fileRoles.includes(role)).map(([role, name]) => ({ role, name })),
  };
}
