// The page's times in headless Chromium: from the start of navigation to the
// first picture drawn, with nothing cached (a fresh browser profile) and on a
// second visit (the HTTP cache and the service worker's copy), then one
// redraw in the core alone and with the picture put on the screen.
//   node page_benchmark.mjs URL ROUNDS
// with ORVENIT_NODE_PACKAGES naming the folder whose node_modules hold
// puppeteer-core.
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const require = createRequire(resolve(process.env.ORVENIT_NODE_PACKAGES, 'package.json'));
const puppeteer = require('puppeteer-core');
const [url, rounds_argument] = process.argv.slice(2);
const rounds = Number(rounds_argument);
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});

async function first_picture(context) {
  const page = await context.newPage();
  await page.setViewport(DESKTOP);
  await page.goto(url);
  await page.waitForFunction(() => window.orvenit && window.orvenit.done, { timeout: 20000 });
  const ms = await page.evaluate(() => window.orvenit.first_picture);
  return { page, ms };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const spread = (values) => `${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)}`;

// The browser closes however the measuring ends.
try {
  // Each round a new profile: the first visit cold, the second warm once the
  // service worker has taken the page's files.
  const cold = [], warm = [];
  for (let round = 0; round < rounds; ++round) {
    const context = await browser.createBrowserContext();
    const first = await first_picture(context);
    cold.push(first.ms);
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    await first.page.close();
    const second = await first_picture(context);
    warm.push(second.ms);
    await context.close();
  }
  console.log(`first picture, cold cache: median ${median(cold).toFixed(0)} ms (${spread(cold)} ms, ${rounds} rounds)`);
  console.log(`first picture, warm cache: median ${median(warm).toFixed(0)} ms (${spread(warm)} ms, ${rounds} rounds)`);

  // Redraws, at the start values and at the heaviest: the core alone, and with
  // the picture copied into the canvas at the desktop's magnification (the
  // page's own work; the browser paints it later).
  const { page } = await first_picture(browser.defaultBrowserContext());
  const times = await page.evaluate(() => {
    const { core, view } = window.orvenit;
    const measure = (values, redraw) => {
      values.forEach((v, k) => core.set(k, v));
      for (let i = 0; i < 50; ++i) redraw();
      const n = 2000, t0 = performance.now();
      for (let i = 0; i < n; ++i) redraw();
      return ((performance.now() - t0) * 1000) / n;
    };
    const core_only = () => core.again();
    const on_screen = () => { core.again(); view.show(core.pixels()); };
    const start = [10, 5, 2, 0], heaviest = [28, 20, 100, 180];
    return { scale: view.scale, core: [measure(start, core_only), measure(heaviest, core_only)],
             screen: [measure(start, on_screen), measure(heaviest, on_screen)] };
  });
  const us = (pair) => `start values ${pair[0].toFixed(1)} us, H=28 L=20 D=100 S=180 ${pair[1].toFixed(1)} us`;
  console.log(`redraw in the core: ${us(times.core)}`);
  console.log(`redraw with the canvas update (x${times.scale}): ${us(times.screen)}`);
} finally {
  await browser.close();
}
