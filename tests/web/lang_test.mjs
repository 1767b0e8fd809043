// The page's language: the browser's languages and ?lang choose it; the help page drawn on the
// canvas is the one novalik-replay traces in that language, and the page's own words follow.
// usage: node tests/web/lang_test.mjs BUILD_WEB_DIR REPLAY
import { spawnSync } from 'node:child_process';
import { Browser, startServer, endAll, sleep } from './cdp.mjs';

// The first help page's cells as a trace prints them: one letter a cell, '.' blank, else the colour.
function firstPage(replay, lang) {
  const args = ['--run', 'help', '--keys', '1:x', '--trace', '--lang', lang];
  const trace = spawnSync(replay, args, { encoding: 'utf8' }).stdout;
  const cells = new Array(2400).fill('.');
  let row = 1, col = 1, colour = 7;
  for (const line of trace.split('\n')) {
    if (line === 'wait_key') break;
    let m;
    if ((m = /^set_text_colour (\d+)$/.exec(line))) colour = Number(m[1]);
    else if ((m = /^locate (\d+) (\d+)$/.exec(line))) [row, col] = [Number(m[1]), Number(m[2])];
    else if ((m = /^print_line "(.*)"$/.exec(line))) {
      [...JSON.parse(`"${m[1]}"`)].forEach((ch, i) => {
        if (ch !== ' ') cells[(row - 1) * 80 + col - 1 + i] = colour.toString(16);
      });
      [row, col] = [row + 1, 1];
    }
  }
  if (!cells.includes('b')) throw new Error(`no help page in the trace of ${replay} ${args.join(' ')}`);
  return cells.join('');
}

// How many help pages there are, from the first page's counter (">1/2") as the replay tool draws it.
function helpPages(replay) {
  const trace = spawnSync(replay, ['--run', 'help', '--keys', '1:x', '--trace'], { encoding: 'utf8' }).stdout;
  const m = />1\/(\d+)"$/m.exec(trace);
  if (!m) throw new Error(`no page counter in the trace of ${replay} --run help`);
  return Number(m[1]);
}

// What each language's first help page shows and says; its counter (">1/2") is heard as words.
const WORDS = {
  nl: { keyline: 'een toets of klik: ', label: 'Tekst op het scherm', title: 'Welkom in de NOVALIK !',
    counter: (pages) => `Welkom in de NOVALIK ! Pagina 1 van ${pages}` },
  en: { keyline: 'any key or click: ', label: 'Text on the screen', title: 'Welcome to NOVALIK!',
    counter: (pages) => `Welcome to NOVALIK! Page 1 of ${pages}` },
  de: { keyline: 'eine Taste oder klicken: ', label: 'Text auf dem Bildschirm', title: 'Willkommen bei NOVALIK!',
    counter: (pages) => `Willkommen bei NOVALIK! Seite 1 von ${pages}` },
};

// A browser's languages, the address's query, and the language the page should then speak.
const CASES = [
  { accept: 'en-US,en', query: '', lang: 'en' },
  { accept: 'en-US,en', query: 'lang=nl', lang: 'nl' },
  { accept: 'nl-NL,nl', query: '', lang: 'nl' },
  { accept: 'nl-BE', query: 'lang=en', lang: 'en' },
  { accept: 'de-DE,de', query: '', lang: 'de' },
  { accept: 'en-US', query: 'lang=de', lang: 'de' },
  // Codes reserved for local use stand for languages NOVALIK does not speak, whatever it adds.
  { accept: 'qaa-QA,qtz', query: '', lang: 'en' },  // none the page speaks
  { accept: 'qtz-QZ,nl,en', query: '', lang: 'nl' },  // the first it speaks
  // A name given twice takes its last value, for the page's words and the program alike.
  { accept: 'nl-NL', query: 'lang=en&lang=nl', lang: 'nl' },
  { accept: 'nl-NL', query: 'lang=nl&lang=en', lang: 'en' },
];

// A ?lang the page does not speak: one line in the browser's language, and nothing runs.
const REFUSED = [
  // The list of languages is the build's: only where it starts and what it holds is known.
  { accept: 'en-US', query: 'lang=qaa', line: /^NOVALIK has stopped: \?lang needs one of nl, (.*, )?en(, .*)?, not "qaa"$/ },
  { accept: 'nl-NL', query: 'lang=EN', line: /^NOVALIK is gestopt: \?lang moet een van nl, (.*, )?en(, .*)? zijn, niet "EN"$/ },
  { accept: 'en-US', query: 'speed=0', line: 'NOVALIK has stopped: ?speed needs a number above 0 and at most' },
  { accept: 'en-US', query: 'cockpit-stars=101',
    line: 'NOVALIK has stopped: ?cockpit-stars needs a whole number from 1 to 100, not "101"' },
  // The whole line in the language chosen before the refused setting.
  { accept: 'en-US', query: 'lang=nl&lang=qaa',
    line: /^NOVALIK is gestopt: \?lang moet een van nl, (.*, )?en(, .*)? zijn, niet "qaa"$/ },
  // A control character is refused, not cut off with what follows it.
  { accept: 'en-US', query: 'speed=5%00garbage',
    line: 'NOVALIK has stopped: ?speed needs a number above 0 and at most 100, not "5\\u0000garbage"' },
  { accept: 'en-US', query: 'lang=nl%00xx',
    line: /^NOVALIK has stopped: \?lang needs one of nl, (.*, )?en(, .*)?, not "nl\\u0000xx"$/ },
  { accept: 'en-US', query: 'zijraam-frame=yes', line: 'NOVALIK has stopped: ?zijraam-frame takes no value or 1, not "yes"' },
  { accept: 'en-US', query: 'fps', line: 'NOVALIK has stopped: ?fps is a setting of NOVALIK on the desktop, not of the page' },
  { accept: 'nl-NL', query: 'mute=1', line: 'NOVALIK is gestopt: ?mute is een instelling van NOVALIK op het bureaublad, niet van de pagina' },
];

