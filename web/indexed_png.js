// The picture as a PNG file laid out as orvenit-render writes it at × 1:
// indexed, two bits a pixel, the picture's colours (the core's, ascending)
// as the palette. The browser's own encoder would write 32-bit RGBA, several
// times larger. The compressed data is zlib's
// format, what CompressionStream('deflate') makes.

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// Length, type, data, CRC of type and data.
function chunk(type, data) {
  const bytes = new Uint8Array(12 + data.length);
  const view = new DataView(bytes.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; ++i) bytes[4 + i] = type.charCodeAt(i);
  bytes.set(data, 8);
  view.setUint32(8 + data.length, crc32(bytes.subarray(4, 8 + data.length)));
  return bytes;
}

// The rows as PNG filters them: a filter byte of 0 (none), then four pixels
// a byte, the first in the high bits. Throws for a colour outside the palette.
function packed_rows(pixels, width, height, palette) {
  const row_bytes = 1 + Math.ceil(width / 4);
  const rows = new Uint8Array(row_bytes * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const c = pixels[y * width + x] & 0xffffff;
      const index = palette.indexOf(c);
      if (index < 0) throw new Error(`a pixel of colour #${c.toString(16).padStart(6, '0')} outside the picture's colours`);
      rows[y * row_bytes + 1 + (x >> 2)] |= index << (6 - 2 * (x & 3));
    }
  }
  return rows;
}

// A tEXt chunk: the keyword, a zero byte, the text, both Latin-1 (the core's
// are ASCII).
function text_chunk(keyword, text) {
  const latin1 = (s) => Array.from(s, (c) => c.charCodeAt(0) & 0xff);
  return chunk('tEXt', new Uint8Array([...latin1(keyword), 0, ...latin1(text)]));
}

// pixels: width · height words 0xFFRRGGBB, row by row; read before this
// returns, so they may change afterwards. palette: at most four colours
// 0xRRGGBB. texts: [{ keyword, text }], written after the palette, before
// the image data, as the renderer writes them. Resolves to an image/png Blob.
export async function indexed_png(pixels, width, height, palette, texts = []) {
  if (palette.length > 4) throw new Error(`${palette.length} colours do not fit two bits a pixel`);
  const rows = packed_rows(pixels, width, height, palette);
  const compressed = new Uint8Array(
    await new Response(new Blob([rows]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer());
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([2, 3, 0, 0, 0], 8);  // depth 2, indexed, deflate, adaptive filtering, no interlace
  const entries = new Uint8Array(palette.length * 3);
  palette.forEach((c, i) => entries.set([c >>> 16, (c >>> 8) & 0xff, c & 0xff], 3 * i));
  const signature = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return new Blob([signature, chunk('IHDR', header), chunk('PLTE', entries),
                   ...texts.map((t) => text_chunk(t.keyword, t.text)), chunk('IDAT', compressed),
                   chunk('IEND', new Uint8Array(0))], { type: 'image/png' });
}
