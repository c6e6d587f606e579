// "Ako rastie…": the page's picture as it stands after any drawing of its
// redraw, in a modal dialog, at the page's magnification, stepped through a
// line (Left, Right), a segment (with Ctrl) or a plant (with Shift) at a
// time, to the start or the end (Home, End), by the scrubber, or played
// (Space) at a chosen speed; on a phone a tap on the picture steps forward.
// The end point of the line drawn last is ringed on a canvas laid over the
// picture, never in it. The step's text stands below the picture and is
// told to screen readers when a control changes the step, not at every
// frame while playing. The core draws it all on a copy (growth_web.cpp):
// closing leaves the page's picture, history and random sequence exactly as
// they were.

import { t } from './language.js';
import { PictureCopy, SIZE } from './picture_copy.js';

// Moves of form::GrowthMove.
const MOVE = { back: 0, forward: 1, segment_back: 2, segment_forward: 3, plant_back: 4, plant_forward: 5,
               start: 6, end: 7 };
// The ring's radius, in picture pixels.
const RING = 6;

export class GrowthDialog {
  // scale(): the page's magnification, in device pixels per picture pixel.
  constructor(core, dialog, scale) {
    this.growth = core.growth;
    this.dialog = dialog;
    this.page_scale = scale;
    this.scale = 1;
    this.count = 0;
    this.timer = null;
    this.frame = dialog.querySelector('.growth-picture');
    this.canvas = dialog.querySelector('.growth-canvas');
    this.overlay = dialog.querySelector('.growth-overlay');
    this.text = dialog.querySelector('.growth-text');
    this.scrubber = dialog.querySelector('.growth-scrubber');
    this.speed = dialog.querySelector('.growth-speed');
    this.play_button = dialog.querySelector('.growth-play');
    this.copy = new PictureCopy();
    this.growth.speeds.forEach((speed, i) => {
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = `${speed}/s`;
      this.speed.append(option);
    });
    this.speed.value = String(this.growth.default_speed);
    this.speed.addEventListener('change', () => { if (this.playing) this.start_timer(); });
    this.play_button.addEventListener('click', () => this.toggle_play());
    dialog.querySelector('.growth-close').addEventListener('click', () => this.dialog.close());
    this.scrubber.addEventListener('input', () => this.by_control(() => this.growth.go_to(Number(this.scrubber.value))));
    // A click, or a finger's tap, on the picture: one line forward.
    this.frame.addEventListener('click', () => this.by_control(() => this.growth.go(MOVE.forward)));
    dialog.addEventListener('keydown', (e) => this.key(e));
    dialog.addEventListener('close', () => {
      this.stop(false);
      this.growth.close();
    });
    window.addEventListener('resize', () => { if (this.dialog.open) this.lay_out(); });
  }

  get is_open() { return this.dialog.open; }
  get playing() { return this.timer !== null; }

  // The view's own words (what a step drew) follow the core's language,
  // which the page sets before this.
  translate() {
    this.dialog.querySelector('.growth-title').textContent = t('growth_title');
    this.dialog.querySelector('.growth-close').textContent = t('growth_close');
    this.dialog.querySelector('.growth-speed-caption').textContent = t('growth_speed');
    this.dialog.querySelector('.growth-scrubber-caption').textContent = t('growth_step');
    this.frame.setAttribute('aria-label', t('picture_name'));
    this.show_play();
    if (this.dialog.open) this.show(true);
  }

  open() {
    this.count = this.growth.open();
    this.scrubber.max = String(this.count);
    this.dialog.showModal();
    this.lay_out();
    this.show(true);
    this.frame.focus();
  }

  // The canvases sized for the page's magnification, in whole device pixels.
  lay_out() {
    const ratio = window.devicePixelRatio || 1;
    this.scale = this.page_scale();
    const side = SIZE * this.scale;
    for (const canvas of [this.canvas, this.overlay]) {
      if (canvas.width !== side) canvas.width = canvas.height = side;
      canvas.style.width = canvas.style.height = side / ratio + 'px';
    }
    this.frame.style.width = this.frame.style.height = side / ratio + 'px';
    // The text and the controls no wider than the picture.
    for (const below of [this.text, this.dialog.querySelector('.growth-controls')]) {
      below.style.width = side / ratio + 'px';
    }
    this.draw();
  }

