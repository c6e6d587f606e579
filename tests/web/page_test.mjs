// Drives the page in headless Chromium and saves what its canvas shows after
// each scenario, for the shell test to compare with orvenit-render.
//   node page_test.mjs URL OUTDIR
import { writeFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';

const [url, outdir] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const fail = async (message) => {
  console.error('FAIL: ' + message);
  await browser.close();
  process.exit(1);
};

async function open(address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
  await page.goto(address);
  await page.waitForFunction(() => window.orvenit && window.orvenit.done, { timeout: 20000 });
  return page;
}

async function save(page, name) {
  const data = await page.evaluate(() => document.getElementById('obraz').toDataURL('image/png'));
  writeFileSync(`${outdir}/${name}.png`, Buffer.from(data.split(',')[1], 'base64'));
  const recipe = await page.evaluate(() => location.hash.slice(1));
  console.log(`${name} ${recipe}`);
}

// The first picture, 1:1.
let page = await open(url);
const css = await page.evaluate(() => getComputedStyle(document.getElementById('obraz')).width);
if (css !== '256px') await fail(`the picture is ${css} wide at zoom 1`);
await save(page, 'first');

// Keys as in the window: one step each, Page Up/Down one step, Home and End.
await page.focus('#vyska');
for (const key of ['ArrowRight', 'ArrowRight', 'PageDown']) await page.keyboard.press(key);
await page.focus('#linearita');
for (const key of ['End', 'ArrowLeft', 'Home', 'Home']) await page.keyboard.press(key);
await page.focus('#sub');
for (const key of ['PageUp', 'ArrowDown']) await page.keyboard.press(key);
await page.click('#nova');
await save(page, 'keys');
const caption = await page.evaluate(() => document.getElementById('vyska-popis').textContent);
if (caption !== 'Výška: 13') await fail(`height caption is '${caption}'`);

// A recipe link, at zoom 3 from the address.
page = await open(url + '?zvacsenie=3#orv1.v20.l-7.d40.s90.r12345.f0');
const zoomed = await page.evaluate(() => getComputedStyle(document.getElementById('obraz')).width);
if (zoomed !== '768px') await fail(`the picture is ${zoomed} wide at zoom 3`);
await save(page, 'recipe');

// A bad link: a clear message and the start picture.
page = await open(url + '#orv1.v99.l5.d2.s0.r0.f1');
const message = await page.evaluate(() => document.getElementById('sprava').textContent);
if (!message.includes('Výška od 1 do 28')) await fail(`bad link message: '${message}'`);
await save(page, 'bad');

// The redraw time in the page, at the start values and at the heaviest.
const times = await page.evaluate(() => {
  const j = window.orvenit.core;
  const measure = (values) => {
    values.forEach((v, k) => j.set(k, v));
    for (let i = 0; i < 50; ++i) j.again();
    const n = 2000, t0 = performance.now();
    for (let i = 0; i < n; ++i) j.again();
    return ((performance.now() - t0) * 1000) / n;
  };
  return [measure([10, 5, 2, 0]), measure([28, 20, 100, 180])];
});
console.log(`bench page redraw: start values ${times[0].toFixed(1)} us, H=28 L=20 D=100 S=180 ${times[1].toFixed(1)} us`);
await browser.close();
