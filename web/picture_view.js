// The picture on the screen: the core's 256 x 256 bitmap, each of its pixels
// a square of whole device pixels, never resampled by a fraction.
//
// "fit": the largest whole k for which 256·k device pixels fit the room the
// layout gives the picture; the canvas holds 256·k device pixels and is
// 256·k / devicePixelRatio CSS pixels wide, so the screen shows it one to
// one. A fixed zoom m: 256·m CSS pixels, the canvas the nearest whole number
// of device pixels per picture pixel.

import { PictureCopy, SIZE } from './picture_copy.js';

export class PictureView {
  constructor(canvas) {
    this.canvas = canvas;
    this.frame = canvas.parentElement;
    this.copy = new PictureCopy();
    this.zoom = 'fit';
    this.scale = 1;
    this.follow_screen();
  }

  // The core's 0xFFRRGGBB pixels.
  show(pixels) {
    this.copy.set(pixels);
    this.draw();
  }

  set_zoom(zoom) {
    this.zoom = zoom;
    this.lay_out();
  }

  // Sizes the canvas for the zoom, the screen and the layout, then draws.
  lay_out() {
    const ratio = window.devicePixelRatio || 1;
    let scale, css;
    if (this.zoom === 'fit') {
      scale = this.fitting_scale(ratio);
      css = (SIZE * scale) / ratio;
    } else {
      const zoom = Number(this.zoom);
      scale = Math.max(1, Math.round(zoom * ratio));
      css = SIZE * zoom;
    }
    this.scale = scale;
    this.canvas.style.width = this.canvas.style.height = css + 'px';
    // A picture larger than its frame scrolls in it, and the keyboard must
    // reach it to scroll.
    const scrolls = this.frame.scrollWidth > this.frame.clientWidth || this.frame.scrollHeight > this.frame.clientHeight;
    if (scrolls) this.frame.tabIndex = 0;
    else this.frame.removeAttribute('tabindex');
    this.draw();
  }

  draw() {
    this.copy.draw_into(this.canvas, this.scale);
  }

  // The largest whole k, at least 1, for which the picture fits the page's
  // width and the window's height below the picture's top.
  fitting_scale(ratio) {
    const main = this.frame.parentElement;
    const layout = getComputedStyle(document.documentElement).getPropertyValue('--layout').trim();
    const frame_style = getComputedStyle(this.frame);
    const borders = (side) => parseFloat(frame_style[`border${side}Width`]);
    let width = main.clientWidth - borders('Left') - borders('Right');
    if (layout === 'beside') {
      const controls = document.getElementById('controls');
      width -= controls.offsetWidth + parseFloat(getComputedStyle(main).columnGap);
    }
    const top = this.frame.getBoundingClientRect().top + window.scrollY + borders('Top');
    const margin = parseFloat(getComputedStyle(document.body).marginBottom);
    const height = document.documentElement.clientHeight - top - borders('Bottom') - margin;
    // The small tolerance keeps k when 256·k / ratio is a rounded fraction.
    const k = Math.floor((Math.min(width, height) * ratio) / SIZE + 1e-6);
    return Math.max(1, k);
  }

  // Again when the window is resized or rotated, the browser zoomed, or the
  // window moved to a screen of another density (no resize then).
  follow_screen() {
    window.addEventListener('resize', () => this.lay_out());
    const watch_density = () => {
      const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      query.addEventListener('change', () => { this.lay_out(); watch_density(); }, { once: true });
    };
    watch_density();
  }
}