  // A step chosen by a key, a button, the scrubber or a tap: playing stops,
  // and the step's text is told.
  by_control(move) {
    this.stop(false);
    move();
    this.show(true);
  }

  // The canvas after the step, the ring on its end point and the text; told
  // to screen readers only when told is true (not while playing).
  show(told) {
    const step = this.growth.step();
    this.scrubber.value = String(step);
    const counted = `${t('growth_step')} ${step}`;
    this.scrubber.setAttribute('aria-valuetext', counted);
    this.text.setAttribute('aria-live', told ? 'polite' : 'off');
    const numbers = this.growth.numbers();
    this.text.replaceChildren(...[this.growth.what(), numbers].filter((line) => line !== '').map((line) => {
      const p = document.createElement('span');
      p.className = 'growth-line';
      p.textContent = line;
      return p;
    }));
    this.draw();
  }

  draw() {
    this.copy.set(this.growth.pixels());
    this.copy.draw_into(this.canvas, this.scale);
    const side = SIZE * this.scale;
    const ring = this.overlay.getContext('2d');
    ring.clearRect(0, 0, side, side);
    const marked = this.growth.marked();
    if (!marked) return;
    const ratio = window.devicePixelRatio || 1;
    ring.beginPath();
    ring.arc((marked.x + 0.5) * this.scale, (marked.y + 0.5) * this.scale, RING * this.scale, 0, 2 * Math.PI);
    ring.lineWidth = 2 * ratio;
    ring.strokeStyle = '#e0301e';
    ring.stroke();
  }

  toggle_play() {
    if (this.playing) {
      this.stop();
      return;
    }
    // Played from the start again once at the end.
    if (this.growth.step() >= this.count) this.growth.go(MOVE.start);
    this.start_timer();
    this.show_play();
    this.show(false);
  }

  start_timer() {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = setInterval(() => {
      if (this.growth.step() >= this.count) {
        this.stop();
        return;
      }
      this.growth.go(MOVE.forward);
      if (this.growth.step() >= this.count) this.stop();
      else this.show(false);
    }, this.growth.interval_ms(Number(this.speed.value)));
  }

  // Playing stops; the step it stopped at is told, unless another follows.
  stop(tell = true) {
    if (this.timer === null) return;
    clearInterval(this.timer);
    this.timer = null;
    this.show_play();
    if (tell && this.dialog.open) this.show(true);
  }

  show_play() {
    this.play_button.textContent = t(this.playing ? 'growth_pause' : 'growth_play');
    this.play_button.setAttribute('aria-pressed', this.playing ? 'true' : 'false');
  }

  // Every key stays in the dialog: the page's own keys (N, G, Ctrl+Z) wait
  // until it is closed. Escape closes it, as the dialog does by itself.
  key(e) {
    e.stopPropagation();
    if (e.metaKey || e.altKey || e.isComposing) return;
    // Space on a button or a list is theirs.
    if (e.key === ' ' && !e.ctrlKey && !e.shiftKey) {
      if (e.target.closest('button, select')) return;
      e.preventDefault();
      this.toggle_play();
      return;
    }
    const moves = {
      ArrowLeft: e.ctrlKey ? MOVE.segment_back : e.shiftKey ? MOVE.plant_back : MOVE.back,
      ArrowRight: e.ctrlKey ? MOVE.segment_forward : e.shiftKey ? MOVE.plant_forward : MOVE.forward,
      Home: MOVE.start,
      End: MOVE.end,
    };
    if (!(e.key in moves) || e.target.closest('select')) return;
    e.preventDefault();
    this.by_control(() => this.growth.go(moves[e.key]));
  }
}
