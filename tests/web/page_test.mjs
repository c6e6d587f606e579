// Drives the page in headless Chromium on a desktop and a phone screen and
// compares what it shows with orvenit-render, pixel for pixel: the first
// picture on the screen, key presses, links and a changed link, the PNG
// download (which --check finds exact for its recipe), the SVG download
// opened by Chromium, undo and redo, the grid of variations, how the picture
// grows step by step, the page's own downloads and the renderer's files
// opened and dropped (and files that give no picture), hostile links and
// where their message stands, offline after one visit; then the manifest, the Content-Security-Policy (no violation
// anywhere), and axe-core at every magnification on both screens.
//   node page_test.mjs PAGE-FOLDER ORVENIT-RENDER WORK-FOLDER
// with ORVENIT_NODE_PACKAGES naming the folder whose node_modules hold
// puppeteer-core and axe-core.
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(resolve(process.env.ORVENIT_NODE_PACKAGES, 'package.json'));
const puppeteer = require('puppeteer-core');
const axe_script = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const [folder, render, work] = process.argv.slice(2);
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The phone has its own browser with a real scale factor of 3 (0 below:
// the browser's own): Chromium's emulated one lays the page out in whole CSS
// pixels, which no phone does, so 1024 device pixels could not be had there.
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 0, isMobile: true, hasTouch: true };
// The most common laptop's screen: the grid in two rows of five.
const LAPTOP = { width: 1366, height: 768, deviceScaleFactor: 1 };
const SCREENS = { desktop: DESKTOP, phone: PHONE };
const ZOOMS = ['fit', '1', '2', '3', '4'];
const RECIPE = 'orv1.v20.l-7.d40.s90.r12345.f0';
const OTHER_RECIPE = 'orv1.v24.l8.d30.s60.r77.f0';

// The page's own server, so that the test can take the network away.
const server = spawn('python3', ['-u', join(root, 'scripts', 'serve.py'), folder, '--quiet'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
// The server goes with the test, however the test ends.
process.on('exit', () => server.kill());
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));
const url = await new Promise((resolve) => server.stdout.once('data', (line) => resolve(String(line).trim())));
const launch = (...args) => puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // A Slovak browser: the page's texts are checked in Slovak, its source.
  args: ['--lang=sk', '--accept-lang=sk', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', ...args],
});
const browser = await launch();
const phone_browser = await launch('--force-device-scale-factor=3');
const fail = async (message) => {
  console.error('FAIL: ' + message);
  await Promise.all([browser.close(), phone_browser.close()]);
  server.kill();
  process.exit(1);
};

// Every page's script errors, uncaught exceptions and Content-Security-Policy
// violations, checked at the end.
const errors = [];
async function open(address, screen) {
  const page = await (screen === PHONE ? phone_browser : browser).newPage();
  page.on('pageerror', (e) => errors.push(`${address.slice(0, 80)}: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${address.slice(0, 80)}: ${m.text()}`); });
  await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation', (e) => {
    console.error(`Content-Security-Policy violation: ${e.violatedDirective} ${e.blockedURI}`);
  }));
  await page.setViewport(screen);
  await page.goto(address);
  await page.waitForFunction(() => window.orvenit && window.orvenit.done, { timeout: 20000 });
  return page;
}

const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
const canvas_png = (page) => page.evaluate(() => document.getElementById('obraz').toDataURL('image/png'));

// The renderer's picture at the page's magnification against a PNG from the
// page, and the recipe the page shows against the renderer's.
async function same_as_renderer(page, name, png, args) {
  const scale = await page.evaluate(() => window.orvenit.view.scale);
  writeFileSync(`${work}/${name}.png`, png);
  const expected = `${work}/${name}-expected.png`;
  execFileSync(render, [...args, '--scale', String(scale), '-o', expected]);
  const compared = spawnSync('compare', ['-metric', 'AE', `${work}/${name}.png`, expected, 'null:']);
  const difference = String(compared.stderr).trim();
  if (difference !== '0') {
    await fail(`${name}: the page differs from orvenit-render ${args.join(' ')} --scale ${scale} in ${difference} pixels`);
  }
  const recipe = execFileSync(render, [...args, '--print-recipe']).toString().trim();
  const shown = await text(page, 'recipe');
  if (shown !== recipe) await fail(`${name}: the page shows the recipe '${shown}', not '${recipe}'`);
  if ((await page.evaluate(() => location.hash)) !== '#' + recipe) await fail(`${name}: the address is not #${recipe}`);
}

// A finger on the phone's sliders, by Chromium's touch emulation: an upward
// swipe that starts on a slider scrolls the page and leaves the slider, its
// picture and its recipe; a sideways drag from the thumb moves it, and so
// does a tap on the track.
async function check_touch(page) {
  const cdp = await page.target().createCDPSession();
  const touch = (type, x, y) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  // Every stroke starts on the slider: beside it, a sideways drag is the
  // browser's swipe back, which leaves the page.
  const stroke = async (x, y, dx, dy) => {
    const under = await page.evaluate((u, v) => document.elementFromPoint(u, v)?.id, x, y);
    if (under !== 'linearita') await fail(`a stroke aimed at the slider starts at (${x}, ${y}) on '${under}'`);
    await touch('touchStart', x, y);
    for (let i = 1; i <= 10; ++i) {
      await touch('touchMove', x + (dx * i) / 10, y + (dy * i) / 10);
      await new Promise((r) => setTimeout(r, 16));
    }
    await touch('touchEnd');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  };
  const state = () => page.evaluate(() => {
    const s = document.getElementById('linearita');
    s.scrollIntoView({ block: 'center' });
    const r = s.getBoundingClientRect();
    return { value: s.value, min: Number(s.min), max: Number(s.max), x: r.x, y: r.y, w: r.width, h: r.height,
             scrolled: window.scrollY, recipe: document.getElementById('recipe').textContent };
  });
  const thumb_x = (s) => s.x + 22 + ((Number(s.value) - s.min) / (s.max - s.min)) * (s.w - 44);

  const before = await state();
  const picture = await canvas_png(page);
  // The swipe flings the page on for a moment after the finger lifts: the
  // slider measured meanwhile would have moved on by the time the next stroke
  // starts (the more so on a busy machine), and the stroke would land beside
  // it. So the strokes after it aim at the slider once the page is still.
  await page.evaluate(() => {
    window.scroll_ended = new Promise((resolve) => document.addEventListener('scrollend', resolve, { once: true }));
  });
  // Up from the track, well to the right of the thumb (where a press would move it).
  await stroke(before.x + before.w * 0.85, before.y + before.h / 2, 0, -200);
  const swiped = await page.evaluate(() => ({
    value: document.getElementById('linearita').value, scrolled: window.scrollY,
    recipe: document.getElementById('recipe').textContent }));
  if (swiped.value !== before.value) await fail(`a vertical swipe moved the slider from ${before.value} to ${swiped.value}`);
  if (swiped.recipe !== before.recipe) await fail(`a vertical swipe changed the recipe to ${swiped.recipe}`);
  if ((await canvas_png(page)) !== picture) await fail('a vertical swipe changed the picture');
  if (!(swiped.scrolled > before.scrolled)) await fail(`a vertical swipe did not scroll (${before.scrolled} -> ${swiped.scrolled})`);
  await page.evaluate(() => window.scroll_ended);

  const here = await state();
  await stroke(thumb_x(here), here.y + here.h / 2, 100, 0);
  const dragged = await state();
  if (!(Number(dragged.value) > Number(here.value))) await fail(`a sideways drag left the slider at ${dragged.value}`);
  if (!dragged.recipe.includes(`.l${dragged.value}.`)) await fail(`after a drag the recipe is ${dragged.recipe}`);

  await stroke(dragged.x + 30, dragged.y + dragged.h / 2, 0, 0);
  const tapped = await state();
  if (!(Number(tapped.value) < Number(dragged.value))) await fail(`a tap on the track left the slider at ${tapped.value}`);
  if (!tapped.recipe.includes(`.l${tapped.value}.`)) await fail(`after a tap the recipe is ${tapped.recipe}`);
  await cdp.detach();
}

