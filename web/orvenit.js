// The page: four sliders that behave as the window's, the picture drawn by the
// same C++ core, and the recipe of the current picture in the address.
'use strict';

Module.onRuntimeInitialized = () => {
  // Names, ranges and caption prefixes come from the core's parameter table.
  const PARAMETERS = Array.from({ length: Module.ccall('orvenit_parameter_count', 'number', []) }, (_, p) => ({
    name: Module.ccall('orvenit_name', 'string', ['number'], [p]),
    prefix: Module.ccall('orvenit_prefix', 'string', ['number'], [p]),
    min: Module.ccall('orvenit_min', 'number', ['number'], [p]),
    max: Module.ccall('orvenit_max', 'number', ['number'], [p]),
  }));
  const core = {
    start: Module.cwrap('orvenit_start', null, []),
    value: Module.cwrap('orvenit_value', 'number', ['number']),
    set: Module.cwrap('orvenit_set', 'number', ['number', 'number']),
    again: Module.cwrap('orvenit_again', null, []),
    pixels: Module.cwrap('orvenit_pixels', 'number', []),
    recipe: Module.cwrap('orvenit_recipe', 'string', []),
    load: Module.cwrap('orvenit_load', 'string', ['string']),
    svg: Module.cwrap('orvenit_svg', 'string', []),
  };
  const canvas = document.getElementById('obraz');
  const context = canvas.getContext('2d');
  const image_data = context.createImageData(256, 256);
  const sliders = PARAMETERS.map((p) => document.getElementById(p.name));
  const magnification = document.getElementById('zvacsenie');
  const message = document.getElementById('sprava');

  // The bitmap's 0xFFRRGGBB pixels to the canvas's RGBA bytes.
  function show() {
    const pixels = new Uint32Array(Module.HEAPU32.buffer, core.pixels(), 256 * 256);
    const target = image_data.data;
    for (let i = 0; i < pixels.length; ++i) {
      const c = pixels[i];
      target[4 * i] = (c >>> 16) & 255;
      target[4 * i + 1] = (c >>> 8) & 255;
      target[4 * i + 2] = c & 255;
      target[4 * i + 3] = 255;
    }
    context.putImageData(image_data, 0, 0);
    PARAMETERS.forEach((p, k) => {
      const v = core.value(k);
      sliders[k].value = String(v);
      document.getElementById(p.name + '-popis').textContent = p.prefix + v;
    });
    const recipe = core.recipe();
    document.getElementById('recept').textContent = recipe;
    canvas.setAttribute('aria-description', 'Recept: ' + recipe);
    write_address(recipe);
  }

  function write_address(recipe) {
    const m = Number(magnification.value);
    const query = m === 1 ? '' : '?zvacsenie=' + m;
    history.replaceState(null, '', location.pathname + query + '#' + recipe);
  }

  function set_zoom(m) {
    magnification.value = String(m);
    canvas.style.width = canvas.style.height = 256 * m + 'px';
  }

  // One step per request, as the window's sliders: never the browser's page step.
  function move_slider(k, requested) {
    const p = PARAMETERS[k];
    const v = Math.min(p.max, Math.max(p.min, requested));
    if (core.set(k, v)) show();
  }

  sliders.forEach((s, k) => {
    s.min = String(PARAMETERS[k].min);
    s.max = String(PARAMETERS[k].max);
    s.step = '1';
    s.addEventListener('keydown', (e) => {
      const v = core.value(k);
      const steps = {
        ArrowLeft: v - 1, ArrowUp: v - 1, PageUp: v - 1,
        ArrowRight: v + 1, ArrowDown: v + 1, PageDown: v + 1,
        Home: PARAMETERS[k].min, End: PARAMETERS[k].max,
      };
      if (!(e.key in steps)) return;
      e.preventDefault();
      move_slider(k, steps[e.key]);
    });
    // Dragging redraws at every value the slider passes through.
    s.addEventListener('input', () => move_slider(k, Number(s.value)));
  });

  document.getElementById('nova').addEventListener('click', () => { core.again(); show(); });
  document.getElementById('kopiruj').addEventListener('click', () => {
    navigator.clipboard.writeText(core.recipe()).catch(() => {
      message.textContent = 'Recept sa nepodarilo skopírovať; je v adrese stránky.';
    });
  });
  const download = (name, blob) => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  };
  document.getElementById('png').addEventListener('click', () => {
    canvas.toBlob((blob) => download('orvenit-' + core.recipe() + '.png', blob), 'image/png');
  });
  document.getElementById('svg').addEventListener('click', () => {
    download('orvenit-' + core.recipe() + '.svg', new Blob([core.svg()], { type: 'image/svg+xml' }));
  });
  magnification.addEventListener('change', () => {
    set_zoom(Number(magnification.value));
    write_address(core.recipe());
  });

  const from_address = Number(new URLSearchParams(location.search).get('zvacsenie'));
  set_zoom([1, 2, 3, 4].includes(from_address) ? from_address : 1);
  const recipe = decodeURIComponent(location.hash.slice(1));
  core.start();
  if (recipe) {
    const error = core.load(recipe);
    if (error) message.textContent = 'Odkaz neobsahuje platný recept: ' + error + ' Zobrazený je prvý obrázok.';
  }
  show();
  window.orvenit = { core, done: true };
};
