// The picture core (WebAssembly, orvenit_core.js) as the page uses it: the
// parameter table, one slider move, redraws, recipes and the bitmap.

/* global createOrvenitCore */
export async function start_core() {
  const core = await createOrvenitCore();
  const text = (address) => core.UTF8ToString(address);
  const parameters = Array.from({ length: core._orvenit_parameter_count() }, (_, p) => ({
    name: text(core._orvenit_name(p)),
    prefix: text(core._orvenit_prefix(p)),
    min: core._orvenit_min(p),
    max: core._orvenit_max(p),
  }));
  // The text as UTF-8 into the core's input, with its length, so that a NUL
  // inside it is seen.
  const put = (input) => {
    const bytes = typeof input === 'string' ? new TextEncoder().encode(input) : input;
    core.HEAPU8.set(bytes, core._orvenit_input(bytes.length));
  };
  return {
    parameters,
    // The first picture, as the window draws it at start.
    start: () => core._orvenit_start(),
    value: (p) => core._orvenit_value(p),
    // True when the picture was redrawn: a move to the current value is none.
    set: (p, value) => core._orvenit_set(p, value) !== 0,
    again: () => core._orvenit_again(),
    // 256 x 256 pixels 0xFFRRGGBB, row by row; valid until the next call.
    pixels: () => new Uint32Array(core.HEAPU32.buffer, core._orvenit_pixels(), 256 * 256),
    // The picture's colours 0xRRGGBB, ascending: the renderer's PNG palette.
    colors() {
      const count = core._orvenit_colors();
      return Array.from(new Uint32Array(core.HEAPU32.buffer, core._orvenit_color_data(), count), (c) => c & 0xffffff);
    },
    recipe: () => text(core._orvenit_recipe()),
    svg: () => text(core._orvenit_svg()),
    // The PNG's text chunks: [{ keyword, text }], the recipe among them.
    png_texts: () => Array.from({ length: core._orvenit_png_text_count() }, (_, i) => ({
      keyword: text(core._orvenit_png_keyword(i)),
      text: text(core._orvenit_png_text(i)),
    })),
    // The grid of variations (variations_web.cpp): opened on the current
    // picture, then each next variation drawn on the grid's own copy.
    variations_open: () => core._orvenit_variations_open(),
    variation_next: () => core._orvenit_variation_next(),
    variation_pixels: () => new Uint32Array(core.HEAPU32.buffer, core._orvenit_variation_pixels(), 256 * 256),
    variation_recipe: () => text(core._orvenit_variation_recipe()),
    // "Ako rastie…" (growth_web.cpp): the page's picture after any step of
    // its redraw, on the view's own copy. open() gives the step count; each
    // move gives the step then shown.
    growth: {
      open: () => core._orvenit_growth_open(),
      close: () => core._orvenit_growth_close(),
      // A form::GrowthMove: 0 back, 1 forward, 2 and 3 a segment, 4 and 5 a
      // plant, 6 the start, 7 the end.
      go: (move) => core._orvenit_growth_go(move),
      go_to: (step) => core._orvenit_growth_go_to(step),
      step: () => core._orvenit_growth_step(),
      pixels: () => new Uint32Array(core.HEAPU32.buffer, core._orvenit_growth_pixels(), 256 * 256),
      // The end point ringed, in picture pixels, or null.
      marked: () => (core._orvenit_growth_marked()
        ? { x: core._orvenit_growth_marked_x(), y: core._orvenit_growth_marked_y() } : null),
      what: () => text(core._orvenit_growth_what()),
      numbers: () => text(core._orvenit_growth_numbers()),
      speeds: Array.from({ length: core._orvenit_growth_speed_count() }, (_, i) => core._orvenit_growth_speed(i)),
      default_speed: core._orvenit_growth_default_speed(),
      interval_ms: (i) => core._orvenit_growth_interval_ms(i),
    },
    // The language of the reasons below and of the growth view's words, by
    // its code ("sk", "en", "cs").
    language(code) {
      const bytes = new TextEncoder().encode(code);
      const at = core._orvenit_input(bytes.length);
      core.HEAPU8.set(bytes, at);
      core._orvenit_language(at, bytes.length);
    },
    // Where the grid's cells stand (Unit1/form/grid_layout.h), all in device
    // pixels: { columns, rows, magnification, scrolls }.
    grid_shape(room_width, room_height, frame, least) {
      const s = core._orvenit_grid_shape(room_width, room_height, frame.cell_width, frame.cell_height, frame.gap,
                                         frame.width, frame.height, least);
      return { columns: s & 15, rows: (s >> 4) & 15, magnification: (s >> 8) & 0xffff, scrolls: (s >> 24) !== 0 };
    },
    grid_least_magnification: (css_pixels, density) => core._orvenit_grid_least_magnification(css_pixels, density),
    grid_moved_cell: (cell, move, columns) => core._orvenit_grid_moved_cell(cell, move, columns),
    // Draws the recipe and returns "", or returns why it is not one.
    load(recipe) {
      put(recipe);
      return text(core._orvenit_load());
    },
    // The most bytes of a file's head read to find its recipe, and the
    // largest file given whole (its chunks after the image data walked).
    head_limit: core._orvenit_head_limit(),
    whole_file_limit: core._orvenit_whole_file_limit(),
    // Draws the picture a file's bytes (a Uint8Array: the whole file, or at
    // most head_limit bytes of its head when not whole) carry and returns "",
    // or returns why they give none, naming the file.
    open_file(name, head, whole) {
      put(name);
      core._orvenit_name_file();
      put(head);
      return text(core._orvenit_open_file(whole ? 1 : 0));
    },
    // Whether the file opened last was a sheet of the grid of variations.
    opened_variations() {
      return core._orvenit_opened_variations() !== 0;
    },
    // The text in quotes as every message echoes one: controls, reordering
    // and invisible characters escaped by the programs' one table. (A lone
    // surrogate arrives as U+FFFD.)
    quoted(input) {
      put(input);
      return text(core._orvenit_quoted());
    },
  };
}