const same_canvas = async (page, name, args) =>
  same_as_renderer(page, name, Buffer.from((await canvas_png(page)).split(',')[1], 'base64'), args);

// The PNG download ("PNG" clicked): named by the recipe, two bits a pixel on
// the picture's four colours, and decoded by Chromium (createImageBitmap) to
// the renderer's picture at × 1.
async function check_download(page, name, args) {
  const got = await page.evaluate(async () => {
    // The blob as the page hands it over, and the name of the link clicked;
    // no download is started.
    const saved = new Promise((resolve) => {
      let blob;
      const object_url = URL.createObjectURL;
      URL.createObjectURL = (b) => { blob = b; return object_url(b); };
      HTMLAnchorElement.prototype.click = function () { resolve({ file: this.download, blob }); };
    });
    document.getElementById('png').click();
    const { file, blob } = await saved;
    const whole = new Uint8Array(await blob.arrayBuffer());
    const head = Array.from(whole.subarray(0, 53));
    let raw = '';
    for (const b of whole) raw += String.fromCharCode(b);
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    const decoded = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
    let binary = '';
    for (const b of decoded) binary += String.fromCharCode(b);
    return { file, type: blob.type, head, decoded: btoa(binary), raw: btoa(raw) };
  });
  const recipe = await text(page, 'recipe');
  if (got.file !== `orvenit-${recipe}.png` || got.type !== 'image/png') {
    await fail(`${name}: the download is '${got.file}' of type '${got.type}'`);
  }
  const [depth, color_type] = got.head.slice(24, 26);
  const plte = String.fromCharCode(...got.head.slice(37, 41));
  const palette = got.head.slice(41, 53).join(',');
  if (depth !== 2 || color_type !== 3 || plte !== 'PLTE' || palette !== '0,0,0,0,0,255,192,192,192,255,255,255') {
    await fail(`${name}: the PNG has depth ${depth}, colour type ${color_type}, ${plte} ${palette}`);
  }
  // The file as downloaded carries the recipe, and the renderer finds it
  // exact: the same picture, its tEXt chunks as every PNG of the programs.
  writeFileSync(`${work}/${name}-download.png`, Buffer.from(got.raw, 'base64'));
  const checked = spawnSync(render, ['--check', `${work}/${name}-download.png`]);
  const said = String(checked.stdout).trim() + String(checked.stderr).trim();
  if (checked.status !== 0 || !said.endsWith(`is exact: ${recipe} at x1`)) {
    await fail(`${name}: the download is not exact for its recipe: ${said}`);
  }
  writeFileSync(`${work}/${name}.png`, Buffer.from(got.decoded, 'base64'));
  const expected = `${work}/${name}-expected.png`;
  execFileSync(render, [...args, '-o', expected]);
  // Byte for byte the renderer's but for the image data, which the browser's
  // zlib compresses its own way: the chunks before it are the same.
  const own = readFileSync(expected);
  const before_data = (bytes) => bytes.subarray(0, bytes.indexOf(Buffer.from('IDAT')) - 4);
  if (!before_data(Buffer.from(got.raw, 'base64')).equals(before_data(own))) {
    await fail(`${name}: the download's chunks before its image data are not the renderer's`);
  }
  const compared = spawnSync('compare', ['-metric', 'AE', `${work}/${name}.png`, expected, 'null:']);
  const difference = String(compared.stderr).trim();
  if (difference !== '0') await fail(`${name}: the PNG differs from orvenit-render ${args.join(' ')} in ${difference} pixels`);
}

// The SVG download ("SVG" clicked), opened by Chromium as a file of its own
// (at its 67.733 mm, 256 CSS pixels), against the renderer's picture: the
// frame, the ground, the guides and every plant line where the pixels are
// fixed. Chromium and the picture trace a slanted line a pixel apart in
// places, so each coloured pixel of one must have its colour within one
// pixel in the other (or, for the ground and guides, a plant line over it);
// the captions' text, in another font engine, is left out.
async function check_svg(page, name, args) {
  const raster = await page.evaluate(async () => {
    const saved = new Promise((resolve) => {
      let blob;
      const object_url = URL.createObjectURL;
      URL.createObjectURL = (b) => { blob = b; return object_url(b); };
      HTMLAnchorElement.prototype.click = function () { resolve({ file: this.download, blob }); };
    });
    document.getElementById('svg').click();
    const { file, blob } = await saved;
    return { file, type: blob.type, text: await blob.text() };
  });
  const svg_file = `${work}/${name}.svg`;
  writeFileSync(svg_file, raster.text);
  const viewer = await browser.newPage();
  await viewer.setViewport({ width: 400, height: 400, deviceScaleFactor: 1 });
  await viewer.goto(`file://${svg_file}`);
  const shot = `${work}/${name}-svg.png`;
  await viewer.screenshot({ path: shot, clip: { x: 0, y: 0, width: 256, height: 256 } });
  await viewer.close();
  raster.pixels = execFileSync('convert', [shot, '-background', 'white', '-flatten', '-depth', '8', 'rgba:-']);
  const recipe = await text(page, 'recipe');
  if (raster.file !== `orvenit-${recipe}.svg` || !raster.text.includes(`<metadata id="orvenit-recipe">${recipe}</metadata>`)) {
    await fail(`${name}: the SVG download is '${raster.file}' without its recipe`);
  }
  const expected = `${work}/${name}-expected.png`;
  execFileSync(render, [...args, '-o', expected]);
  const own = execFileSync('convert', [expected, '-depth', '8', 'rgba:-']);
  const drawn = raster.pixels;
  // Blue, silver or black; anything else (white, the text's grey edges) is none.
  const kind = (bytes, i) => {
    const [r, g, b] = [bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]];
    if (r < 64 && g < 64 && b > 192) return 'blue';
    if (Math.abs(r - 192) < 24 && Math.abs(g - 192) < 24 && Math.abs(b - 192) < 24) return 'silver';
    if (r < 64 && g < 64 && b < 64) return 'black';
    return '';
  };
  const caption_top = 230 + 3;  // the captions' cells start 5 rows below the ground
  const near = (bytes, x, y, k) => {
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) {
        const [u, v] = [x + dx, y + dy];
        if (u >= 0 && u < 256 && v >= 0 && v < 256 && kind(bytes, 256 * v + u) === k) return true;
      }
    }
    return false;
  };
  let astray = 0, lines = 0;
  const where = [];
  for (let y = 0; y < caption_top; ++y) {
    for (let x = 0; x < 256; ++x) {
      for (const [one, other] of [[drawn, own], [own, drawn]]) {
        const k = kind(one, 256 * y + x);
        if (!k) continue;
        ++lines;
        // The ground and the guides lie under the plants: a plant line over
        // the very pixel hides them there.
        const hidden = k === 'silver' && kind(other, 256 * y + x) === 'blue';
        if (!near(other, x, y, k) && !hidden && ++astray <= 5) where.push(`${k} (${x}, ${y}) ${one === drawn ? 'drawn' : 'missing'}`);
      }
    }
  }
  if (lines < 1000 || astray !== 0) {
    await fail(`${name}: the SVG in Chromium strays from the renderer's lines in ${astray} of ${lines} pixels: ${where.join(', ')}`);
  }
}

