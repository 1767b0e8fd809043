// Screenshots of the page at the help page, the menu and a display, at the sizes visitors use.
// usage: node tests/web/screenshots.mjs BUILD_WEB_DIR OUT_DIR
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, startServer, sleep } from './cdp.mjs';

const VIEWPORTS = [
  { name: '1920x955', width: 1920, height: 955, ratio: 1, touch: false },
  { name: '1366x657', width: 1366, height: 657, ratio: 1, touch: false },
  { name: '390x844-touch', width: 390, height: 844, ratio: 2, touch: true },
  { name: '844x390-touch', width: 844, height: 390, ratio: 2, touch: true },
  { name: '3840x2160-ratio2', width: 3840, height: 2160, ratio: 2, touch: false },
];

async function shoot(page, out, name) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(out, `${name}.png`), Buffer.from(data, 'base64'));
  console.log(join(out, `${name}.png`));
}

const [buildDir, out] = process.argv.slice(2);
if (!buildDir || !out) {
  console.error('usage: node tests/web/screenshots.mjs BUILD_WEB_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const server = await startServer(buildDir);
const browser = await Browser.launch();
try {
  for (const v of VIEWPORTS) {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride',
      { width: v.width, height: v.height, deviceScaleFactor: v.ratio, mobile: v.touch });
    if (v.touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.goto(`${server.url}/index.html?seed=7`);
    const screen = (name) => page.waitFor(async () =>
      ((await page.evaluate('window.novalik && window.novalik.screen && window.novalik.screen.name')) === name ? { ok: true } : { ok: false }),
    10000, name);
    await screen('help');
    await sleep(700);
    await shoot(page, out, `${v.name}-help`);
    await page.key('Space');
    await sleep(300);
    await page.key('Space');
    await screen('menu');
    await sleep(1200);
    await page.key('Down');
    await page.key('Down');
    await sleep(300);
    await shoot(page, out, `${v.name}-menu`);
    await page.key('Enter');
    await screen('rotatie');
    await page.key('Period');
    await sleep(1500);
    await shoot(page, out, `${v.name}-rotatie`);
    await page.send('Target.closeTarget', { targetId: (await page.send('Target.getTargetInfo')).targetInfo.targetId })
      .catch(() => {});
  }
} finally {
  await browser.close();
  await server.stop();
}
