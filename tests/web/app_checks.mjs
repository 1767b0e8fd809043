// The browser test's checks of the page as an app: what a screen reader gets, the run without
// the server, a new build replacing the kept files, and a page served without its wasm.
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from './cdp.mjs';

// ---- what a screen reader gets

// The accessibility tree's texts that are not ignored: [role, name] pairs.
async function readerTexts(page) {
  await page.send('Accessibility.enable');
  const { nodes } = await page.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored && n.name && n.name.value)
    .map((n) => [n.role ? n.role.value : '', n.name.value]);
}

// '' when the tree holds every text of `want` (each a name or a part of one) and the canvas is
// labelled with `label`; the tree's static texts are logged under `screen`.
export async function readerHas(page, screen, want, label) {
  const texts = await readerTexts(page);
  const names = texts.map(([, name]) => name);
  const shown = texts.filter(([role]) => role !== 'InlineTextBox').map(([role, name]) => `${role} "${name}"`);
  console.log(`# accessibility tree at ${screen}: ${[...new Set(shown)].join(' | ')}`);
  const missing = want.filter((w) => !names.some((n) => n.includes(w)));
  if (missing.length) return `${screen}: the accessibility tree lacks ${JSON.stringify(missing)}`;
  if (!texts.some(([role, name]) => (role === 'image' || role === 'img') && name.includes(label))) {
    return `${screen}: no image labelled "${label}" in ${JSON.stringify(texts.filter(([r]) => r === 'image'))}`;
  }
  return '';
}

// '' when no text a screen reader gets is decoration: the bullet arrows, the >>> <<< around a
// line, the row of stars under the title.
export async function decorationProblem(page, screen) {
  const heard = (await readerTexts(page)).map(([, name]) => name)
    .concat(await page.evaluate('window.novalik.spoken.slice(-3)'));
  const decorated = heard.filter((name) => /(^|\s)->|>>>|<<<|\*\*\*/.test(name));
  return decorated.length ? `${screen}: decoration reaches the screen reader in ${JSON.stringify(decorated)}` : '';
}

// ---- offline, a new build, no wasm

// With the server gone, a reload still runs the program from the files the worker kept.
export async function runOffline(page, server, buildDir, { runChecks, showing, HELP_1, helpPage }) {
  let next = null;
  await runChecks([
    ['a reload with the server stopped runs the program from the kept files', async () => {
      const kept = await page.evaluate(`caches.keys().then((names) => Promise.all(names.map((n) =>
        caches.open(n).then((c) => c.keys()).then((r) => n + ': ' + r.map((q) => new URL(q.url).pathname).join(' ')))))`);
      console.log(`# kept for offline: ${kept.join('; ')}`);
      await server.stop();
      // A plain reload: a hard one would pass the worker by.
      await page.send('Page.reload', {});
      await page.waitFor(async () => (await page.evaluate('window.novalik && window.novalik.state')) === 'running',
        15000, 'novalik.state "running" offline');
      await page.waitFor(showing(page, HELP_1), 5000, 'help page 1 offline');
      await page.key('Space');
      await page.waitFor(helpPage(page, 2), 3000, 'help page 2 offline');
      const served = await page.evaluate(`performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
        .map((e) => new URL(e.name).pathname + ' ' + (e.deliveryType || e.transferSize))`);
      console.log(`# offline run: help page 1 and 2 shown with the server stopped; ${served.join(', ')}`);
    }],
    ['a new build served at the same address replaces the kept files', async () => {
      // The next build: another worker version, and a page that says it is new.
      const dir = mkdtempSync(join(tmpdir(), 'novalik-next-'));
      process.on('exit', () => rmSync(dir, { recursive: true, force: true }));
      for (const f of readdirSync(buildDir)) {
        if (/\.(html|js|wasm|webmanifest|png)$/.test(f) && !f.startsWith('novalik-core-digest')) copyFileSync(join(buildDir, f), join(dir, f));
      }
      const worker = readFileSync(join(dir, 'sw.js'), 'utf8');
      const old = /'(novalik-[0-9a-f]+)'/.exec(worker)[1];
      writeFileSync(join(dir, 'sw.js'), worker.replace(old, `${old}next`));
      // Marked apart from the title, which the page sets to the screen it shows.
      writeFileSync(join(dir, 'index.html'), readFileSync(join(dir, 'index.html'), 'utf8').replace('<title>NOVALIK</title>',
        '<title>NOVALIK</title><meta name="novalik-build" content="next">'));
      next = await startServer(dir, server.port);
      const reloaded = async (what) => {
        await page.send('Page.reload', {});
        await page.waitFor(async () => (await page.evaluate('window.novalik && window.novalik.state')) === 'running',
          15000, what);
      };
      await reloaded('the program after the new build is served');
      await page.waitFor(async () => {
        const names = await page.evaluate('caches.keys()');
        return names.length === 1 && names[0] === `${old}next` ? { ok: true } : { ok: false, detail: JSON.stringify(names) };
      }, 10000, 'the new build\'s cache alone');
      await reloaded('the program from the new build');
      const build = await page.evaluate('(document.querySelector(\'meta[name="novalik-build"]\') || {}).content');
      if (build !== 'next') return `the page after the new build is "${build}"`;
    }],
  ]);
  if (next) await next.stop();
}

// The page's files but the wasm, in a directory of their own.
export function withoutWasm(buildDir) {
  const dir = mkdtempSync(join(tmpdir(), 'novalik-nowasm-'));
  for (const f of readdirSync(buildDir)) {
    if (/\.(html|js|webmanifest|png)$/.test(f) && f !== 'novalik.wasm' && !f.startsWith('novalik-core-digest')) {
      copyFileSync(join(buildDir, f), join(dir, f));
    }
  }
  process.on('exit', () => rmSync(dir, { recursive: true, force: true }));
  return dir;
}

export async function runMissingWasm(page, url, runChecks) {
  await runChecks([
    ['served without novalik.wasm, the page says it could not be loaded, and why', async () => {
      await page.goto(`${url}/index.html`);
      await page.waitFor(async () => (await page.evaluate('window.novalik && window.novalik.state')) === 'failed',
        15000, 'novalik.state "failed"');
      const [status, keyline] = await page.evaluate(`[document.getElementById('status').textContent,
        document.getElementById('keyline').textContent]`);
      console.log(`# without novalik.wasm: "${status}"`);
      if (!/kon niet worden geladen/.test(status) || !/novalik\.wasm/.test(status) || !/404/.test(status)) {
        return `#status "${status}"`;
      }
      if (/vastgelopen/.test(status) || keyline) return `#status "${status}", key line "${keyline}"`;
    }],
  ]);
}