// The file a download button ("png", "svg") hands over, saved as
// WORK/NAME; no download is started.
async function save_download(page, button, name) {
  const got = await page.evaluate(async (id) => {
    const saved = new Promise((resolve) => {
      let blob;
      const object_url = URL.createObjectURL;
      URL.createObjectURL = (b) => { blob = b; return object_url(b); };
      HTMLAnchorElement.prototype.click = function () { resolve(blob); };
    });
    document.getElementById(id).click();
    const bytes = new Uint8Array(await (await saved).arrayBuffer());
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary);
  }, button);
  writeFileSync(`${work}/${name}`, Buffer.from(got, 'base64'));
  return `${work}/${name}`;
}

// Opening a file: through "Otvoriť obrázok" (its file input given the file,
// as choosing it does) or dropped onto the picture (a DataTransfer holding
// it). Resolves once the page has shown a picture or a message; the file
// goes nowhere: the page asks the network for nothing meanwhile.
async function open_picture(page, how, path) {
  const asked = [];
  const ask = (request) => asked.push(request.url());
  page.on('request', ask);
  await page.evaluate(() => {
    window.orvenit_opened = new Promise((resolve) => {
      const seen = new MutationObserver(() => { seen.disconnect(); resolve(); });
      for (const id of ['recipe', 'message']) {
        seen.observe(document.getElementById(id), { childList: true, characterData: true, subtree: true });
      }
    });
  });
  if (how === 'input') {
    await (await page.$('#open-file')).uploadFile(path);
  } else {
    const bytes = readFileSync(path).toString('base64');
    const name = path.split('/').pop();
    const taken = await page.evaluate((b64, file_name) => {
      const binary = atob(b64);
      const data = Uint8Array.from(binary, (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], file_name));
      const target = document.getElementById('obraz');
      const over = new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true });
      target.dispatchEvent(over);
      target.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      return over.defaultPrevented;
    }, bytes, name);
    if (!taken) await fail(`a drag of ${name} was not taken`);
  }
  await page.evaluate(() => window.orvenit_opened);
  page.off('request', ask);
  if (asked.length) await fail(`opening ${path} asked the network for ${asked.join(', ')}`);
}

// What the screen shows in the picture's box, in device pixels, against the
// renderer; the box must be whole device pixels, 256 · k of them, and the
// page no wider than the screen.
async function check_screen(page, name) {
  const box = await page.evaluate(() => {
    const canvas = document.getElementById('obraz');
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, backing: canvas.width, ratio: devicePixelRatio,
             overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth };
  });
  const ratio = box.ratio;
  if (box.overflow > 0) await fail(`${name}: the page scrolls sideways by ${box.overflow} px`);
  if (box.backing % 256 !== 0) await fail(`${name}: the canvas is ${box.backing} pixels wide`);
  if (Math.abs(box.width * ratio - box.backing) > 0.5) {
    await fail(`${name}: ${box.backing} canvas pixels shown on ${box.width * ratio} device pixels`);
  }
  const shot = `${work}/${name}-screen.png`;
  await page.screenshot({ path: shot });
  const [x, y, side] = [box.left, box.top, box.width].map((v) => Math.round(v * ratio));
  const cropped = execFileSync('convert', [shot, '-crop', `${side}x${side}+${x}+${y}`, '+repage', 'png:-']);
  await same_as_renderer(page, name, cropped, []);
  return box;
}

// axe-core goes in through DevTools: the page's policy refuses a script
// tag that is not one of its files.
async function accessible(page, name) {
  await page.evaluate(axe_script);
  const violations = await page.evaluate(async () => (await window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
  })).violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
  if (violations.length) await fail(`${name}: axe-core finds ${violations.join('; ')}`);
}

// A bad link's message: above the picture, inside the first screen, told to
// screen readers as it comes, and every reordering or invisible character
// of the address escaped.
async function message_in_sight(page, name) {
  const m = await page.evaluate(() => {
    const message = document.getElementById('message');
    const box = message.getBoundingClientRect();
    return { text: message.textContent, role: message.getAttribute('role'), top: box.top, bottom: box.bottom,
             picture: document.getElementById('obraz').getBoundingClientRect().top, screen: innerHeight };
  });
  if (m.role !== 'alert') await fail(`${name}: the message's role is ${m.role}`);
  if (m.top < 0 || m.bottom > m.screen || m.bottom > m.picture) {
    await fail(`${name}: the message stands at ${m.top}..${m.bottom} px, the picture at ${m.picture} px, ` +
               `the screen is ${m.screen} px high`);
  }
  if (/[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028-\u202e\u2066-\u2069]/.test(m.text)) {
    await fail(`${name}: the message holds a control character: ${JSON.stringify(m.text)}`);
  }
  return m.text;
}

// The policy is in force: a script made inside the page does not run. (A
// page of its own, whose violation is the one expected.)
async function policy_in_force() {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.orvenit && window.orvenit.done, { timeout: 20000 });
  const outcome = await page.evaluate(() => new Promise((resolve) => {
    document.addEventListener('securitypolicyviolation', (e) => resolve(e.effectiveDirective));
    const script = document.createElement('script');
    script.textContent = 'window.injected = true';
    document.body.append(script);
    setTimeout(() => resolve(window.injected ? 'the script ran' : 'no violation reported'), 5000);
  }));
  if (outcome !== 'script-src-elem') await fail(`Content-Security-Policy: a script made in the page: ${outcome}`);
  await page.close();
}

