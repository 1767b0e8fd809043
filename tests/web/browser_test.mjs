// The browser version end to end in headless chromium: help pages, menu, a display, the menu tune, the end;
// the page's size at common windows, and a phone played by taps, swipes and buttons.
// usage: node tests/web/browser_test.mjs BUILD_WEB_DIR [NOVALIK-REPLAY]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, startServer, sleep, endAll, cellRow } from './cdp.mjs';
import { decorationProblem, readerHas, runOffline, runMissingWasm, withoutWasm } from './app_checks.mjs';

const OVERALL_TIMEOUT_MS = 90000;
if (!process.argv[2]) {
  console.error('usage: node tests/web/browser_test.mjs BUILD_WEB_DIR [NOVALIK-REPLAY]');
  process.exit(2);
}
// The native replay tool, by default beside the web build's directory.
const REPLAY = process.argv[3] ?? join(process.argv[2], '..', 'novalik-replay');

// ---- what the screen should show, as the cell letters of Page.screen()

function layer(texts) {
  const cells = new Array(2400).fill('.');
  for (const { row, col, colour, text } of texts) {
    [...text].forEach((ch, i) => { cells[(row - 1) * 80 + col - 1 + i] = ch === ' ' ? '.' : colour.toString(16); });
  }
  return cells.join('');
}

// What the page must show is what the program's own core prints (the page runs the same core):
// the native replay tool traces the help pages and the menu, so their wording is pinned in one
// place, the shell's unit tests. Each page: its print_line calls as {row, col, colour, text}.
function printedPages(...args) {
  const trace = execFileSync(REPLAY, [...args, '--trace'], { encoding: 'utf8' });
  const pages = [[]];
  let row = 1, col = 1, colour = 11;  // a routine run alone starts with colour 11 in force
  for (const line of trace.split('\n')) {
    const [call, ...rest] = line.split(' ');
    if (call === 'wait_key') pages.push([]);
    else if (call === 'clear_screen') [row, col] = [1, 1];
    else if (call === 'locate') [row, col] = rest.map(Number);
    else if (call === 'set_text_colour') colour = Number(rest[0]);
    else if (call === 'print_line') {
      pages.at(-1).push({ row, col, colour, text: JSON.parse(line.slice('print_line '.length)) });
      [row, col] = [row + 1, 1];
    }
  }
  return pages;
}

// Every help page: a key for more pages than there are, and the empty one after the last wait left out.
const HELP_PAGES = printedPages('--run', 'help', '--keys', Array.from({ length: 29 }, (_, i) => `${i + 1}:a`).join(','))
  .filter((lines) => lines.length > 0);
const [HELP_LINES_1, HELP_LINES_2] = HELP_PAGES;
const HELP_1 = layer(HELP_LINES_1);
// Row 25 of the last page holds the credit, whose wording is free: checked on its own.
const CREDIT_ROW = 25;
// Help page `n` (from 1) showing, the credit checked on its own on the last.
const helpPage = (page, n) => n === HELP_PAGES.length
  ? showing(page, layer(HELP_PAGES[n - 1]), creditRow, [CREDIT_ROW]) : showing(page, layer(HELP_PAGES[n - 1]));
// Turns the help pages after page 2 with `turn`, waiting for each.
async function restOfHelp(page, turn) {
  for (let n = 3; n <= HELP_PAGES.length; ++n) {
    await page.waitFor(helpPage(page, n), 3000, `help page ${n}`);
    await turn();
  }
}
const textAt = (lines, row) => lines.find((l) => l.row === row)?.text ?? '';

// The labels as the menu first draws them, top to bottom.
const LABELS = printedPages('--run', 'menu', '--max-polls', '0')[0].filter((l) => l.col === 14).map((l) => l.text)
  .filter((text, i, all) => all.indexOf(text) === i);
// The menu's last entry, END, after the displays and the help pages.
const END = LABELS.length - 1;
const INSTRUCTION = '     >>> Kies en selecteer optie met pijltoetsen <<<';

function menu(highlighted, confirming = false) {
  const texts = [
    { row: 5, col: 16, colour: 15, text: 'NOVALIK' },
    { row: 6, col: 16, colour: 15, text: '*******' },
    ...LABELS.map((text, i) => ({ row: i + 8, col: 14, colour: i === highlighted ? 11 : 7, text })),
    { row: 28, col: 1, colour: 3, text: INSTRUCTION },
  ];
  if (confirming) {
    texts.push({ row: 28, col: 5, colour: 3, text: ' >>> ENTER = Niet stoppen <<<' + ' '.repeat(23) },
      { row: 25, col: 5, colour: 15, text: '        Bent u zeker ?' });
  }
  return layer(texts);
}

// The rows where `got` differs from `want`, each cut to the differing span; '' when they agree.
function differences(got, want, skipRows = []) {
  const out = [];
  for (let r = 1; r <= 30; ++r) {
    if (skipRows.includes(r)) continue;
    const g = cellRow(got, r), w = cellRow(want, r);
    if (g === w) continue;
    let a = 0, b = 79;
    while (g[a] === w[a]) ++a;
    while (g[b] === w[b]) --b;
    out.push(`row ${r} col ${a + 1}-${b + 1}: got "${g.slice(a, b + 1)}" want "${w.slice(a, b + 1)}"`);
  }
  return out.slice(0, 3).join('; ') + (out.length > 3 ? `; and ${out.length - 3} rows more` : '');
}

// A waitFor predicate: the screen's cells as `want`, and every pixel a palette colour.
const showing = (page, want, extra = () => '', skipRows = []) => async () => {
  const s = await page.screen();
  if (s.error) return { ok: false, detail: s.error };
  const detail = [differences(s.cells, want, skipRows), s.outside ? `${s.outside} pixels outside the palette` : '',
    extra(s)].filter(Boolean).join('; ');
  return detail ? { ok: false, detail } : { ok: true, screen: s };
};

function creditRow(s) {
  const row = cellRow(s.cells, CREDIT_ROW);
  return /^\.{13}[.a]*a[.a]*$/.test(row) ? '' : `row ${CREDIT_ROW}: credit "${row}" is not light green text from col 14`;
}

// ---- the menu tune's first note, tapped behind the page's master gain

