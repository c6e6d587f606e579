// The page: four sliders that behave as the window's, the picture drawn by the
// same C++ core, and the recipe of the current picture in the address.
import { start_core } from './core.js';
import { recipe_in_address, write_address, zoom_in_address } from './address.js';
import { PictureView } from './picture_view.js';
import { History } from './history.js';
import { one_file, open_file } from './open_file.js';
import { VariationsDialog } from './variations.js';
import { GrowthDialog } from './growth.js';
import { browser_language, language, put_marked_text, set_language, store_choice, stored_choice, t } from './language.js';

const core = await start_core();
const PARAMETERS = core.parameters;
const view = new PictureView(document.getElementById('obraz'));
const sliders = PARAMETERS.map((p) => document.getElementById(p.name));
const captions = PARAMETERS.map((p) => document.getElementById(p.name + '-caption'));
const zoom = document.getElementById('zoom');
const message = document.getElementById('message');
const status = document.getElementById('status');
const undo_button = document.getElementById('undo');
const redo_button = document.getElementById('redo');
const history = new History();
const language_picker = document.getElementById('language');

// A caption's prefix and a slider's name, in the language shown.
const prefix = (p) => t('caption_' + p.name);
const parameter_name = (p) => prefix(p).replace(/:\s*$/, '');

// Every text around the picture in the language shown; the picture, the
// address and the history stay as they are.
function translate_page() {
  document.documentElement.lang = language();
  core.language(language());
  document.title = 'Orvenit';
  document.getElementById('description').content = t('page_description');
  // The last word kept whole, where a narrow screen breaks the title.
  const title = t('title');
  const last = title.lastIndexOf(' ');
  const word = document.createElement('span');
  word.className = 'word';
  word.textContent = title.slice(last + 1);
  document.getElementById('title').replaceChildren(title.slice(0, last + 1), word);
  PARAMETERS.forEach((p, k) => sliders[k].setAttribute('aria-label', parameter_name(p)));
  const texts = [
    ['zoom-caption', 'magnification_menu'], ['zoom-fit', 'page_fit_to_window'], ['language-caption', 'language_menu'],
    ['language-browser', 'language_system'], ['again', 'new_variation'], ['undo', 'undo'], ['redo', 'redo'],
    ['variations', 'variations'], ['growth', 'growth'], ['copy-link', 'page_copy_link'], ['copy-recipe', 'page_copy_recipe'],
    ['png', 'page_download_png'], ['svg', 'page_download_svg'], ['open', 'open_title'],
  ];
  for (const [id, text] of texts) document.getElementById(id).textContent = t(text);
  const titles = [
    ['again', t('new_variation') + ' (N)'], ['undo', t('undo') + ' (Ctrl+Z)'],
    ['redo', t('redo') + ' (Ctrl+Shift+Z, Ctrl+Y)'], ['variations', t('variations_title') + ' (G)'],
    ['open', t('page_open_hint')],
  ];
  for (const [id, text] of titles) document.getElementById(id).title = text;
  put_marked_text(document.getElementById('explanation'), 'page_explanation');
  variations.translate();
  growth.translate();
}

// The message stands above the picture: the picture fits the room left when
// it comes or goes.
function set_message(text) {
  const changes = (message.textContent === '') !== (text === '');
  message.textContent = text;
  if (changes) view.lay_out();
}
function say(text) {
  set_message('');
  status.textContent = text;
}
function warn(text) {
  status.textContent = '';
  set_message(text);
}

// After every redraw: the picture, the sliders with their captions, the
// recipe, and the address that shows this picture again.
function show_texts() {
  PARAMETERS.forEach((p, k) => {
    const caption = prefix(p) + core.value(k);
    sliders[k].value = String(core.value(k));
    sliders[k].setAttribute('aria-valuetext', caption);
    captions[k].textContent = caption;
  });
  view.canvas.setAttribute('aria-label', t('picture_name') + '. ' + t('picture_description', { recipe: core.recipe() }));
}
function show() {
  view.show(core.pixels());
  show_texts();
  const recipe = core.recipe();
  document.getElementById('recipe').textContent = recipe;
  write_address(recipe, zoom.value);
  // Every picture shown is recorded: the one undo or redo brings back is
  // the current one already, and no step.
  history.record(recipe);
  const focused = document.activeElement;
  undo_button.disabled = !history.can_undo;
  redo_button.disabled = !history.can_redo;
  // A button disabled under the keyboard's focus would drop it to the page:
  // it goes to the other one, which has just become possible.
  if (focused === undo_button && undo_button.disabled) redo_button.focus();
  if (focused === redo_button && redo_button.disabled) undo_button.focus();
}

// A change the user made: what an earlier link said no longer applies.
function changed() {
  say('');
  show();
}

// One step per request, as the window's sliders: never the browser's page step.
function move_slider(k, requested) {
  const p = PARAMETERS[k];
  if (core.set(k, Math.min(p.max, Math.max(p.min, requested)))) changed();
}

