// A 256 x 256 bitmap of the core's, held at 1:1 and copied magnified: each of
// its pixels a square of whole device pixels, never smoothed. The page's
// picture, the grid's cells and the growth view all show it so.

export const SIZE = 256;

export class PictureCopy {
  constructor() {
    this.original = document.createElement('canvas');
    this.original.width = this.original.height = SIZE;
    this.context = this.original.getContext('2d');
    this.image = this.context.createImageData(SIZE, SIZE);
    // The RGBA bytes as one word a pixel (little-endian, as WebAssembly).
    this.words = new Uint32Array(this.image.data.buffer);
  }

  // The bitmap's 0xFFRRGGBB pixels to the canvas's RGBA bytes (0xFFBBGGRR
  // as little-endian words): red and blue change places.
  set(pixels) {
    const target = this.words;
    for (let i = 0; i < pixels.length; ++i) {
      const c = pixels[i];
      target[i] = 0xff000000 | ((c & 0xff) << 16) | (c & 0xff00) | ((c >>> 16) & 0xff);
    }
    this.context.putImageData(this.image, 0, 0);
  }

  // Into canvas at scale device pixels a pixel, the canvas sized to it.
  draw_into(canvas, scale) {
    const side = SIZE * scale;
    if (canvas.width !== side) canvas.width = canvas.height = side;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(this.original, 0, 0, side, side);
  }
}
