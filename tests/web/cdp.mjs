// A small DevTools-protocol client over chromium's debugging pipe, with the page helpers the web tests share.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, accessSync, constants } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';
import net from 'node:net';

export const W = 640, H = 480;
export const PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Processes started here, ended by id on every way out (see endAll).
const children = new Set();

function track(child, group) {
  const entry = { child, group };
  children.add(entry);
  child.once('exit', () => children.delete(entry));
  return entry;
}

function killEntry(entry, signal) {
  const { child, group } = entry;
  if (child.exitCode !== null || child.signalCode !== null) return;
  try {
    // Chromium's helpers (renderer, gpu, zygote) share its process group, which was made for it.
    if (group) process.kill(-child.pid, signal); else child.kill(signal);
  } catch { /* already gone */ }
}

// Browser profiles still on disk, removed when their browser is closed or at exit.
const profiles = new Set();

// Synchronous, so it also works from an 'exit' handler.
export function endAll() {
  for (const entry of children) killEntry(entry, 'SIGKILL');
  for (const dir of profiles) rmSync(dir, { recursive: true, force: true });
  profiles.clear();
}
process.on('exit', endAll);

async function stop(entry, graceMs) {
  if (!entry) return;
  const { child } = entry;
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  killEntry(entry, 'SIGTERM');
  if (await Promise.race([gone.then(() => true), sleep(graceMs).then(() => false)])) {
    killEntry(entry, 'SIGKILL');  // helpers of the group that outlived their parent
    return;
  }
  killEntry(entry, 'SIGKILL');
  await Promise.race([gone, sleep(1000)]);
}

function executable(path) {
  try { accessSync(path, constants.X_OK); return true; } catch { return false; }
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (dir && executable(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium found: put it on PATH or name it in CHROMIUM');
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function canConnect(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

// A static server for `dir` on 127.0.0.1; the port is picked free, and picked again if taken
// meanwhile, unless `fixedPort` names it (the same origin as an earlier server's).
export async function startServer(dir, fixedPort = 0) {
  const python = spawnSync('sh', ['-c', 'command -v python3'], { encoding: 'utf8' }).stdout.trim() || 'python3';
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = fixedPort || await freePort();
    const child = spawn(python, ['-m', 'http.server', '--bind', '127.0.0.1', String(port), '--directory', dir],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    const entry = track(child, false);
    let stderr = '';
    child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
    const deadline = Date.now() + 10000;
    while (Date.now() < deadline && child.exitCode === null) {
      if (await canConnect(port)) {
        return { port, url: `http://127.0.0.1:${port}`, stop: () => stop(entry, 2000) };
      }
      await sleep(50);
    }
    await stop(entry, 500);
    if (!/Address already in use/.test(stderr)) throw new Error(`http.server did not start: ${stderr.trim()}`);
  }
  throw new Error('no free port for http.server');
}

export class Browser {
  static async launch({ extraArgs = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'novalik-chromium-'));
    profiles.add(profile);
    const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', ...extraArgs];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const child = spawn(findChromium(), [...args, 'about:blank'],
      { stdio: ['ignore', 'pipe', 'pipe', 'pipe', 'pipe'], detached: true });
    const browser = new Browser(child, track(child, true), profile);
    await browser.send('Browser.getVersion');
    return browser;
  }

  constructor(child, entry, profile) {
    this.child = child;
    this.entry = entry;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.stderr = '';
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    child.stdout.on('data', () => {});
    child.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-8000); });
    // Messages are JSON, each ended by a NUL byte; chromium reads fd 3 and writes fd 4.
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (data) => {
      buffered = Buffer.concat([buffered, data]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
        buffered = buffered.subarray(end + 1);
        this.dispatch(message);
      }
    });
    child.stdio[3].on('error', () => {});
    child.once('exit', (code, signal) => {
      for (const { reject } of this.pending.values()) {
        reject(new Error(`chromium ended (${signal || code}): ${this.stderr.trim().split('\n').slice(-3).join(' | ')}`));
      }
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      if (!waiter) return;
      this.pending.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.child.exitCode !== null || this.child.signalCode !== null) {
      return Promise.reject(new Error(`chromium has ended; cannot send ${method}`));
    }
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.enable();
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), sleep(2000)]);
      await Promise.race([this.exited, sleep(3000)]);
    } catch { /* ended already */ }
    await stop(this.entry, 2000);
    // The group's last helpers may outlive the browser process by a moment.
    killEntry(this.entry, 'SIGKILL');
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 3 });
    profiles.delete(this.profile);
  }
}