// A finger on a slider: the browser puts the thumb where the finger lands
// before it knows whether the finger will drag the slider or scroll the page
// (touch-action: pan-y leaves vertical swipes to it). So a touch's values wait
// until it is a drag (a sideways move) or a tap (a touch that ends where it
// began); one the browser takes for a scroll (pointercancel), or that ends
// elsewhere, leaves the slider as it was and draws nothing.
const TOUCH_SLOP = 8;  // CSS pixels a finger wanders in a tap
const touches = new WeakMap();  // slider -> { id, x, y, dragging }
const held_by_touch = (slider) => {
  const t = touches.get(slider);
  return t !== undefined && !t.dragging;
};
function follow_touches(slider, apply, restore) {
  slider.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'touch') touches.set(slider, { id: e.pointerId, x: e.clientX, y: e.clientY, dragging: false });
  });
  slider.addEventListener('pointermove', (e) => {
    const t = touches.get(slider);
    if (!t || t.id !== e.pointerId || t.dragging) return;
    const dx = Math.abs(e.clientX - t.x), dy = Math.abs(e.clientY - t.y);
    if (dx > TOUCH_SLOP && dx > dy) {
      t.dragging = true;
      apply();
    }
  });
  slider.addEventListener('pointerup', (e) => {
    const t = touches.get(slider);
    if (!t || t.id !== e.pointerId) return;
    touches.delete(slider);
    const tap = Math.abs(e.clientX - t.x) <= TOUCH_SLOP && Math.abs(e.clientY - t.y) <= TOUCH_SLOP;
    if (t.dragging || tap) apply();
    else restore();
  });
  slider.addEventListener('pointercancel', (e) => {
    const t = touches.get(slider);
    if (!t || t.id !== e.pointerId) return;
    touches.delete(slider);
    restore();
  });
}

// The sliders' form is never sent anywhere (the page allows no form action).
document.getElementById('sliders').addEventListener('submit', (e) => e.preventDefault());

sliders.forEach((s, k) => {
  const p = PARAMETERS[k];
  s.min = String(p.min);
  s.max = String(p.max);
  s.step = '1';
  s.addEventListener('keydown', (e) => {
    const v = core.value(k);
    const steps = {
      ArrowLeft: v - 1, ArrowUp: v - 1, PageUp: v - 1,
      ArrowRight: v + 1, ArrowDown: v + 1, PageDown: v + 1,
      Home: p.min, End: p.max,
    };
    if (!(e.key in steps)) return;
    e.preventDefault();
    move_slider(k, steps[e.key]);
  });
  // Dragging redraws at every value the slider passes through.
  s.addEventListener('input', () => {
    if (!held_by_touch(s)) move_slider(k, Number(s.value));
  });
  follow_touches(s, () => move_slider(k, Number(s.value)), () => { s.value = String(core.value(k)); });
});

function new_variation() {
  core.again();
  changed();
}
document.getElementById('again').addEventListener('click', new_variation);
// N anywhere but in a list or a text field, where letters mean something.
document.addEventListener('keydown', (e) => {
  if (e.key !== 'n' && e.key !== 'N') return;
  if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return;
  if (e.target.closest('select, textarea, [contenteditable], input:not([type="range"])')) return;
  e.preventDefault();
  new_variation();
});

// "Variácie…": the variation picked is shown as a link to it is, one step.
const variations = new VariationsDialog(core, document.getElementById('variations-dialog'), (recipe) => {
  core.load(recipe);
  changed();
});
document.getElementById('variations').addEventListener('click', () => variations.open());
// G (or Ctrl+G, as in the windows) anywhere but in a list or a text field.
document.addEventListener('keydown', (e) => {
  if (e.key !== 'g' && e.key !== 'G') return;
  if (e.metaKey || e.altKey || e.shiftKey || e.isComposing || variations.is_open) return;
  if (e.target.closest('select, textarea, [contenteditable], input:not([type="range"])')) return;
  e.preventDefault();
  variations.open();
});

// "Ako rastie…": the current picture's construction, at the page's
// magnification; closing it changes nothing.
const growth = new GrowthDialog(core, document.getElementById('growth-dialog'), () => view.scale);
document.getElementById('growth').addEventListener('click', () => growth.open());

// Undo and redo show the recipe as a link to it does.
function go_to(recipe) {
  if (recipe === null) return;
  core.load(recipe);
  changed();
}
const undo = () => go_to(history.undo());
const redo = () => go_to(history.redo());
undo_button.addEventListener('click', undo);
redo_button.addEventListener('click', redo);
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y (Cmd on a Mac) wherever the focus is, but
// in a text field, whose own undo they are.
document.addEventListener('keydown', (e) => {
  if (!(e.ctrlKey || e.metaKey) || e.altKey || e.isComposing) return;
  if (e.target.closest('textarea, [contenteditable], input:not([type="range"])')) return;
  const key = e.key.toLowerCase();
  const wanted = key === 'z' ? (e.shiftKey ? redo : undo) : key === 'y' && !e.shiftKey ? redo : null;
  if (!wanted) return;
  e.preventDefault();
  wanted();
});
// A press on a slider, by mouse, pen or finger, is one step however many
// values it passes; it ends wherever the pointer is let go.
sliders.forEach((s) => s.addEventListener('pointerdown', () => history.press()));
for (const end of ['pointerup', 'pointercancel']) window.addEventListener(end, () => history.release(), true);
// A key that moves a slider, held down, is one step too, from its first press
// to its release; its repeats are left out.
const slider_keys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End']);
let key_held = false;
const key_released = () => {
  if (key_held) history.release();
  key_held = false;
};
sliders.forEach((s) => {
  s.addEventListener('keydown', (e) => {
    if (slider_keys.has(e.key) && !e.repeat && !(e.ctrlKey || e.metaKey || e.altKey)) {
      history.press();
      key_held = true;
    }
  }, true);
  s.addEventListener('keyup', (e) => { if (slider_keys.has(e.key)) key_released(); }, true);
  // A slider left while its key is held ends the press there.
  s.addEventListener('blur', key_released);
});

