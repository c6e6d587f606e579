// "Variácie…": the next nine variations of the picture, in a modal dialog
// that works with a mouse, a finger or the keyboard. Variation k
// is the picture k presses of "Nová variácia" would give, drawn by the core
// on a copy (variations_web.cpp), so that closing the dialog leaves the
// page's picture and random sequence exactly as they were. The same rules as
// the windows' grid (Unit1/form/variations.h): cells in reading order, the
// number keys 1–9 pick them, the arrows move and stop at the edges, Home and
// End go to the first and last; the columns, rows and whole magnification, in
// device pixels, that fit the screen, by the windows' own rule
// (Unit1/form/grid_layout.h, through the core), a cell never below 160 CSS
// pixels so that a phone's captions stay readable (its cells scroll).

import { t } from './language.js';
import { PictureCopy, SIZE } from './picture_copy.js';

const CELLS = 9;
// The narrowest a cell's picture may be, in CSS pixels.
const LEAST_CSS = 160;
const MOVES = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Home: 4, End: 5 };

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
    this.columns = 3;
    // Each picture at 1:1, copied magnified into its cell's canvas.
    this.copy = new PictureCopy();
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
    this.copy.set(pixels);
    this.copy.draw_into(canvas, this.scale);
  }

  // The columns, rows and magnification of the windows' rule, in device
  // pixels: what the dialog holds besides the pictures is measured at the
  // current shape.
  lay_out() {
    const ratio = window.devicePixelRatio || 1;
    const shown = (SIZE * this.scale) / ratio;
    const device = (css) => Math.ceil(css * ratio - 1e-6);
    const button = this.cells[0].button;
    // Its whole content, also where it scrolls; and its border.
    const border = this.dialog.offsetWidth - this.dialog.clientWidth;
    const gap = parseFloat(getComputedStyle(this.grid).columnGap) || 0;
    const frame = {
      cell_width: device(button.offsetWidth - shown),
      cell_height: device(button.offsetHeight - shown),
      gap: device(gap),
      width: device(this.dialog.scrollWidth + border - this.grid.scrollWidth),
      height: device(this.dialog.scrollHeight + border - this.grid.scrollHeight),
    };
    const room_width = Math.floor(document.documentElement.clientWidth * ratio + 1e-6);
    const room_height = Math.floor(document.documentElement.clientHeight * ratio + 1e-6);
    const shape = this.core.grid_shape(room_width, room_height, frame,
                                       this.core.grid_least_magnification(LEAST_CSS, ratio));
    const changes = shape.magnification !== this.scale;
    this.scale = shape.magnification;
    this.columns = shape.columns;
    this.grid.style.gridTemplateColumns = `repeat(${shape.columns}, max-content)`;
    for (const cell of this.cells) cell.canvas.style.width = cell.canvas.style.height = (SIZE * this.scale) / ratio + 'px';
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
    if (!(e.key in MOVES)) return;
    e.preventDefault();
    const to = this.core.grid_moved_cell(focused < 0 ? 0 : focused, MOVES[e.key], this.columns);
    this.cells[to].button.focus();
    this.cells[to].button.scrollIntoView({ block: 'nearest' });
  }
}