// Key names as the desktop window's, with what chromium needs to make a real key press of them.
const KEYS = {
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
  Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
  Space: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
  Up: { key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 },
  Period: { key: '.', code: 'Period', windowsVirtualKeyCode: 190, text: '.' },
  Shift: { key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16, location: 1, modifier: 8 },
  Alt: { key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, location: 1, modifier: 1 },
};

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.consoleErrors = [];
    this.keysSent = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      const p = message.params;
      if (message.method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert')) {
        this.consoleErrors.push(`console.${p.type}: ${p.args.map((a) => a.value ?? a.description ?? '').join(' ')}`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = p.exceptionDetails;
        this.consoleErrors.push(`exception: ${d.exception?.description ?? d.text}`);
      } else if (message.method === 'Log.entryAdded' && p.entry.level === 'error') {
        this.consoleErrors.push(`log: ${p.entry.text}${p.entry.url ? ' (' + p.entry.url + ')' : ''}`);
      }
    });
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async enable() {
    await Promise.all([this.send('Runtime.enable'), this.send('Log.enable'), this.send('Page.enable')]);
    // Key events reach the page only while it counts as focused.
    await this.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  }

  async goto(url) {
    const { errorText } = await this.send('Page.navigate', { url });
    if (errorText) throw new Error(`navigating to ${url}: ${errorText}`);
  }

  // The value of `expression` in the page; promises are awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) {
      throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  async key(name) {
    await this.chord([name]);
  }

  // The keys pressed in order, held, then released in reverse order (['Alt', 'Enter'] is
  // Alt+Enter). `keysSent` lists the keys that are not modifiers.
  async chord(names) {
    const keys = names.map((name) => {
      if (!KEYS[name]) throw new Error(`no key named ${name}`);
      return KEYS[name];
    });
    let modifiers = 0;
    for (const { modifier = 0, ...k } of keys) {
      modifiers |= modifier;
      if (!modifier) this.keysSent.push(k.key);
      await this.send('Input.dispatchKeyEvent', { type: 'keyDown', modifiers, ...k });
    }
    for (const { modifier = 0, text, ...k } of keys.reverse()) {
      modifiers &= ~modifier;
      await this.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers, ...k });
    }
  }

  // `name` held down while the keyboard repeats it `repeats` times, `intervalMs` apart, then released.
  async hold(name, repeats, intervalMs) {
    const { modifier, text, ...k } = KEYS[name];
    if (modifier) throw new Error(`${name} is a modifier, not a key to hold`);
    for (let i = 0; i <= repeats; ++i) {
      if (i) await sleep(intervalMs);
      this.keysSent.push(k.key);
      await this.send('Input.dispatchKeyEvent', { type: 'keyDown', autoRepeat: i > 0, text, ...k });
    }
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k });
  }

  // A left click at (x, y) CSS pixels.
  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
    }
  }

  // A finger on the page at (x, y) CSS pixels, lifted again: needs Emulation.setTouchEmulationEnabled.
  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A finger drawn from (x0, y0) to (x1, y1) in a few moves.
  async swipe(x0, y0, x1, y1, moves = 5) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x0, y: y0 }] });
    for (let i = 1; i <= moves; ++i) {
      const x = x0 + ((x1 - x0) * i) / moves, y = y0 + ((y1 - y0) * i) / moves;
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
    }
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // One letter per 8x16 text cell (row after row, 80 a row): '.' all black, '0'..'f' the one other
  // palette colour in it, '*' several, '!' a pixel outside the palette; with the screen's whole figures.
  screen() {
    return this.evaluate(`(${screenSummary.toString()})(${JSON.stringify(PALETTE)})`);
  }

  async waitFor(predicate, timeoutMs, what, intervalMs = 20) {
    const deadline = Date.now() + timeoutMs;
    let last;
    for (;;) {
      last = await predicate();
      if (last && last.ok !== false) return last;
      if (Date.now() > deadline) {
        throw new Error(`timed out after ${(timeoutMs / 1000).toFixed(1)} s waiting for ${what}` +
          (last && last.detail ? `: ${last.detail}` : ''));
      }
      await sleep(intervalMs);
    }
  }
}

// Runs in the page: the canvas read once and folded into a few kilobytes.
function screenSummary(palette) {
  const canvas = document.getElementById('screen');
  if (!canvas || canvas.width !== 640 || canvas.height !== 480) return { error: 'no 640x480 canvas#screen' };
  const data = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
  const index = new Map(palette.map((rgb, i) => [rgb, i]));
  const cells = new Array(2400).fill(-1);
  const counts = new Array(17).fill(0);
  let hash = 2166136261;
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 640; ++x) {
      const o = (y * 640 + x) * 4;
      const rgb = (data[o] << 16) | (data[o + 1] << 8) | data[o + 2];
      let c = index.get(rgb);
      if (c === undefined || data[o + 3] !== 255) c = 16;
      counts[c]++;
      hash = Math.imul(hash ^ c, 16777619) >>> 0;
      const k = (y >> 4) * 80 + (x >> 3);
      if (c === 0) continue;
      cells[k] = c === 16 || cells[k] === 16 ? 16 : cells[k] === -1 || cells[k] === c ? c : 17;
    }
  }
  const letters = cells.map((c) => (c === -1 ? '.' : c === 16 ? '!' : c === 17 ? '*' : c.toString(16))).join('');
  return { cells: letters, counts, outside: counts[16], hash };
}

// The cell row r (1-based) of a summary's cell letters.
export const cellRow = (cells, r) => cells.slice((r - 1) * 80, r * 80);