// Runs in the page: an analyser on the master gain, sampled every few ms, keeping buffers with signal.
function startTap() {
  const { context, master } = window.novalik.audio;
  const analyser = context.createAnalyser();
  analyser.fftSize = 2048;
  master.connect(analyser);
  const buffers = [];
  const data = new Float32Array(analyser.fftSize);
  const timer = setInterval(() => {
    analyser.getFloatTimeDomainData(data);
    let peak = 0;
    for (const v of data) peak = Math.max(peak, Math.abs(v));
    if (peak > 0.01 && buffers.length < 300) buffers.push(data.slice());
  }, 4);
  window.novalikTestTap = { analyser, master, buffers, timer, sampleRate: context.sampleRate };
  return context.state;
}

// Runs in the page: the first kept buffer that sounds throughout (no silence in it), measured.
function measureTap() {
  const tap = window.novalikTestTap;
  clearInterval(tap.timer);
  tap.master.disconnect(tap.analyser);
  const summary = { kept: tap.buffers.length, sampleRate: tap.sampleRate };
  for (const data of tap.buffers) {
    let peak = 0;
    for (const v of data) peak = Math.max(peak, Math.abs(v));
    // A rest or the gap between notes is a long quiet run; any waveform passes zero in a few samples.
    let high = 0, low = 0, quiet = 0, longestQuiet = 0;
    for (const v of data) {
      quiet = Math.abs(v) < 0.05 * peak ? quiet + 1 : 0;
      longestQuiet = Math.max(longestQuiet, quiet);
      if (v > 0.7 * peak) ++high;
      if (v < -0.7 * peak) ++low;
    }
    if (longestQuiet > 16) continue;
    // Rising zero crossings, placed between samples by linear interpolation.
    const crossings = [];
    for (let i = 1; i < data.length; ++i) {
      if (data[i - 1] < 0 && data[i] >= 0) crossings.push(i - 1 + -data[i - 1] / (data[i] - data[i - 1]));
    }
    if (crossings.length < 3) continue;
    const periods = crossings.slice(1).map((c, i) => c - crossings[i]);
    const mean = (crossings[crossings.length - 1] - crossings[0]) / periods.length;
    const spread = Math.max(...periods.map((p) => Math.abs(p - mean))) / mean;
    return { ...summary, frequency: tap.sampleRate / mean, periods: periods.length, spread,
      nearPeak: (high + low) / data.length, balance: (high - low) / data.length, peak };
  }
  return summary;
}

// ---- the key line, the buttons and the gestures

// Keeps the screen the program announced with the key line shown for it, for a later check.
async function noteKeyLine(page) {
  const seen = await page.evaluate(`({ screen: window.novalik.screen,
    line: document.getElementById('keyline').textContent })`);
  (page.keyLines ||= []).push(seen);
}

// want: screen name -> [texts the line holds, texts it must not].
function keyLineProblems(seen = [], want) {
  const problems = [];
  for (const [name, [present, absent]] of Object.entries(want)) {
    const entry = seen.find((e) => e.screen && e.screen.name === name);
    if (!entry) { problems.push(`no key line seen for ${name}`); continue; }
    const missing = present.filter((t) => !entry.line.includes(t));
    const extra = absent.filter((t) => entry.line.includes(t));
    if (missing.length || extra.length) {
      problems.push(`${name}: "${entry.line}" lacks ${JSON.stringify(missing)} or has ${JSON.stringify(extra)}`);
    }
  }
  return problems.join('; ');
}

// ---- the run

const results = [];
function report(name, detail) {
  results.push(!detail);
  console.log(detail ? `not ok - ${name} : ${detail}` : `ok - ${name}`);
}

async function main(buildDir) {
  if (!existsSync(join(buildDir, 'index.html'))) throw new Error(`${buildDir}/index.html does not exist`);
  let server, browser, broken;
  try {
    server = await startServer(buildDir);
    // No autoplay flag: keys sent as Input events count as a user gesture, so the page's own
    // start of the audio on the first key is what gets tested.
    // A Dutch browser: the page speaks Dutch.
    browser = await Browser.launch({ extraArgs: ['--accept-lang=nl-NL,nl'] });
    const page = await browser.newPage();
    await page.goto(`${server.url}/index.html?seed=7`);
    await run(page);
    const phone = await browser.newPage();
    await phone.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
    await phone.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await phone.goto(`${server.url}/index.html?seed=7`);
    await runTouch(phone);
    await runOffline(page, server, buildDir, { runChecks, showing, HELP_1, helpPage });
    server = null;
    broken = await startServer(withoutWasm(buildDir));
    await runMissingWasm(await browser.newPage(), broken.url, runChecks);
  } finally {
    if (broken) await broken.stop();
    if (browser) await browser.close();
    if (server) await server.stop();
  }
}

// Runs the checks in order; after a failure the rest are reported as not run.
async function runChecks(checks) {
  let failedAt = null;
  for (const [name, check] of checks) {
    if (failedAt) { report(name, `not run: "${failedAt}" failed`); continue; }
    let detail;
    try { detail = await check(); } catch (error) { detail = error.message; }
    report(name, detail);
    if (detail) failedAt = name;
  }
}

