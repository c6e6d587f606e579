// "Variácie…": the next nine variations of the picture, three by three, in a
// modal dialog that works with a mouse, a finger or the keyboard. Variation k
// is the picture k presses of "Nová variácia" would give, drawn by the core
// on a copy (variations_web.cpp), so that closing the dialog leaves the
// page's picture and random sequence exactly as they were. The same rules as
// the windows' grid (Unit1/form/variations.h): cells in reading order, the
// number keys 1–9 pick them, the arrows move and stop at the edges, Home and
// End go to the first and last; each picture at a whole magnification, in
// device pixels, that fits the screen.

import { t } from './language.js';

const SIZE = 256;
const SIDE = 3;
const CELLS = SIDE * SIDE;

export class VariationsDialog {
  // choose(recipe): what the page does with the variation picked.
  constructor(core, dialog, choose) {
    this.core = core;
    this.dialog = dialog;
    this.choose = choose;
    this.grid = dialog.querySelector('.variations-grid');
    this.first = 1;
    this.recipes = [];
    this.scale = 1;
    // Each picture at 1:1, copied magnified into its cell's canvas.
    this.original = document.createElement('canvas');
    this.original.width = this.original.height = SIZE;
    this.original_context = this.original.getContext('2d');
    this.image = this.original_context.createImageData(SIZE, SIZE);
    this.image_words = new Uint32Array(this.image.data.buffer);
    this.cells = Array.from({ length: CELLS }, (_, i) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'variation';
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = SIZE;
      const caption = document.createElement('span');
      caption.setAttribute('aria-hidden', 'true');
      button.append(canvas, caption);
      button.addEventListener('click', () => this.pick(i));
      this.grid.append(button);
      return { button, canvas, caption };
    });
    dialog.querySelector('.variations-more').addEventListener('click', () => this.more());
    dialog.querySelector('.variations-close').addEventListener('click', () => this.dialog.close());
    dialog.addEventListener('keydown', (e) => this.key(e));
    window.addEventListener('resize', () => { if (this.dialog.open) this.lay_out(); });
  }

  get is_open() { return this.dialog.open; }

  // Its texts in the language shown, the cells' names too.
  translate() {
    this.dialog.querySelector('#variations-title').textContent = t('variations_title');
    this.dialog.querySelector('.variations-more').textContent = t('more_variations');
    this.dialog.querySelector('.variations-close').textContent = t('page_close');
    this.grid.setAttribute('aria-label', t('page_grid_label'));
    this.name_cells();
  }

  name_cells() {
    this.cells.forEach((cell, i) => {
      const k = this.first + i;
      cell.button.setAttribute('aria-label', t('variation_name', { number: k }));
      cell.button.title = t('page_variation_title', { number: k, key: i + 1 });
    });
  }

  open() {
    this.core.variations_open();
    this.first = 1;
    this.draw_nine();
    this.dialog.showModal();
    this.lay_out();
    this.cells[0].button.focus();
  }

  // "Ďalšie": the nine after these.
  more() {
    this.first += CELLS;
    this.draw_nine();
  }

  pick(i) {
    const recipe = this.recipes[i];
    this.dialog.close();
    this.choose(recipe);
  }

  draw_nine() {
    this.recipes = this.cells.map((cell, i) => {
      this.core.variation_next();
      cell.caption.textContent = String(this.first + i);
      this.put(cell.canvas, this.core.variation_pixels());
      return this.core.variation_recipe();
    });
    this.name_cells();
  }

  // The core's 0xFFRRGGBB words into the cell's canvas, each pixel a
  // square of scale device pixels, as the page's own picture is shown.
  put(canvas, pixels) {
    const target = this.image_words;
    for (let i = 0; i < pixels.length; ++i) {
      const c = pixels[i];
      target[i] = 0xff000000 | ((c & 0xff) << 16) | (c & 0xff00) | ((c >>> 16) & 0xff);
    }
    this.original_context.putImageData(this.image, 0, 0);
    const side = SIZE * this.scale;
    if (canvas.width !== side) canvas.width = canvas.height = side;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(this.original, 0, 0, side, side);
  }

  // The largest whole magnification, at least 1, at which the dialog fits
  // the window: what it holds besides the pictures is measured at the
  // current one.
  lay_out() {
    const ratio = window.devicePixelRatio || 1;
    const shown = (SIZE * this.scale) / ratio;
    // Its whole content, also where it scrolls; and its border.
    const border = this.dialog.offsetWidth - this.dialog.clientWidth;
    const extra_width = this.dialog.scrollWidth + border - SIDE * shown;
    const extra_height = this.dialog.scrollHeight + border - SIDE * shown;
    const room = Math.min(document.documentElement.clientWidth - extra_width,
                          document.documentElement.clientHeight - extra_height);
    // The small tolerance keeps k when 256·k / ratio is a rounded fraction.
    const scale = Math.max(1, Math.floor((room * ratio) / (SIDE * SIZE) + 1e-6));
    const changes = scale !== this.scale;
    this.scale = scale;
    for (const cell of this.cells) cell.canvas.style.width = cell.canvas.style.height = (SIZE * scale) / ratio + 'px';
    if (changes) {
      // Drawn again at the new size, from the same variations.
      this.core.variations_open();
      for (let k = 1; k < this.first; ++k) this.core.variation_next();
      this.draw_nine();
    }
  }

  // Every key stays in the dialog: the page's own keys (N, Ctrl+Z) wait
  // until it is closed. Escape closes it, as the dialog does by itself.
  key(e) {
    e.stopPropagation();
    if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return;
    if (e.key >= '1' && e.key <= '9' && e.key.length === 1) {
      e.preventDefault();
      this.pick(Number(e.key) - 1);
      return;
    }
    const focused = this.cells.findIndex((cell) => cell.button === document.activeElement);
    const at = focused < 0 ? 0 : focused;
    const column = at % SIDE, row = Math.floor(at / SIDE);
    const moves = {
      ArrowLeft: row * SIDE + Math.max(column - 1, 0),
      ArrowRight: row * SIDE + Math.min(column + 1, SIDE - 1),
      ArrowUp: Math.max(row - 1, 0) * SIDE + column,
      ArrowDown: Math.min(row + 1, SIDE - 1) * SIDE + column,
      Home: 0,
      End: CELLS - 1,
    };
    if (!(e.key in moves)) return;
    e.preventDefault();
    this.cells[moves[e.key]].button.focus();
  }
}