async function open(server, accept, query) {
  const browser = await Browser.launch({ extraArgs: [`--accept-lang=${accept}`] });
  const page = await browser.newPage();
  await page.goto(`${server.url}/index.html?seed=7${query ? '&' + query : ''}`);
  return { browser, page };
}

async function main(buildDir, replay) {
  const expected = { nl: firstPage(replay, 'nl'), en: firstPage(replay, 'en'), de: firstPage(replay, 'de') };
  if (expected.nl === expected.en) throw new Error('the Dutch and English help pages trace alike');
  const pages = helpPages(replay);
  const server = await startServer(buildDir);
  let failures = 0;
  const result = (ok, what, detail = '') => {
    console.log(`${ok ? 'ok' : 'not ok'} - ${what}${ok || !detail ? '' : ': ' + detail}`);
    if (!ok) ++failures;
  };
  try {
    for (const c of CASES) {
      const what = `${c.accept}${c.query ? ' ?' + c.query : ''} speaks ${c.lang}`;
      const { browser, page } = await open(server, c.accept, c.query);
      try {
        await page.waitFor(async () => ((await page.screen()).cells === expected[c.lang] ? { ok: true } : { ok: false }),
          15000, `the ${c.lang} help page`);
        const got = await page.evaluate(`({ lang: document.documentElement.lang,
          keyline: document.getElementById('keyline').textContent,
          label: document.getElementById('reader').getAttribute('aria-label'),
          manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
          spoken: window.novalik.spoken.join(' | '),
          read: [...document.getElementById('reader').children].map((p) => p.textContent) })`);
        const w = WORDS[c.lang];
        const counter = w.counter(pages);
        const manifest = c.lang === 'nl' ? 'manifest.webmanifest' : `manifest.${c.lang}.webmanifest`;
        const wrong = [got.lang !== c.lang && `lang "${got.lang}"`, !got.keyline.startsWith(w.keyline) && `key line "${got.keyline}"`,
          got.label !== w.label && `reader label "${got.label}"`, got.manifest !== manifest && `manifest ${got.manifest}`,
          !got.spoken.includes(w.title) && `announced "${got.spoken}"`,
          // The counter in words, heard and read, and never as the screen shows it.
          !got.spoken.includes(counter) && `no "${counter}" announced in "${got.spoken}"`,
          !got.read.includes(counter) && `no "${counter}" read in ${JSON.stringify(got.read)}`,
          /\d\/\d/.test(got.spoken + got.read.join(' ')) && `the counter as drawn reaches the reader`].filter(Boolean);
        result(!wrong.length && !page.consoleErrors.length, what, [...wrong, ...page.consoleErrors].join('; '));
      } catch (e) {
        result(false, what, e.message);
      } finally {
        await browser.close();
      }
    }
    for (const c of REFUSED) {
      const what = `${c.accept} ?${c.query} is refused in one line`;
      const { browser, page } = await open(server, c.accept, c.query);
      try {
        const got = await page.waitFor(async () => {
          const s = await page.evaluate(`({ state: (window.novalik || {}).state, status: (document.getElementById('status') || {}).textContent })`);
          return s.state === 'failed' ? s : { ok: false, detail: JSON.stringify(s) };
        }, 15000, 'the page to refuse');
        const said = typeof c.line === 'string' ? got.status.startsWith(c.line) : c.line.test(got.status);
        result(said && !got.status.includes('\n'), what, `"${got.status}"`);
      } catch (e) {
        result(false, what, e.message);
      } finally {
        await browser.close();
      }
    }
    // Start settings in range are taken: the page runs and Cockpit opens from the menu.
    {
      const what = 'en-US ?cockpit-stars=100&cockpit-trails&cockpit-frame=1 is taken';
      const { browser, page } = await open(server, 'en-US', 'cockpit-stars=100&cockpit-trails&cockpit-frame=1');
      const shown = async (name) => (await page.evaluate('((window.novalik || {}).screen || {}).name')) === name;
      try {
        await page.waitFor(async () => ({ ok: await shown('help') }), 15000, 'the help page');
        // A key a help page, until the menu.
        await page.waitFor(async () => {
          if (await shown('menu')) return { ok: true };
          await page.key('Space');
          await sleep(300);
          return { ok: false };
        }, 10000, 'the menu');
        // Down until Cockpit is heard highlighted: the menu takes a key once it reads keys.
        await page.waitFor(async () => {
          if ((await page.evaluate('window.novalik.spoken.at(-1)')) === 'cockpit (selected).') return { ok: true };
          await page.key('Down');
          await sleep(300);
          return { ok: false };
        }, 10000, 'Cockpit highlighted');
        await page.key('Enter');
        await page.waitFor(async () => ({ ok: await shown('cockpit') }), 5000, 'Cockpit');
        const state = await page.evaluate('window.novalik.state');
        result(state === 'running' && !page.consoleErrors.length, what, [state, ...page.consoleErrors].join('; '));
      } catch (e) {
        result(false, what, e.message);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.stop();
  }
  return failures;
}

const [buildDir, replay] = process.argv.slice(2);
if (!buildDir || !replay) {
  console.error('usage: node tests/web/lang_test.mjs BUILD_WEB_DIR REPLAY');
  process.exit(2);
}
main(buildDir, replay).then((failures) => { endAll(); process.exit(failures ? 1 : 0); },
  (e) => { console.error(`not ok - ${e.stack || e}`); endAll(); process.exit(1); });