async function run(page) {
  const checks = [
    ['help page 1 shows its text in its colours, every pixel a palette colour', async () => {
      await page.waitFor(async () => (await page.evaluate('window.novalik && window.novalik.state')) === 'running',
        15000, 'novalik.state "running"');
      // Default-prevention is seen on the way out, after the page's own handler has run.
      await page.evaluate(`window.novalikTestKeys = [];
        window.addEventListener('keydown', (e) => {
          // Keys of taps, swipes and buttons are the page's own; modifiers are left to the browser.
          if (e.isTrusted && !['Shift', 'Alt', 'Control'].includes(e.key)) window.novalikTestKeys.push([e.key, e.defaultPrevented]);
        });`);
      const status = await page.evaluate('document.getElementById("status").textContent');
      if (status !== '') return `#status holds "${status}" while the program runs`;
      await page.waitFor(showing(page, HELP_1), 5000, 'help page 1');
      await noteKeyLine(page);
    }],
    ['a screen reader gets help page 1 as text without its decoration, and the picture is labelled', async () =>
      await readerHas(page, 'help page 1', ['Welkom in de NOVALIK !', 'Beschrijving van de opties en hun actieve toetsen:',
        'Sterren als flonkerende schijven', "Toggel '.' om sterren wel of niet te tracen (=niet wissen)",
        'druk een toets'], 'uitleg') || decorationProblem(page, 'help page 1')],
    ['the page has a manifest with the icons at 192 and 512 px, on black, and a real favicon', async () => {
      const { url, errors, data } = await page.send('Page.getAppManifest');
      if (!url || !data) return `no manifest: ${JSON.stringify({ url, errors })}`;
      if (errors.length) return `manifest errors: ${JSON.stringify(errors)}`;
      const manifest = JSON.parse(data);
      if (manifest.name !== 'NOVALIK' || manifest.background_color !== '#000000' ||
        !['fullscreen', 'standalone'].includes(manifest.display)) return `manifest ${data}`;
      const sizes = await page.evaluate(`Promise.all(${JSON.stringify(manifest.icons)}.map((icon) => new Promise((ok) => {
        const image = new Image();
        image.onload = () => ok([icon.sizes, image.naturalWidth + 'x' + image.naturalHeight]);
        image.onerror = () => ok([icon.sizes, 'not loaded']);
        image.src = icon.src;
      })).concat([new Promise((ok) => {
        const image = new Image();
        image.onload = () => ok(['favicon', image.naturalWidth + 'x' + image.naturalHeight]);
        image.onerror = () => ok(['favicon', 'not loaded']);
        image.src = document.querySelector('link[rel=icon]').href;
      })]))`);
      console.log(`# manifest icons and favicon: ${JSON.stringify(sizes)}`);
      const want = [['192x192', '192x192'], ['512x512', '512x512'], ['favicon', '32x32']];
      if (JSON.stringify(sizes) !== JSON.stringify(want)) return `icons ${JSON.stringify(sizes)}, want ${JSON.stringify(want)}`;
    }],
    ['a service worker controls the page once the program runs', async () => {
      await page.waitFor(async () => (await page.evaluate('!!navigator.serviceWorker.controller')) ? { ok: true } : { ok: false },
        10000, 'a controlling service worker');
    }],
    ['the whole factor is the largest s >= 1 with 640s x 480s inside, counted in device pixels', async () => {
      const table = [[639, 479, 1], [640, 480, 1], [1279, 960, 1], [1280, 960, 2], [1920, 1080, 2], [3840, 2160, 4],
        [0, 0, 1], [1920, 959, 1], [2560, 1440, 3]];
      const got = await page.evaluate(`${JSON.stringify(table)}.map(([w, h]) => window.novalik.fittingScale(w, h))`);
      const wrong = table.map(([w, h, want], i) => (got[i] === want ? '' : `${w}x${h}: ${got[i]}, want ${want}`))
        .filter(Boolean);
      if (wrong.length) return `fittingScale ${wrong.join('; ')}`;
    }],
    ['the picture takes the largest 4:3 size that fits, or a whole factor filling at least 85 % of it', async () => {
      // [space, device pixels] -> [picture, whole factor or 0 for the fitting size]
      const table = [[640, 480, 640, 480, 1], [639, 479, 636, 477, 0], [1280, 960, 1280, 960, 2],
        [1279, 960, 1276, 957, 0], [1920, 1080, 1280, 960, 2], [1920, 1000, 1280, 960, 2], [1920, 925, 1232, 924, 0],
        [752, 564, 640, 480, 1], [756, 567, 756, 567, 0], [390, 780, 388, 291, 0], [3840, 2132, 2560, 1920, 4],
        [2732, 1258, 1676, 1257, 0], [0, 0, 4, 3, 0]];
      const got = await page.evaluate(`${JSON.stringify(table)}.map(([w, h]) => window.novalik.fittingSize(w, h))`);
      const wrong = table.map(([w, h, pw, ph, whole], i) => {
        const g = got[i];
        return g.width === pw && g.height === ph && g.whole === whole ? ''
          : `${w}x${h}: ${g.width}x${g.height} whole ${g.whole}, want ${pw}x${ph} whole ${whole}`;
      }).filter(Boolean);
      if (wrong.length) return `fittingSize ${wrong.join('; ')}`;
      // [viewport CSS width, height, pixel ratio] -> the canvas in CSS pixels, as the key line
      // (28 px, wide windows) or the button row (60 px, taller than wide) leaves the space. Each
      // size differs from the one before: the emulated ratio alone changes without any event.
      const viewports = [[390, 844, 1, 388, 291], [1366, 657, 1, 836, 627], [390, 844, 2, 390, 292.5],
        [1366, 657, 2, 838, 628.5], [1920, 955, 1, 1236, 927], [3840, 2160, 1, 2560, 1920], [1920, 955, 2, 1236, 927],
        [3840, 2160, 2, 2560, 1920], [500, 400, 1, 496, 372], [1300, 1000, 1, 1280, 960]];
      try {
        for (const [width, height, ratio, cssWidth, cssHeight] of viewports) {
          await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: false });
          const shown = await page.waitFor(async () => {
            const m = await page.evaluate(`(() => {
              const r = document.getElementById('screen').getBoundingClientRect();
              const k = document.getElementById('keyline').getBoundingClientRect();
              const b = document.getElementById('buttons').getBoundingClientRect();
              return { x: r.x, y: r.y, width: r.width, height: r.height, keyline: [k.top, k.bottom], buttons: [b.top, b.bottom],
                fit: document.getElementById('screen').dataset.fit, inner: [innerWidth, innerHeight],
                rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
            })()`);
            const ok = m.inner[0] === width && Math.abs(m.width - cssWidth) < 0.01 && Math.abs(m.height - cssHeight) < 0.01;
            return ok ? { ok, m } : { ok, detail: `a ${width}x${height} viewport at ratio ${ratio} shows the canvas at ` +
              `${m.width}x${m.height} CSS pixels, want ${cssWidth}x${cssHeight}` };
          }, 2000, 'the canvas at its size');
          const { m } = shown;
          console.log(`# ${width}x${height} at ratio ${ratio}: canvas ${m.width}x${m.height} CSS pixels, ` +
            `${m.width * ratio}x${m.height * ratio} device pixels (${m.fit})`);
          if (m.x < 0 || m.y < 0 || m.x + m.width > width + 0.01 || m.y + m.height > height + 0.01) {
            return `at ${width}x${height} the canvas ${JSON.stringify(m)} is not inside the viewport`;
          }
          for (const [what, [top, bottom]] of [['key line', m.keyline], ['buttons', m.buttons]]) {
            if (bottom > top && (top < m.y + m.height - 0.01 || bottom > height + 0.01)) {
              return `at ${width}x${height} the ${what} (${top}..${bottom}) is not between the picture and the bottom`;
            }
          }
          // Smoothed below 1x, where whole pixels cannot show; square at 1x and above.
          const rendering = m.width * ratio < 640 ? 'auto' : 'pixelated';
          if (m.rendering !== rendering) return `image-rendering "${m.rendering}" at ${width}x${height}, want "${rendering}"`;
          if (width === 1920 && !(m.keyline[1] > m.keyline[0])) return 'no key line at 1920x955';
        }
      } finally {
        await page.send('Emulation.clearDeviceMetricsOverride');
      }
    }],
    ['Alt+Enter toggles fullscreen and does not turn help page 1', async () => {
      await page.chord(['Alt', 'Enter']);
      await sleep(400);
      const fullscreen = await page.evaluate('!!document.fullscreenElement');
      await page.evaluate('document.fullscreenElement ? document.exitFullscreen().then(() => true) : false');
      await page.waitFor(showing(page, HELP_1), 100, 'help page 1 still');
      console.log(`# Alt+Enter: fullscreen ${fullscreen ? 'entered' : 'refused by the headless browser'}`);
    }],
    ['two keys reach the menu through help page 2, entry 0 highlighted after the entry tune', async () => {
      await page.key('Space');
      await page.waitFor(helpPage(page, 2), 3000, 'help page 2');
      const audio = await page.evaluate('!!(window.novalik.audio && window.novalik.audio.master)');
      if (!audio) return 'novalik.audio is still null after the first key';
      await page.evaluate(`(${startTap.toString()})()`);
      await page.key('Space');
      await restOfHelp(page, () => page.key('Space'));
      await page.waitFor(showing(page, menu(null)), 3000, 'the menu with no highlight while its tune plays');
      const drawn = Date.now();
      await page.waitFor(showing(page, menu(0)), 3000, 'entry 0 highlighted');
      await noteKeyLine(page);
      page.menuProblem = await readerHas(page, 'the menu', ['NOVALIK', ...LABELS.slice(1).map((l) => l.slice(4)),
        'bolletjes (gekozen)', 'Kies en selecteer optie met pijltoetsen'], 'menu') ||
        await decorationProblem(page, 'the menu');
      // The tune is 5/18 of a 2 s whole note; the first grey menu seen may be a poll late.
      const seconds = (Date.now() - drawn) / 1000;
      if (seconds < 0.4) return `the highlight came ${seconds.toFixed(2)} s after the menu, before its tune could end`;
    }],
    ['Bolletjes animates, is heard with its keys, shows and announces its readout, and Escape brings the menu back', async () => {
      await page.key('Enter');
      const first = await page.waitFor(async () => {
        const s = await page.screen();
        return s.cells !== menu(0) && s.counts[1] > 1000 ? { ok: true, screen: s } : { ok: false };
      }, 3000, 'discs with blue outlines');
      await noteKeyLine(page);
      const spoken = await page.evaluate('window.novalik.spoken.length');
      const started = await page.evaluate('window.novalik.spoken[window.novalik.spoken.length - 1]');
      const keysHeard = ['Bolletjes: sterren als flonkerende schijven.', 'pijl omhoog of pijl omlaag: grootte',
        'pijl links of pijl rechts: schijven', 'elke andere toets: menu'];
      if (!keysHeard.every((t) => started.includes(t))) return `Bolletjes was announced as "${started}"`;
      await sleep(100);
      const second = await page.screen();
      if (second.hash === first.screen.hash) return 'the picture did not change in 100 ms';
      const outside = first.screen.outside + second.outside;
      if (outside) return `${outside} pixels outside the palette`;
      await page.key('Up');
      // Cells repainted whole: two blanks and one light cyan digit, the maximum radius being 2..7.
      await page.waitFor(async () => {
        const readout = cellRow((await page.screen()).cells, 1).slice(0, 3);
        return readout === '..b' ? { ok: true } : { ok: false, detail: `row 1 col 1-3 "${readout}"` };
      }, 1000, 'the readout after up');
      // What is heard after the start, once it is `count` announcements long.
      const heardSince = (from, count, what) => page.waitFor(async () => {
        const heard = await page.evaluate(`window.novalik.spoken.slice(${from})`);
        return heard.length >= count ? { ok: true, heard } : { ok: false, detail: `heard ${JSON.stringify(heard)}` };
      }, 2000, what);
      // The maximum radius differs from disc to disc; the disc count is one more a press from 250.
      let { heard } = await heardSince(spoken, 1, 'the new size heard');
      if (!/^grootte: [2-7]$/.test(heard[0])) return `after up: ${JSON.stringify(heard)}`;
      await page.key('Right');
      ({ heard } = await heardSince(spoken + 1, 1, 'the disc count heard'));
      if (heard[0] !== 'schijven: 251') return `after right: ${JSON.stringify(heard)}, want "schijven: 251"`;
      // Held through six repeats: seven steps, and only where it ends heard.
      await page.hold('Right', 6, 40);
      await sleep(1500);
      ({ heard } = await heardSince(spoken + 2, 1, 'the held key heard'));
      if (heard.length !== 1 || heard[0] !== 'schijven: 258') {
        return `after right held: ${JSON.stringify(heard)}, want only "schijven: 258"`;
      }
      const problem = await readerHas(page, 'Bolletjes after right held', ['schijven: 258'], 'Bolletjes');
      if (problem) return problem;
      const label = await page.evaluate('document.getElementById("screen").getAttribute("aria-label")');
      if (!/Bolletjes/.test(label)) return `the picture is labelled "${label}" in Bolletjes`;
      await page.key('Escape');
      await page.waitFor(showing(page, menu(0)), 3000, 'the menu again with entry 0 highlighted');
    }],
    ['a screen reader gets the menu entries with the highlighted one marked, read out as it moves', async () => {
      if (page.menuProblem) return page.menuProblem;
      // Help page 2 is a new page: read out whole, its lines that page 1 has too among them, and
      // its counter (">2/2" on the screen) in words.
      const page2 = (await page.evaluate('window.novalik.spoken'))
        .find((t) => t.includes(`Pagina 2 van ${HELP_PAGES.length}`)) || '';
      // The reader hears the rows without their decoration (the arrows and brackets).
      const heard = (text) => text.replace(/->|>>>|<<</g, '').trim();
      if (!page2.includes(heard(textAt(HELP_LINES_2, 7))) || !page2.includes(heard(textAt(HELP_LINES_2, 28))) ||
          /->|>>>|\d\/\d/.test(page2)) {
        return `help page 2 was read out as "${page2}"`;
      }
      await page.key('Down');
      await page.waitFor(showing(page, menu(1)), 3000, 'entry 1 highlighted');
      await page.waitFor(async () => {
        const last = await page.evaluate('window.novalik.spoken[window.novalik.spoken.length - 1]');
        return /^flonkering \(gekozen\)\.?$/.test(last) ? { ok: true } : { ok: false, detail: `last announced "${last}"` };
      }, 2000, 'the new highlight read out');
      await page.key('Up');
      await page.waitFor(showing(page, menu(0)), 3000, 'entry 0 highlighted again');
    }],
    ['in Zijraam a held key is heard at its last value, and a press past the end of the range again', async () => {
      for (const entry of [1, 2, 3]) {
        await page.key('Down');
        await page.waitFor(showing(page, menu(entry)), 3000, `entry ${entry} highlighted`);
      }
      await page.key('Enter');
      await page.waitFor(async () => ((await page.evaluate('window.novalik.screen.name')) === 'zijraam'
        ? { ok: true } : { ok: false }), 3000, 'Zijraam');
      const from = await page.evaluate('window.novalik.spoken.length');
      // From speed 15 down to its end at 1, then once more while the readout still shows 1.
      await page.hold('Down', 15, 40);
      await sleep(800);
      await page.key('Down');
      await sleep(800);
      const heard = await page.evaluate(`window.novalik.spoken.slice(${from})`);
      await page.key('Escape');
      await page.waitFor(showing(page, menu(3)), 3000, 'the menu with entry 3 highlighted');
      for (const entry of [2, 1, 0]) {
        await page.key('Up');
        await page.waitFor(showing(page, menu(entry)), 3000, `entry ${entry} highlighted`);
      }
      if (JSON.stringify(heard) !== JSON.stringify(['snelheid: 1', 'snelheid: 1'])) {
        return `heard ${JSON.stringify(heard)}, want "snelheid: 1" twice`;
      }
    }],
    ['the menu tune opens with a square wave at E (329.63 Hz) within 1 %', async () => {
      const m = await page.evaluate(`(${measureTap.toString()})()`);
      if (!m.frequency) return `no buffer sounding throughout among ${m.kept} with signal`;
      const error = m.frequency / 329.63 - 1;
      const figures = `${m.frequency.toFixed(2)} Hz over ${m.periods} periods (spread ${(100 * m.spread).toFixed(2)} %), ` +
        `${(100 * m.nearPeak).toFixed(0)} % of samples near +-peak ${m.peak.toFixed(3)}, balance ${m.balance.toFixed(3)}`;
      if (Math.abs(error) > 0.01) return figures;
      if (m.spread > 0.02) return `uneven periods: ${figures}`;
      if (m.nearPeak < 0.85 || Math.abs(m.balance) > 0.05) return `not a square wave: ${figures}`;
      // The tune sounds at the synth's own level, a quarter of full scale, not scaled again on the way.
      if (Math.abs(m.peak - 0.25) > 0.0125) return `peak ${m.peak.toFixed(3)}, want 0.25: ${figures}`;
      console.log(`# first note: ${figures}`);
    }],
    ['the audio context is suspended while the menu waits for a key, runs for the next tune, and is suspended after it', async () => {
      const state = () => page.evaluate('window.novalik.audio.context.state');
      await page.waitFor(async () => ((await state()) === 'suspended' ? { ok: true } : { ok: false }), 3000,
        'a suspended audio context on the menu');
      // Back from a display the menu plays its tune again.
      await page.key('Enter');
      await page.waitFor(async () => ((await page.screen()).counts[1] > 1000 ? { ok: true } : { ok: false }), 3000,
        'Bolletjes again');
      await page.key('Escape');
      await page.waitFor(async () => ((await state()) === 'running' ? { ok: true } : { ok: false }), 3000,
        'the audio context running again');
      await page.waitFor(showing(page, menu(0)), 3000, 'the menu again with entry 0 highlighted');
      await page.waitFor(async () => ((await state()) === 'suspended' ? { ok: true } : { ok: false }), 3000,
        'the audio context suspended again once the tune has ended');
    }],
    ['at the exit question Alt+Enter keeps the program running, and a click answers as Enter does', async () => {
      await page.key('Up');
      await page.waitFor(showing(page, menu(END)), 3000, 'END highlighted');
      await page.key('Enter');
      await page.waitFor(showing(page, menu(END, true)), 3000, 'the exit question');
      await noteKeyLine(page);
      const problem = await readerHas(page, 'the exit question', ['Bent u zeker ?', 'ENTER = Niet stoppen',
        'elke andere toets: stoppen'], 'stoppen') || await decorationProblem(page, 'the exit question');
      if (problem) return problem;
      // The screen names Enter alone; what is heard also says that any other key stops.
      const last = await page.evaluate('window.novalik.spoken[window.novalik.spoken.length - 1]');
      if (!/Bent u zeker \?/.test(last) || !/ENTER = Niet stoppen/.test(last) || !/elke andere toets: stoppen/.test(last) ||
        /bolletjes/.test(last)) return `the question was read out as "${last}"`;
      await page.chord(['Alt', 'Enter']);
      await sleep(400);
      await page.evaluate('document.fullscreenElement ? document.exitFullscreen().then(() => true) : false');
      const state = await page.evaluate('window.novalik.state');
      if (state !== 'running') return `novalik.state "${state}" after Alt+Enter at the exit question`;
      await page.waitFor(showing(page, menu(END, true)), 100, 'the exit question still');
      const r = await page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
      await page.click(r[0], r[1]);
      await page.waitFor(showing(page, menu(END)), 3000, 'the menu again after the click');
      // A key typed during the cancel tune would wait in the buffer behind the menu's own wait.
      await sleep(800);
      await page.key('Down');
      await page.waitFor(showing(page, menu(0)), 3000, 'entry 0 highlighted, past END');
    }],
    ['the key line names the keys of the help pages, the menu, a display and the exit question', async () =>
      keyLineProblems(page.keyLines, {
        help: [['toets'], []],
        menu: [['↑ ↓', 'Enter', '← →'], []],
        bolletjes: [['← →: schijven', '↑ ↓: grootte', 'menu'], ['. ', 'Spatie', 'sterren']],
        confirm: [['Enter', 'stoppen'], []],
      })],
    ['END, Enter and Escape stop the program with the stop line in #status', async () => {
      await page.key('Up');
      await page.waitFor(showing(page, menu(END)), 3000, 'END highlighted');
      await page.key('Enter');
      await page.waitFor(showing(page, menu(END, true)), 3000, 'the exit confirmation');
      await page.key('Escape');
      await page.waitFor(async () => (await page.evaluate('window.novalik.state')) === 'stopped', 5000,
        'novalik.state "stopped"');
      const status = await page.evaluate('document.getElementById("status").textContent');
      if (!/NOVALIK/.test(status) || !/gestopt|beëindigd|afgesloten/i.test(status) || !/opnieuw|herlaa?d/i.test(status)) {
        return `#status "${status}" does not say that NOVALIK has stopped and that reloading starts it again`;
      }
      // No key does anything now, so none is named.
      const left = await page.evaluate(`[document.getElementById('keyline').textContent,
        document.getElementById('gestures').textContent, document.querySelectorAll('#buttons button:not([hidden])').length]`);
      if (left[0] || left[1] || left[2]) return `after the end the page still names keys: ${JSON.stringify(left)}`;
    }],
  ];
  await runChecks(checks);
  try {
    console.log(`# heard in order: ${(await page.evaluate('window.novalik.spoken')).map((t) => JSON.stringify(t)).join(' | ')}`);
  } catch { /* the checks above report a page that went away */ }
  let keys = [];
  try { keys = await page.evaluate('window.novalikTestKeys || []'); } catch { /* reported below if it matters */ }
  const free = keys.filter(([, prevented]) => !prevented).map(([key]) => JSON.stringify(key));
  const sent = page.keysSent;
  report('the page keeps the browser from acting on the keys it takes',
    sent.length === 0 ? 'not run: no key was sent'
      : keys.length !== sent.length ? `${sent.length} keys sent, ${keys.length} seen by the page`
        : free.length ? `default action left to ${free.join(', ')}` : '');
  const errors = page.consoleErrors;
  report('no console error in the whole run', errors.length ? errors.slice(0, 3).join(' | ') : '');
}