// Undo and redo on a fresh page: Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y and the two
// buttons, each picture against the renderer's replay with the address
// showing its recipe; the buttons disabled when there is nothing to go to; a
// new step drops what lay ahead; a slider dragged with the mouse is one step.
async function undo_and_redo() {
  const page = await open(url, DESKTOP);
  const disabled = () => page.evaluate(() => ['undo', 'redo'].map((b) => document.getElementById(b).disabled));
  const buttons = async (name, expected) => {
    const got = await disabled();
    if (got.join() !== expected.join()) await fail(`${name}: Späť and Znova disabled ${got.join()}, not ${expected.join()}`);
  };
  const keys = async (...combinations) => {
    for (const combination of combinations) {
      const parts = combination.split('+');
      for (const held of parts.slice(0, -1)) await page.keyboard.down(held);
      await page.keyboard.press(parts.at(-1));
      for (const held of parts.slice(0, -1).reverse()) await page.keyboard.up(held);
    }
  };
  const start = ['--move', 'vyska=11'], one = [...start, '--again'], two = [...one, '--again'];
  await buttons('a fresh page', [true, true]);
  await page.focus('#vyska');
  await keys('ArrowRight', 'n', 'n');
  await same_canvas(page, 'right n n', two);
  await keys('Control+z');
  await same_canvas(page, 'undo', one);
  await buttons('undo', [false, false]);
  await keys('Control+z', 'Control+z');
  await same_canvas(page, 'three undos', []);
  await buttons('three undos', [true, false]);
  await keys('Control+z');
  await same_canvas(page, 'undo past the start', []);
  await keys('Control+Shift+Z');
  await same_canvas(page, 'redo by Ctrl+Shift+Z', start);
  await keys('Control+y', 'Control+y');
  await same_canvas(page, 'redo by Ctrl+Y', two);
  await buttons('at the end', [false, true]);
  await page.click('#undo');
  await same_canvas(page, 'Späť clicked', one);
  await page.click('#redo');
  await same_canvas(page, 'Znova clicked', two);
  // Späť pressed by the keyboard until it is disabled: the focus goes to Znova.
  await page.focus('#undo');
  await keys('Enter', 'Enter', 'Enter');
  await same_canvas(page, 'Späť by Enter', []);
  const focus = await page.evaluate(() => document.activeElement.id);
  if (focus !== 'redo') await fail(`Späť disabled under the focus left it on '${focus}', not on Znova`);
  await keys('Enter', 'Enter');
  await same_canvas(page, 'Znova by Enter', one);
  // A new step from another slider drops what lay ahead.
  await page.focus('#linearita');
  await keys('ArrowRight');
  const new_step = [...one, '--move', 'linearita=6'];
  await same_canvas(page, 'new step', new_step);
  await buttons('new step', [false, true]);
  await keys('Control+y');
  await same_canvas(page, 'redo after a new step', new_step);

  // The length slider dragged across with the mouse: many pictures, one step.
  const box = await page.$eval('#dlzka', (s) => {
    const r = s.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const y = box.top + box.height / 2;
  await page.$eval('#dlzka', (s) => {
    window.length_inputs = 0;
    s.addEventListener('input', () => { window.length_inputs += 1; });
  });
  await page.mouse.move(box.left + box.width * 0.3, y);
  await page.mouse.down();
  for (let k = 1; k <= 20; ++k) await page.mouse.move(box.left + box.width * (0.3 + k * 0.03), y);
  await page.mouse.up();
  const dragged = await text(page, 'recipe');
  const length = Number(/\.d(-?\d+)\./.exec(dragged)[1]);
  const inputs = await page.evaluate(() => window.length_inputs);
  if (length < 40 || inputs < 10) await fail(`the drag left the length at ${length} after ${inputs} inputs`);
  await same_canvas(page, 'dragged', ['--recipe', dragged]);
  await keys('Control+z');
  await same_canvas(page, 'drag undone', new_step);
  await keys('Control+y');
  await same_canvas(page, 'drag redone', ['--recipe', dragged]);

  // A key held on a slider: its repeats pass many values, one step.
  await page.focus('#vyska');
  for (let k = 0; k < 6; ++k) await page.keyboard.down('ArrowRight');  // the first a press, then repeats
  await page.keyboard.up('ArrowRight');
  const held = await text(page, 'recipe');
  if (!/^orv1\.v17\./.test(held)) await fail(`a held Right moved the height to ${held}`);
  await keys('Control+z');
  await same_canvas(page, 'held key undone', ['--recipe', dragged]);
  await page.close();
}

// The grid of variations: opened by its button and by G, each cell in whole
// device pixels and equal to the renderer's --variations sheet, a variation
// picked by its number key, by the arrows and Enter and by a click or a tap,
// each then the page's picture against the renderer's --again replay and one
// undo step; Escape, and the page's keys while it is open, change nothing.
async function variations_grid(screen) {
  const page = await open(url, screen);
  const phone = screen === PHONE;
  const agains = (n) => Array(n).fill('--again');
  const open_grid = async (how) => {
    if (how === 'key') {
      await page.focus('#vyska');
      await page.keyboard.press('g');
    } else if (phone) {
      await page.tap('#variations');
    } else {
      await page.click('#variations');
    }
    await page.waitForFunction(() => document.getElementById('variations-dialog').open);
  };
  const closed = () => page.waitForFunction(() => !document.getElementById('variations-dialog').open);
  // Every cell against the renderer's sheet of the nine after these steps.
  const cells_are = async (name, steps) => {
    const cells = await page.evaluate(() => Array.from(document.querySelectorAll('#variations-dialog .variation'),
      (b) => {
        const canvas = b.querySelector('canvas');
        const r = canvas.getBoundingClientRect();
        return { name: b.getAttribute('aria-label'), caption: b.textContent, backing: canvas.width, width: r.width,
                 left: r.left, top: r.top, right: r.right, bottom: r.bottom, png: canvas.toDataURL('image/png') };
      }));
    const screen_box = await page.evaluate(() => ({ ratio: devicePixelRatio, width: innerWidth, height: innerHeight,
      overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      buttons: Array.from(document.querySelectorAll('#variations-dialog .variations-head button'), (b) => {
        const r = b.getBoundingClientRect();
        return { text: b.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }) }));
    // "Ďalšie" and "Zavrieť" in view, wherever the cells have scrolled.
    for (const b of screen_box.buttons) {
      if (b.left < 0 || b.top < 0 || b.right > screen_box.width || b.bottom > screen_box.height) {
        await fail(`${name}: '${b.text}' stands at ${b.left}..${b.right} x ${b.top}..${b.bottom} off the screen`);
      }
    }
    if (screen_box.buttons.length !== 2) await fail(`${name}: the grid has ${screen_box.buttons.length} buttons`);
    if (cells.length !== 9) await fail(`${name}: ${cells.length} cells`);
    if (screen_box.overflow > 0) await fail(`${name}: the page scrolls sideways by ${screen_box.overflow} px`);
    const sheet = `${work}/variations-sheet.png`;
    execFileSync(render, [...steps, '--variations', '9', '--columns', '3', '-o', sheet]);
    const first = Number(/\d+$/.exec(cells[0].name)[0]);
    for (const [i, cell] of cells.entries()) {
      const k = first + i;
      if (cell.name !== `Variácia ${k}` || cell.caption !== String(k)) {
        await fail(`${name}: cell ${i + 1} is named '${cell.name}' with the caption '${cell.caption}'`);
      }
      const scale = cell.backing / 256;
      if (!Number.isInteger(scale) || scale < 1 || Math.abs(cell.width * screen_box.ratio - cell.backing) > 0.5) {
        await fail(`${name}: cell ${i + 1} shows ${cell.backing} canvas pixels on ${cell.width * screen_box.ratio}`);
      }
      if (cell.left < 0 || cell.right > screen_box.width) {
        await fail(`${name}: cell ${i + 1} stands at ${cell.left}..${cell.right} of ${screen_box.width} px`);
      }
      // Readable on a phone: two columns of at least 160 CSS pixels.
      if (cell.width < 160) await fail(`${name}: cell ${i + 1} is ${cell.width} CSS px wide`);
      const expected = `${work}/variation-expected.png`, shown = `${work}/variation.png`;
      execFileSync('convert', [sheet, '-crop', `256x256+${8 + 264 * (i % 3)}+${8 + 285 * Math.floor(i / 3)}`,
        '+repage', '-scale', `${100 * scale}%`, expected]);
      writeFileSync(shown, Buffer.from(cell.png.split(',')[1], 'base64'));
      const compared = spawnSync('compare', ['-metric', 'AE', shown, expected, 'null:']);
      const difference = String(compared.stderr).trim();
      if (difference !== '0') {
        await fail(`${name}: cell ${i + 1} differs from orvenit-render ${steps.join(' ')} --variations 9 ` +
                   `in ${difference} pixels`);
      }
    }
    return cells;
  };

  if (phone) {
    // A finger alone: the grid fits the screen's width; a tap picks.
    await open_grid('button');
    await cells_are('phone grid', []);
    await accessible(page, 'phone grid');
    await page.tap('#variations-dialog .variation:nth-child(2)');
    await closed();
    await same_canvas(page, 'phone variation tapped', agains(2));
    await page.close();
    return;
  }
  await page.focus('#vyska');
  await page.keyboard.press('n');
  const steps = ['--again'];
  await open_grid('button');
  const focused = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
  if (focused !== 'Variácia 1') await fail(`the grid opens with the focus on '${focused}'`);
  await cells_are('grid', steps);
  await accessible(page, 'grid');
  // The page's keys wait while the grid is open: N draws nothing behind it.
  await page.keyboard.press('n');
  await page.keyboard.press('Escape');
  await closed();
  await same_canvas(page, 'grid closed by Escape', steps);

  await open_grid('key');
  await page.keyboard.press('3');
  await closed();
  await same_canvas(page, 'variation 3 by its key', [...steps, ...agains(3)]);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await same_canvas(page, 'the pick undone', steps);

  await open_grid('key');
  await page.click('#variations-dialog .variations-more');
  await cells_are('the next nine', [...steps, ...agains(9)]);
  const columns = await page.evaluate(() =>
    getComputedStyle(document.querySelector('#variations-dialog .variations-grid')).gridTemplateColumns.split(' ').length);
  for (const key of ['ArrowDown', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft', 'Enter']) {
    await page.keyboard.press(key);
  }
  await closed();
  // A row down, three right or to the last column, one back: the 14th in three columns.
  const by_arrows = 9 + columns + Math.min(3, columns - 1) - 1 + 1;
  await same_canvas(page, `variation ${by_arrows} by the arrows in ${columns} columns`, [...steps, ...agains(by_arrows)]);
  // The sequence goes on from it, as after that many presses of N.
  await page.click('#again');
  await same_canvas(page, 'a variation after the pick', [...steps, ...agains(by_arrows + 1)]);

  await open_grid('button');
  await page.click('#variations-dialog .variation:nth-child(9)');
  await closed();
  await same_canvas(page, 'variation 9 clicked', [...steps, ...agains(by_arrows + 10)]);

  // "Zavrieť" closes the grid and changes nothing.
  await open_grid('button');
  await page.click('#variations-dialog .variations-close');
  await closed();
  await same_canvas(page, 'the grid closed by Zavrieť', [...steps, ...agains(by_arrows + 10)]);
  await page.close();
}

// "Ako rastie…": the picture after steps 0, 1, some in between and the last,
// reached by the keys, the scrubber and (on the phone) a tap, each equal to
// the renderer's --growth frame at the page's magnification, with the ring
// only on the canvas over it; the step's text as --explain gives it, in a
// polite live region that is quiet while playing; axe-core with the view
// open; and closing leaves the picture, its address, its history and its
// random sequence (the next "Nová variácia") as they were.
async function growth_view(screen) {
  const page = await open(url, screen);
  const phone = screen === PHONE;
  const press = async (key, modifier) => {
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    if (modifier) await page.keyboard.up(modifier);
  };
  if (phone) await page.tap('#again');
  else {
    await page.focus('#vyska');
    await page.keyboard.press('n');
  }
  const steps = ['--again'];
  const before = await page.evaluate(() => ({
    recipe: document.getElementById('recipe').textContent, address: location.href,
    undo: document.getElementById('undo').disabled, redo: document.getElementById('redo').disabled,
  }));
  const scale = await page.evaluate(() => window.orvenit.view.scale);
  // At 1:1, each frame read alone and magnified as the page's picture is.
  const gif = `${work}/growth.gif`;
  execFileSync(render, [...steps, '--growth', '-o', gif]);
  const explained = execFileSync(render, [...steps, '--explain']).toString().trimEnd().split('\n');
  const count = explained.length;

  if (phone) await page.tap('#growth');
  else await page.click('#growth');
  await page.waitForFunction(() => document.getElementById('growth-dialog').open);
  const shown = () => page.evaluate(() => {
    const dialog = document.getElementById('growth-dialog');
    const canvas = dialog.querySelector('.growth-canvas');
    const overlay = dialog.querySelector('.growth-overlay');
    const r = canvas.getBoundingClientRect();
    const ring = overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data;
    let ringed = 0;
    for (let i = 3; i < ring.length; i += 4) ringed += ring[i] !== 0;
    const text = dialog.querySelector('.growth-text');
    return { step: window.orvenit.core.growth.step(), scrubber: dialog.querySelector('.growth-scrubber').value,
             backing: canvas.width, width: r.width, right: r.right, ratio: devicePixelRatio, ringed,
             marked: window.orvenit.core.growth.marked(), overlay_backing: overlay.width, png: canvas.toDataURL('image/png'),
             lines: Array.from(text.querySelectorAll('.growth-line'), (l) => l.textContent),
             live: text.getAttribute('aria-live'), screen_width: document.documentElement.clientWidth };
  });
  const step_is = async (name, k) => {
    const s = await shown();
    if (s.step !== k || s.scrubber !== String(k)) await fail(`${name}: step ${s.step} (scrubber ${s.scrubber}), not ${k}`);
    if (s.backing !== 256 * scale || Math.abs(s.width * s.ratio - s.backing) > 0.5 || s.overlay_backing !== s.backing) {
      await fail(`${name}: ${s.backing} canvas pixels shown on ${s.width * s.ratio}, not ${256 * scale}`);
    }
    if (s.right > s.screen_width) await fail(`${name}: the picture ends at ${s.right} of ${s.screen_width} px`);
    const expected = `${work}/growth-expected.png`, got = `${work}/growth.png`;
    if (k === 0) execFileSync('convert', ['-size', `${256 * scale}x${256 * scale}`, 'xc:white', expected]);
    else execFileSync('convert', [`${gif}[${k - 1}]`, '+repage', '-scale', `${100 * scale}%`, expected]);
    writeFileSync(got, Buffer.from(s.png.split(',')[1], 'base64'));
    const difference = String(spawnSync('compare', ['-metric', 'AE', got, expected, 'null:']).stderr).trim();
    if (difference !== '0') {
      await fail(`${name}: step ${k} differs from orvenit-render ${steps.join(' ')} --growth in ${difference} pixels`);
    }
    const prefix = new RegExp(`^Krok ${k} zo? ${count}: `);
    const said = s.lines.join(' · ');
    const wanted = k === 0 ? 'Prázdne plátno: nič ešte nie je nakreslené' : explained[k - 1];
    if (!prefix.test(said) || said.replace(prefix, '') !== wanted || s.live !== 'polite') {
      await fail(`${name}: the text is '${said}' (aria-live ${s.live}), not '${wanted}'`);
    }
    // The ring round an end point in the picture (the clearing rectangle has
    // none), on its own canvas: the picture's canvas is the frame alone.
    const inside = (v) => v >= 0 && v < 256;
    const ringed = s.marked !== null && inside(s.marked.x) && inside(s.marked.y);
    if (ringed !== (s.ringed > 0)) await fail(`${name}: ${s.ringed} pixels of the ring at step ${k} (${JSON.stringify(s.marked)})`);
  };
  await step_is('growth opened', 0);
  if (phone) {
    // A finger: each tap on the picture one line on.
    await page.tap('#growth-dialog .growth-picture');
    await step_is('growth tapped once', 1);
    await page.tap('#growth-dialog .growth-picture');
    await step_is('growth tapped twice', 2);
  } else {
    const focused = await page.evaluate(() => document.activeElement.className);
    if (focused !== 'growth-picture') await fail(`the growth view opens with the focus on '${focused}'`);
    await press('ArrowRight');
    await step_is('growth Right', 1);
    await press('ArrowRight', 'Shift');
    const plant = (await shown()).step;
    await step_is('growth Shift+Right', plant);
    await press('ArrowRight', 'Control');
    const segment = (await shown()).step;
    if (!(segment > plant && segment <= plant + 3)) await fail(`Ctrl+Right went from ${plant} to ${segment}`);
    await step_is('growth Ctrl+Right', segment);
    await press('ArrowLeft');
    await step_is('growth Left', segment - 1);
    await press('End');
    await step_is('growth End', count);
    await press('Home');
    await step_is('growth Home', 0);
  }
  // The scrubber, to a step in the middle of the plants.
  const middle = Math.floor(count / 2);
  await page.evaluate((k) => {
    const scrubber = document.querySelector('#growth-dialog .growth-scrubber');
    scrubber.value = String(k);
    scrubber.dispatchEvent(new Event('input', { bubbles: true }));
  }, middle);
  await step_is('growth scrubbed', middle);
  await accessible(page, `${phone ? 'phone' : 'desktop'} growth view`);
  // Playing: quiet while it plays, then told where it stops, at the end.
  await page.select('#growth-speed', String(await page.evaluate(() => window.orvenit.core.growth.speeds.length - 1)));
  if (phone) await page.tap('#growth-dialog .growth-play');
  else await page.click('#growth-dialog .growth-play');
  const playing = await page.evaluate(() => ({ live: document.getElementById('growth-text').getAttribute('aria-live'),
    pressed: document.querySelector('#growth-dialog .growth-play').getAttribute('aria-pressed') }));
  if (playing.live !== 'off' || playing.pressed !== 'true') await fail(`while playing: ${JSON.stringify(playing)}`);
  await page.waitForFunction(() => !window.orvenit.growth.playing);
  await step_is('growth played to the end', count);

  if (phone) await page.tap('#growth-dialog .growth-close');
  else await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('growth-dialog').open);
  const after = await page.evaluate(() => ({
    recipe: document.getElementById('recipe').textContent, address: location.href,
    undo: document.getElementById('undo').disabled, redo: document.getElementById('redo').disabled,
  }));
  if (JSON.stringify(after) !== JSON.stringify(before)) {
    await fail(`closing the growth view changed ${JSON.stringify(before)} to ${JSON.stringify(after)}`);
  }
  await same_canvas(page, `${phone ? 'phone ' : ''}growth view closed`, steps);
  // The random sequence too: the next variation is the one it was before.
  if (phone) await page.tap('#again');
  else await page.click('#again');
  await same_canvas(page, `${phone ? 'phone ' : ''}a variation after the growth view`, [...steps, '--again']);
  await page.close();
}

// Every scenario; a failure anywhere, a timeout included, closes both
// browsers and the server on its way out.
async function scenarios() {
  // The desktop: the picture at least twice, the screen equal to the renderer.
  let page = await open(url, DESKTOP);
  const desktop = await check_screen(page, 'desktop');
  if (desktop.backing < 512) await fail(`desktop: the picture is only ${desktop.backing} pixels wide`);
  await accessible(page, 'desktop');
  await policy_in_force();

  // The page's own message for an address it cannot decode quotes as every
  // message of the programs does, through the core.
  const quoting = await page.evaluate(async () => {
    const { recipe_in_address } = await import(new URL('address.js', location.href).href);
    const quoted = window.orvenit.core.quoted;
    const texts = ['\u202egnp.exe', 'a\x1b[2J\n', '\u009b\u2028\u061c\u2066\u200b\ufeff', "it's", '\ud800'];
    return [...texts.map(quoted), recipe_in_address('#\u202e%', quoted).problem];
  });
  const quoting_expected = ["'\\u202egnp.exe'", "'a\\x1b[2J\\n'", "'\\u009b\\u2028\\u061c\\u2066\\u200b\\ufeff'",
    "'it\\'s'", "'\ufffd'", "text za znakom # nie je platne zakódovaný: '\\u202e%'."];
  if (JSON.stringify(quoting) !== JSON.stringify(quoting_expected)) {
    await fail(`the page quotes ${JSON.stringify(quoting)}, not ${JSON.stringify(quoting_expected)}`);
  }

  // Keys as in the window: one step each, Page Up/Down one step, Home and End;
  // "Nová variácia" clicked and by its key N.
  await page.focus('#vyska');
  for (const key of ['ArrowRight', 'ArrowRight', 'PageDown']) await page.keyboard.press(key);
  await page.focus('#linearita');
  for (const key of ['End', 'ArrowLeft', 'Home', 'Home']) await page.keyboard.press(key);
  await page.focus('#sub');
  for (const key of ['PageUp', 'ArrowDown']) await page.keyboard.press(key);
  await page.click('#again');
  await page.keyboard.press('n');
  await same_canvas(page, 'keys', ['--move', 'vyska=11', '--move', 'vyska=12', '--move', 'vyska=13', '--move',
    'linearita=20', '--move', 'linearita=19', '--move', 'linearita=-20', '--move', 'sub=-1', '--move', 'sub=0',
    '--again', '--again']);
  const caption = await text(page, 'vyska-caption');
  if (caption !== 'Výška: 13') await fail(`height caption is '${caption}'`);
  const valuetext = await page.$eval('#vyska', (s) => s.getAttribute('aria-valuetext'));
  if (valuetext !== 'Výška: 13') await fail(`the height slider's aria-valuetext is '${valuetext}'`);

  await undo_and_redo();
  await variations_grid(DESKTOP);
  await variations_grid(LAPTOP);
  await variations_grid(PHONE);
  await growth_view(DESKTOP);
  await growth_view(PHONE);

  // A link typed into the open tab, and Back to the picture before it.
  const before = await text(page, 'recipe');
  await page.evaluate((r) => { location.hash = r; }, RECIPE);
  await page.waitForFunction((r) => document.getElementById('recipe').textContent === r, {}, RECIPE);
  await same_canvas(page, 'hash', ['--recipe', RECIPE]);
  await page.goBack();
  await page.waitForFunction((r) => document.getElementById('recipe').textContent === r, {}, before);

  // "Kopírovať odkaz": the whole address, which opens this picture.
  await browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-sanitized-write']);
  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  if (copied !== page.url()) await fail(`"Kopírovať odkaz" copied '${copied}', not '${page.url()}'`);

  // A smaller window: the magnification follows.
  await page.setViewport({ width: 700, height: 500, deviceScaleFactor: 1 });
  await page.waitForFunction(() => document.getElementById('obraz').width === 256, { timeout: 5000 });

  // A recipe link at zoom 3 from the address: 768 CSS pixels.
  page = await open(`${url}?zoom=3#${OTHER_RECIPE}`, DESKTOP);
  const zoomed = await page.evaluate(() => getComputedStyle(document.getElementById('obraz')).width);
  if (zoomed !== '768px') await fail(`the picture is ${zoomed} wide at zoom 3`);
  await same_canvas(page, 'recipe', ['--recipe', OTHER_RECIPE]);
  await check_download(page, 'download', ['--recipe', OTHER_RECIPE]);
  await check_svg(page, 'svg', ['--recipe', OTHER_RECIPE]);

  // White space around the recipe, or a link inside the link (as pasted after
  // #): read as the window and the renderer read them, the same picture.
  for (const [name, hash] of [['spaces', `#%20${OTHER_RECIPE}%0A`], ['link', `#https://example.org/o/%23${OTHER_RECIPE}`]]) {
    const linked = await open(url + hash, DESKTOP);
    await same_canvas(linked, `recipe text ${name}`, ['--recipe', OTHER_RECIPE]);
    await linked.close();
  }
  // The page opens its own downloads, ImageMagick's re-saves of one (its
  // recipe compressed, zTXt, after the image data; its recipe after 450 KiB
  // of noisy image data, beyond the head), and the renderer's files:
  // through "Otvoriť obrázok" and dropped onto the picture, each shows its
  // picture (a sweep's first frame) with its recipe and address.
  const own_png = await save_download(page, 'png', 'own.png');
  const own_svg = await save_download(page, 'svg', 'own.svg');
  const zipped = `${work}/zipped.png`;
  execFileSync('convert', [own_png, '-compress', 'Zip', zipped]);
  const noisy = `${work}/noisy.png`;
  execFileSync('convert', [own_png, '-seed', '1', '-scale', '400%', '-attenuate', '0.5', '+noise', 'Uniform', noisy]);
  const film = `${work}/film.gif`;
  execFileSync(render, ['--recipe', RECIPE, '--sweep', 'dlzka=-50..100/50', '-o', film]);
  const film_first = ['--recipe', RECIPE, '--move', 'dlzka=-50'];
  for (const [how, path, args] of [['input', own_png, ['--recipe', OTHER_RECIPE]],
    ['drop', own_svg, ['--recipe', OTHER_RECIPE]], ['drop', zipped, ['--recipe', OTHER_RECIPE]],
    ['input', noisy, ['--recipe', OTHER_RECIPE]],
    ['input', film, film_first], ['drop', film, film_first]]) {
    page = await open(url, DESKTOP);
    await open_picture(page, how, path);
    if ((await text(page, 'message')) !== '') await fail(`${how} ${path}: ${await text(page, 'message')}`);
    await same_canvas(page, `opened by ${how} ${path.split('/').pop()}`, args);
    await page.close();
  }
  // A sheet of the grid of variations: the picture it was made from, and the
  // grid over it, the same nine to pick from; 4 picks the fourth.
  const sheet = `${work}/variations-sheet-opened.png`;
  execFileSync(render, ['--recipe', RECIPE, '--variations', '9', '-o', sheet]);
  page = await open(url, DESKTOP);
  await open_picture(page, 'input', sheet);
  await page.waitForFunction(() => document.getElementById('variations-dialog').open);
  if ((await text(page, 'recipe')) !== RECIPE) await fail(`a sheet of variations opened ${await text(page, 'recipe')}`);
  await page.keyboard.press('4');
  await page.waitForFunction(() => !document.getElementById('variations-dialog').open);
  await same_canvas(page, 'the fourth of an opened sheet', ['--recipe', RECIPE, '--again', '--again', '--again', '--again']);
  await page.close();

  // Files that give no picture: one message naming the file and why, the
  // picture as it was. The large file is refused from its head, never read on.
  page = await open(`${url}#${RECIPE}`, DESKTOP);
  const picture_before = await canvas_png(page);
  writeFileSync(`${work}/notes.txt`, 'orv1.v20.l-7.d40.s90.r12345.f0\n');
  writeFileSync(`${work}/cut.png`, readFileSync(own_png).subarray(0, 60));
  const big = Buffer.alloc(64 << 20);
  readFileSync(own_png).subarray(0, 33).copy(big);
  big.writeUInt32BE(0x7ffffff0, 33);
  big.write('zTXt', 37, 'latin1');
  writeFileSync(`${work}/big.png`, big);
  const refused = [['input', 'notes.txt', 'nie je obrázok z programu Orvenit'], ['drop', 'cut.png', 'sa nedá prečítať'],
    ['input', 'big.png', 'je príliš veľký']];
  for (const [how, name, reason] of refused) {
    await open_picture(page, how, `${work}/${name}`);
    const said = await message_in_sight(page, `opening ${name}`);
    if (!said.includes(`'${name}'`) || !said.includes(reason)) await fail(`opening ${name} by ${how}: '${said}'`);
    if ((await canvas_png(page)) !== picture_before) await fail(`opening ${name} changed the picture`);
    if ((await text(page, 'recipe')) !== RECIPE) await fail(`opening ${name} changed the recipe`);
  }
  await page.close();

  // A bad recipe: the parser's reason in Slovak, and the first picture.
  page = await open(url + '#orv1.v99.l5.d2.s0.r0.f1', DESKTOP);
  const message = await message_in_sight(page, 'bad link');
  if (!message.includes('Výška od 1 do 28')) await fail(`bad link message: '${message}'`);
  await same_canvas(page, 'bad', []);

  // The phone: the picture four times in device pixels, at least 75 % of the
  // width, the screen equal to the renderer; a tap on a button.
  page = await open(url, PHONE);
  const phone = await check_screen(page, 'phone');
  if (phone.ratio !== 3) await fail(`phone: device pixel ratio ${phone.ratio}`);
  if (phone.backing !== 1024) await fail(`phone: the picture is ${phone.backing} device pixels wide, not 1024`);
  if (phone.width < 0.75 * PHONE.width) await fail(`phone: the picture is ${phone.width} of ${PHONE.width} px wide`);
  // The heading breaks between words, never at the hyphen of "L-systémov";
  // the picture stands in the middle of the column it does not fill.
  const looks = await page.evaluate(() => {
    const heading = document.querySelector('h1');
    const text = document.createTreeWalker(heading, NodeFilter.SHOW_TEXT);
    const tops = new Set();
    for (let node = text.nextNode(); node; node = text.nextNode()) {
      const at = node.data.indexOf('L-');
      if (at < 0) continue;
      const word = document.createRange();
      word.setStart(node, at);
      word.setEnd(node, node.data.length);
      for (const r of word.getClientRects()) if (r.width > 0) tops.add(Math.round(r.top));
    }
    const frame = document.getElementById('picture-frame').getBoundingClientRect();
    const column = document.querySelector('main').getBoundingClientRect();
    return { lines: tops.size, left: frame.left - column.left, right: column.right - frame.right };
  });
  if (looks.lines !== 1) await fail(`phone: "L-systémov" in the heading spans ${looks.lines} lines`);
  if (Math.abs(looks.left - looks.right) > 1) await fail(`phone: the picture has ${looks.left} px left of it, ${looks.right} right`);
  const first_picture = await canvas_png(page);
  await page.tap('#again');
  await same_canvas(page, 'tap', ['--again']);
  await check_touch(page);

  // Hostile links: each ends in a message in Slovak over the first picture,
  // with a page whose sliders still work; no markup from the address is made.
  const hostile = {
    'a lone %': '#%',
    'a bad escape': '#%zz',
    'a cut UTF-8 escape': '#%E0%A4%A',
    'a 1.4 MB address': '#' + 'a'.repeat(1400000),
    'a NUL inside a recipe': `#${RECIPE}%00junk`,
    'a reordering character': '#%E2%80%AEfdp.exe',
    'markup': '#<img src=x onerror="window.attacked=1"><b>bold</b>',
  };
  for (const [what, hash] of Object.entries(hostile)) {
    page = await open(url + hash, PHONE);
    const said = await message_in_sight(page, what);
    if (!said.startsWith('Odkaz neobsahuje platný recept: ')) await fail(`${what}: message '${said.slice(0, 200)}'`);
    // A recipe is ASCII: the character is named by its code point.
    if (what === 'a reordering character' && !said.includes("'<U+202E>fdp.exe'")) {
      await fail(`${what}: message '${said}'`);
    }
    if ((await canvas_png(page)) !== first_picture) await fail(`${what}: not the first picture`);
    if (await page.evaluate(() => window.attacked || document.getElementById('message').children.length)) {
      await fail(`${what}: the address made markup`);
    }
    await page.focus('#vyska');
    await page.keyboard.press('ArrowRight');
    if ((await text(page, 'vyska-caption')) !== 'Výška: 11') await fail(`${what}: the page no longer answers keys`);
    if (what === 'markup') await accessible(page, 'phone with a message');
    await page.close();
  }

  // Every magnification on both screens, with a bad link's message (a page
  // without one is the same less the message): nothing axe-core finds, a
  // picture larger than its frame scrolls by keyboard too, and the message
  // stands above the picture on the first screen.
  for (const [screen_name, screen] of Object.entries(SCREENS)) {
    for (const zoom of ZOOMS) {
      const name = `${screen_name} at zoom ${zoom} with a bad link`;
      page = await open(`${url}?zoom=${zoom}#%E2%80%AEfdp.exe`, screen);
      await message_in_sight(page, name);
      await accessible(page, name);
      await page.close();
    }
  }

  // In the browser's language: one asking for Austrian German, then Czech,
  // gets Czech; the picker switches every text at once and is kept; the
  // picture, its recipe and the address never change with the language.
  page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(`languages: ${e.message}`));
  await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages',
                                                               { get: () => ['de-AT', 'cs-CZ', 'en'] }));
  await page.setViewport(DESKTOP);
  await page.goto(`${url}#${RECIPE}`);
  await page.waitForFunction(() => window.orvenit && window.orvenit.done, { timeout: 20000 });
  const texts = () => page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.getElementById('title').textContent,
    caption: document.getElementById('dlzka-caption').textContent,
    slider: document.getElementById('dlzka').getAttribute('aria-label'),
    again: document.getElementById('again').textContent,
    explanation: document.getElementById('explanation').textContent,
    grid: document.querySelector('.variations-grid').getAttribute('aria-label'),
    address: location.href,
    recipe: document.getElementById('recipe').textContent,
  }));
  const czech = await texts();
  const czech_picture = await canvas_png(page);
  if (czech.lang !== 'cs' || czech.title !== 'Tvorba rostlin pomocí L-systémů' ||
      !czech.caption.startsWith('Délka linearity: ') || czech.slider !== 'Délka linearity' ||
      czech.again !== 'Nová variace' || !czech.explanation.startsWith('Pět rostlin')) {
    await fail(`a Czech browser: ${JSON.stringify(czech).slice(0, 300)}`);
  }
  await page.select('#language', 'en');
  const english = await texts();
  if (english.lang !== 'en' || english.title !== 'Growing plants with L-systems' ||
      !english.caption.startsWith('Linearity length: ') || english.again !== 'New variation' ||
      english.grid !== 'Variations: keys 1 to 9 pick one, the arrow keys move') {
    await fail(`English chosen: ${JSON.stringify(english).slice(0, 300)}`);
  }
  if (english.address !== czech.address || english.recipe !== czech.recipe || english.recipe !== RECIPE) {
    await fail(`the language changed the link or the recipe: ${english.address} ${english.recipe}`);
  }
  if ((await canvas_png(page)) !== czech_picture) await fail('the language changed the picture');
  await same_canvas(page, 'English chosen', ['--recipe', RECIPE]);
  await accessible(page, 'the page in English');
  // A bad link's reason in English too, the core's as well as the page's.
  await page.evaluate(() => { location.hash = '#orv9.v1'; });
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  const said = await text(page, 'message');
  if (!said.startsWith('The link holds no valid recipe: recipe ') || !said.endsWith('The first picture is shown.')) {
    await fail(`a bad link in English: '${said}'`);
  }
  await page.reload();
  await page.waitForFunction(() => window.orvenit && window.orvenit.done, { timeout: 20000 });
  if ((await texts()).lang !== 'en') await fail('the chosen language is not kept');
  // Back to the browser's.
  await page.select('#language', '');
  if ((await texts()).lang !== 'cs') await fail("the browser's language is not shown again");
  // The core's reasons in Czech too, from the same catalogue.
  await page.evaluate(() => { location.hash = '#orv1.v29.l5.d2.s0.r0.f1'; });
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('v29'));
  const czech_said = await text(page, 'message');
  if (!czech_said.includes("recept 'orv1.v29.l5.d2.s0.r0.f1' má mít v poli 2 v a hodnotu Výška od 1 do 28, ne 'v29'.") ||
      /\b(recipe|field|must)\b/.test(czech_said)) {
    await fail(`a bad link in Czech: '${czech_said}'`);
  }
  await page.close();

  // Installable: a manifest Chromium accepts, with icons it can use.
  page = await open(url, DESKTOP);
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  if (manifest.errors.length) await fail(`manifest: ${JSON.stringify(manifest.errors)}`);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) await fail(`not installable: ${JSON.stringify(installabilityErrors)}`);

  // Offline: once the service worker holds the page, it opens and draws a
  // link with no server at all.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => window.orvenit && window.orvenit.done && navigator.serviceWorker.controller,
                             { timeout: 20000 });
  server.kill();
  await new Promise((resolve) => server.once('exit', resolve));
  page = await open(`${url}#${RECIPE}`, DESKTOP);
  await same_canvas(page, 'offline', ['--recipe', RECIPE]);

  if (errors.length) await fail(`script errors:\n${errors.join('\n')}`);
}

try {
  await scenarios();
} catch (error) {
  // The stack names the step: a toolkit's message alone ("Execution context
  // was destroyed") does not.
  await fail(error.stack || error.message);
}
await Promise.all([browser.close(), phone_browser.close()]);