function copy(text, done, failed) {
  if (!navigator.clipboard) return warn(failed);
  navigator.clipboard.writeText(text).then(() => say(done), () => warn(failed));
}
document.getElementById('copy-link').addEventListener('click', () => {
  copy(location.href, t('page_link_copied'), t('page_link_not_copied'));
});
document.getElementById('copy-recipe').addEventListener('click', () => {
  copy(core.recipe(), t('page_recipe_copied'), t('page_recipe_not_copied'));
});

const download = (name, blob) => {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
};
// The renderer's PNG layout (indexed_png.js), loaded at the first download.
document.getElementById('png').addEventListener('click', async () => {
  const name = 'orvenit-' + core.recipe() + '.png';
  const pixels = core.pixels().slice();
  const palette = core.colors();
  const texts = core.png_texts();
  const { indexed_png } = await import('./indexed_png.js');
  download(name, await indexed_png(pixels, 256, 256, palette, texts));
});
document.getElementById('svg').addEventListener('click', () => {
  download('orvenit-' + core.recipe() + '.svg', new Blob([core.svg()], { type: 'image/svg+xml' }));
});

// "Otvoriť obrázok" and a file dropped onto the page: the picture a PNG, SVG
// or GIF Orvenit wrote carries, or a message naming the file and why, with
// the picture as it was.
async function open_files(files) {
  const { file, problem } = one_file(files);
  const error = problem || (await open_file(core, file));
  if (error) {
    warn(error);
    return;
  }
  changed();
  // A sheet of variations: its picture, and its grid to pick from again.
  if (core.opened_variations()) variations.open();
}
const file_input = document.getElementById('open-file');
document.getElementById('open').addEventListener('click', () => file_input.click());
file_input.addEventListener('change', () => {
  const files = [...file_input.files];
  // The same file chosen again is a change too.
  file_input.value = '';
  if (files.length) open_files(files);
});
const carries_files = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
document.addEventListener('dragover', (e) => {
  if (!carries_files(e)) return;
  // Taken here: the browser would otherwise show the file in place of the page.
  e.preventDefault();
  e.dataTransfer.dropEffect = 'copy';
});
document.addEventListener('drop', (e) => {
  if (!carries_files(e)) return;
  e.preventDefault();
  open_files([...e.dataTransfer.files]);
});

zoom.addEventListener('change', () => {
  view.set_zoom(zoom.value);
  write_address(core.recipe(), zoom.value);
});

// The picture the address links to; a link that is not a recipe shows why,
// and the first picture.
function follow_address() {
  const found = recipe_in_address(location.hash, core.quoted);
  const error = found.problem ? found.problem : core.load(found.recipe || first_recipe);
  if (error) {
    warn(t('page_bad_link', { reason: error }));
    core.load(first_recipe);
  } else {
    say('');
  }
  show();
}

// The language kept, or the browser's; a choice shows at once.
language_picker.value = stored_choice();
set_language(language_picker.value || browser_language());
translate_page();
language_picker.addEventListener('change', () => {
  store_choice(language_picker.value);
  set_language(language_picker.value || browser_language());
  translate_page();
  show_texts();
});
window.addEventListener('languagechange', () => {
  if (language_picker.value) return;
  set_language(browser_language());
  translate_page();
  show_texts();
});

zoom.value = zoom_in_address(location.search);
view.set_zoom(zoom.value);
core.start();
const first_recipe = core.recipe();
if (location.hash.length > 1) {
  follow_address();
} else {
  show();
}
// Back, Forward, or another recipe typed or followed into this tab; the
// addresses the page writes itself make no such event.
window.addEventListener('hashchange', () => {
  if (recipe_in_address(location.hash, core.quoted).recipe !== core.recipe()) follow_address();
});
window.addEventListener('popstate', () => {
  const wanted = zoom_in_address(location.search);
  if (wanted !== zoom.value) {
    zoom.value = wanted;
    view.set_zoom(wanted);
  }
});

// For the tests and the benchmark: when the first picture was on the screen.
window.orvenit = { core, view, variations, growth, first_picture: performance.now(), done: true };

// Offline use, once the picture is up; where service workers are not
// allowed (a file: page, a site without HTTPS) the page works as before.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
}