// The number of lit (not black) pixels of the canvas.
async function lit(page) {
  const s = await page.screen();
  return 640 * 480 - s.counts[0];
}

// A phone held upright: taps, swipes and the buttons play the program.
async function runTouch(page) {
  const box = (selector) => page.evaluate(`(() => {
    const e = document.querySelector(${JSON.stringify(selector)});
    if (!e || e.hidden) return null;
    const r = e.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, top: r.top, bottom: r.bottom, width: r.width, height: r.height,
      label: e.getAttribute('aria-label'), text: e.textContent };
  })()`);
  let picture;
  const tap = () => page.tap(picture.x, picture.y);
  const swipe = (dx, dy) => page.swipe(picture.x - dx / 2, picture.y - dy / 2, picture.x + dx / 2, picture.y + dy / 2);
  const button = async (key, label) => {
    const b = await box(`#buttons button[data-key="${key}"]`);
    if (!b) throw new Error(`no ${JSON.stringify(key)} button shown`);
    if (!label.test(b.label || '')) throw new Error(`the ${JSON.stringify(key)} button is labelled "${b.label}"`);
    await page.tap(b.x, b.y);
  };
  const checks = [
    ['gestures: a tap is Enter, a swipe along an axis is that arrow, a long press, short drag or diagonal nothing', async () => {
      // [dx, dy CSS pixels, milliseconds, key]
      const table = [[0, 0, 100, 'Enter'], [5, -8, 300, 'Enter'], [11, 0, 600, 'Enter'], [0, 0, 601, null],
        [0, 0, 2000, null], [20, 0, 100, null], [0, 29, 100, null], [0, 30, 100, 'ArrowDown'], [0, -80, 200, 'ArrowUp'],
        [80, 10, 200, 'ArrowRight'], [-80, -30, 200, 'ArrowLeft'], [60, 60, 200, null], [60, 31, 200, null],
        [60, 30, 200, 'ArrowRight'], [0, 200, 3000, 'ArrowDown']];
      await page.waitFor(async () => (await page.evaluate('window.novalik && window.novalik.state')) === 'running',
        15000, 'novalik.state "running"');
      const got = await page.evaluate(`${JSON.stringify(table)}.map(([x, y, ms]) => window.novalik.gestureKey(x, y, ms))`);
      const wrong = table.map(([x, y, ms, want], i) => (got[i] === want ? '' : `(${x}, ${y}, ${ms} ms): ${got[i]}, want ${want}`))
        .filter(Boolean);
      if (wrong.length) return wrong.join('; ');
    }],
    ['at 390x844 with touch the picture fills the width above the button row, with no key line', async () => {
      picture = await box('#screen');
      const row = await box('#buttons');
      const line = await box('#keyline');
      if (!row || row.height < 44) return `button row ${JSON.stringify(row)}`;
      if (line && line.height > 0) return `a key line is shown: ${JSON.stringify(line)}`;
      if (Math.abs(picture.width - 390) > 0.01 || picture.top < 0 || picture.bottom > row.top + 0.01 || row.bottom > 844) {
        return `picture ${JSON.stringify(picture)}, buttons ${JSON.stringify(row)}`;
      }
      await page.waitFor(showing(page, HELP_1), 5000, 'help page 1');
    }],
    ['the touch page names its gestures on the help page, the menu, a display and the exit question', async () => {
      const named = () => page.evaluate('document.getElementById("gestures").textContent');
      const want = async (what, texts) => {
        const shown = await page.waitFor(async () => {
          const text = await named();
          return texts.every((t) => text.includes(t)) ? { ok: true, text } : { ok: false, detail: `"${text}"` };
        }, 3000, `the gestures of ${what}`);
        console.log(`# gestures at ${what}: ${shown.text}`);
      };
      await want('help page 1', ['tik: volgende pagina']);
      page.wantGestures = want;
    }],
    ['a tap turns both help pages', async () => {
      await tap();
      await page.waitFor(helpPage(page, 2), 3000, 'help page 2');
      await tap();
      await restOfHelp(page, tap);
      await page.waitFor(showing(page, menu(0)), 5000, 'the menu with entry 0 highlighted');
      await page.wantGestures('the menu', ['veeg ↑↓ kiezen', 'tik: selecteren']);
    }],
    ['upright, the screen\'s text fills the space under the picture in letters a phone shows whole', async () => {
      const text = await page.evaluate(`(() => {
        const r = document.getElementById('reader');
        const b = r.getBoundingClientRect();
        const chosen = r.querySelector('[aria-current]');
        return { top: b.top, bottom: b.bottom, left: b.left, right: b.right, size: parseFloat(getComputedStyle(r).fontSize),
          lines: [...r.querySelectorAll('p')].map((p) => p.textContent), chosen: chosen && chosen.textContent };
      })()`);
      const row = await box('#buttons');
      console.log(`# the text under the picture at 390x844: ${JSON.stringify(text)}`);
      if (text.top < row.bottom - 0.5 || text.bottom > 844.5 || text.left < 0 || text.right > 390.5) {
        return `the text at ${JSON.stringify(text)}, the buttons end at ${row.bottom}`;
      }
      if (text.bottom - text.top < 300) return `the text takes ${text.bottom - text.top} px of the space below`;
      if (text.size < 14) return `letters of ${text.size} px`;
      if (!text.lines.includes('flonkering') || text.chosen !== 'bolletjes (gekozen)') return `lines ${JSON.stringify(text)}`;
    }],
    ['below 1x the picture is smoothed, so its letters keep their shapes; at 1x and above pixels stay square', async () => {
      // The emulated ratio alone changes without an event: the width moves with it.
      const rendering = async (ratio, width) => {
        await page.send('Emulation.setDeviceMetricsOverride', { width, height: 844, deviceScaleFactor: ratio, mobile: true });
        await page.waitFor(async () => ({ ok: (await page.evaluate('innerWidth')) === width }), 2000, `a ${width} px viewport`);
        await sleep(200);
        return page.evaluate('getComputedStyle(document.getElementById("screen")).imageRendering');
      };
      const got = { 1: await rendering(1, 389), 2: await rendering(2, 390) };
      if (got[1] !== 'auto' || got[2] !== 'pixelated') return `image-rendering ${JSON.stringify(got)} at ratio 1 and 2`;
    }],
    ['a swipe down moves the highlight, and a tap starts the highlighted display', async () => {
      await swipe(0, 120);
      await page.waitFor(showing(page, menu(1)), 3000, 'entry 1 highlighted');
      await swipe(0, 120);
      await page.waitFor(showing(page, menu(2)), 3000, 'entry 2 highlighted');
      await tap();
      await page.waitFor(async () => {
        const shown = await page.evaluate('window.novalik.screen && window.novalik.screen.name');
        return shown === 'rotatie' && (await page.screen()).cells !== menu(2) ? { ok: true } : { ok: false, detail: shown };
      }, 3000, 'Rotatie');
      await page.wantGestures('Rotatie', ['veeg ↑↓ rotatiestap', 'veeg ←→ sterren']);
    }],
    ['however slow the frames, a swipe is heard with its own readout before the next gesture', async () => {
      // Each frame held back 900 ms: the program takes the key at one frame and prints at the next.
      await page.evaluate(`(() => {
        window.novalikRealFrame = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (f) => setTimeout(() => window.novalikRealFrame(f), 900);
      })()`);
      try {
        for (const want of ['sterren: 88', 'sterren: 97']) {
          const from = await page.evaluate('window.novalik.spoken.length');
          await swipe(120, 0);
          const { heard } = await page.waitFor(async () => {
            const heard = await page.evaluate(`window.novalik.spoken.slice(${from})`);
            return heard.length ? { heard } : { ok: false };
          }, 6000, `what the swipe for "${want}" is heard as`);
          if (JSON.stringify(heard) !== JSON.stringify([want])) return `heard ${JSON.stringify(heard)}, want ["${want}"]`;
        }
      } finally {
        await page.evaluate('window.requestAnimationFrame = window.novalikRealFrame');
        await sleep(1000);  // the frame still held back comes, and the pace is the real one again
      }
    }],
    ['at 390 px the gestures and every button label keep to one line inside the screen', async () => {
      const lines = await page.evaluate(`[...document.querySelectorAll('#gestures, #buttons button:not([hidden])')].map((e) => {
        const range = document.createRange();
        range.selectNodeContents(e);
        const boxes = [...range.getClientRects()];
        const tops = new Set(boxes.map((b) => Math.round(b.top)));
        const r = e.getBoundingClientRect();
        return { text: e.textContent, lines: tops.size, left: r.left, right: r.right, overflow: e.scrollWidth > e.clientWidth };
      })`);
      console.log(`# one line at 390 px: ${JSON.stringify(lines.map((l) => l.text))}`);
      if (lines.length !== 4) return `want the gestures and three buttons, got ${JSON.stringify(lines)}`;
      const bad = lines.filter((l) => l.lines !== 1 || l.left < 0 || l.right > 390 || l.overflow);
      if (bad.length) return `not on one line inside 390 px: ${JSON.stringify(bad)}`;
    }],
    ['the . button turns trails on as the . key does, the space button clears the screen', async () => {
      // Without trails the stars are erased as they move, so the lit pixels stay few; with them they pile up.
      const piled = async (what) => {
        const before = await lit(page);
        await sleep(700);
        const after = await lit(page);
        if (after < before + 1000) throw new Error(`${what}: ${before} lit pixels, ${after} after 0.7 s`);
        return after - before;
      };
      const untrailed = async (what) => {
        await sleep(300);
        const n = await lit(page);
        if (n > 1000) throw new Error(`${what}: ${n} lit pixels without trails`);
      };
      // Trails are heard on and off, counted from the display's start; the space key by what it does.
      const from = await page.evaluate('window.novalik.spoken.length');
      await untrailed('Rotatie as it starts');
      await page.key('Period');
      const byKey = await piled('after the . key');
      await page.key('Period');
      await sleep(500);
      await button(' ', /spatie/i);
      await untrailed('after . again and the space button');
      await button('.', /punt/i);
      const byButton = await piled('after the . button');
      const heard = await page.evaluate(`window.novalik.spoken.slice(${from})`);
      const want = ['sporen aan', 'sporen uit', 'wissen', 'sporen aan'];
      if (JSON.stringify(heard) !== JSON.stringify(want)) return `heard ${JSON.stringify(heard)}, want ${JSON.stringify(want)}`;
      console.log(`# lit pixels piled up in 0.7 s: ${byKey} after the . key, ${byButton} after the . button`);
      if (byButton < byKey / 3 || byButton > byKey * 3) return `${byButton} after the button, ${byKey} after the key`;
    }],
    ['the Esc button returns to the menu', async () => {
      await button('Escape', /menu/i);
      await page.waitFor(showing(page, menu(2)), 3000, 'the menu with entry 2 highlighted');
      const shown = await box('#buttons button:not([hidden])');
      if (shown) return `a button is still shown on the menu: ${JSON.stringify(shown)}`;
    }],
    ['at the exit question a lone Shift, pressed and released, ends the program', async () => {
      for (const entry of [1, 0, END]) {
        await swipe(0, -120);
        await page.waitFor(showing(page, menu(entry)), 3000, `entry ${entry} highlighted`);
      }
      await tap();
      await page.waitFor(showing(page, menu(END, true)), 3000, 'the exit question');
      await page.wantGestures('the exit question', ['tik: niet stoppen']);
      await page.key('Shift');
      await page.waitFor(async () => (await page.evaluate('window.novalik.state')) === 'stopped', 5000,
        'novalik.state "stopped"');
    }],
    ['at 390 px the stop line wraps inside one box, nothing of it clipped and no line over another', async () => {
      const m = await page.evaluate(`(() => {
        const span = document.querySelector('#status span');
        if (!span) return null;
        const range = document.createRange();
        range.selectNodeContents(span);
        const lines = [...range.getClientRects()].map((r) => [r.top, r.bottom, r.left, r.right]);
        const box = span.getBoundingClientRect();
        // The boxes the line's black background is painted in: one a line when it lays out inline.
        const painted = [...span.getClientRects()].map((r) => [r.top, r.bottom, r.left, r.right]);
        return { text: span.textContent, lines, painted, box: [box.top, box.bottom, box.left, box.right],
          scroll: [span.scrollHeight, span.clientHeight, span.scrollWidth, span.clientWidth], width: innerWidth };
      })()`);
      if (!m) return 'no stop line shown';
      console.log(`# stop line at ${m.width} px: lines ${JSON.stringify(m.lines)}, painted ${JSON.stringify(m.painted)}`);
      if (m.width !== 390) return `the viewport is ${m.width} px wide`;
      if (m.lines.length < 2) return `the stop line "${m.text}" does not wrap at 390 px, so the check shows nothing`;
      if (m.scroll[0] !== m.scroll[1] || m.scroll[2] !== m.scroll[3]) return `the box clips its text: ${JSON.stringify(m.scroll)}`;
      const [top, bottom, left, right] = m.box;
      if (left < 0 || right > 390) return `the box ${JSON.stringify(m.box)} is not inside 390 px`;
      const out = m.lines.filter(([t, b, l, r]) => t < top || b > bottom || l < left || r > right);
      if (out.length) return `lines ${JSON.stringify(out)} outside the box ${JSON.stringify(m.box)}`;
      const sorted = [...m.lines].sort((a, b) => a[0] - b[0]);
      const over = sorted.slice(1).filter((line, i) => line[0] < sorted[i][1] - 0.5);
      if (over.length) return `lines overlap: ${JSON.stringify(sorted)}`;
      // A background painted later over a line above it hides that line's descenders.
      const painted = [...m.painted].sort((a, b) => a[0] - b[0]);
      const overPainted = painted.slice(1).filter((box, i) => box[0] < painted[i][1] - 0.5);
      if (overPainted.length) return `the background of one line covers the line above: ${JSON.stringify(painted)}`;
      const covered = m.lines.filter(([t, b]) => m.painted.filter(([pt, pb]) => pt < b - 0.5 && pb > t + 0.5).length !== 1);
      if (covered.length) return `lines under more than one painted box: ${JSON.stringify({ lines: m.lines, painted: m.painted })}`;
    }],
    ['turned to landscape (844x390) the picture still fits above the button row', async () => {
      await page.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 2, mobile: true });
      const { p } = await page.waitFor(async () => {
        const p = await box('#screen');
        const row = await box('#buttons');
        const ok = p && row && Math.abs(p.height - 330) < 0.01 && Math.abs(p.width - 440) < 0.01 && p.top >= 0 &&
          p.bottom <= row.top + 0.01 && row.bottom <= 390.01;
        return ok ? { ok, p } : { ok, detail: `picture ${JSON.stringify(p)}, buttons ${JSON.stringify(row)}, want 440x330` };
      }, 2000, 'the picture above the buttons');
      console.log(`# 844x390 at ratio 2 with touch: canvas ${p.width}x${p.height} CSS pixels, ` +
        `${p.width * 2}x${p.height * 2} device pixels`);
    }],
  ];
  await runChecks(checks);
  const errors = page.consoleErrors;
  report('no console error on the phone', errors.length ? errors.slice(0, 3).join(' | ') : '');
}

async function finish(code) {
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(code || (results.length - passed ? 1 : 0));
}

const buildDir = process.argv[2];
if (!buildDir) {
  console.error('usage: node tests/web/browser_test.mjs BUILD_WEB_DIR [NOVALIK-REPLAY]');
  process.exit(2);
}
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => { endAll(); console.log(`not ok - interrupted by ${signal}`); process.exit(1); });
}
const overall = setTimeout(() => {
  endAll();
  report(`the whole run within ${OVERALL_TIMEOUT_MS / 1000} s`, 'timed out');
  finish(1);
}, OVERALL_TIMEOUT_MS);
main(buildDir).then(() => { clearTimeout(overall); finish(0); }, (error) => {
  clearTimeout(overall);
  report('the page and the browser start', error.message);
  finish(1);
});
