// The page: four sliders that behave as the window's, the picture drawn by the
// same C++ core, and the recipe of the current picture in the address.
'use strict';

Module.onRuntimeInitialized = () => {
  // Names, ranges and caption prefixes come from the core's parameter table.
  const PARAMETRE = Array.from({ length: Module.ccall('orvenit_pocet_parametrov', 'number', []) }, (_, p) => ({
    meno: Module.ccall('orvenit_meno', 'string', ['number'], [p]),
    predpona: Module.ccall('orvenit_predpona', 'string', ['number'], [p]),
    min: Module.ccall('orvenit_min', 'number', ['number'], [p]),
    max: Module.ccall('orvenit_max', 'number', ['number'], [p]),
  }));
  const jadro = {
    start: Module.cwrap('orvenit_start', null, []),
    hodnota: Module.cwrap('orvenit_hodnota', 'number', ['number']),
    nastav: Module.cwrap('orvenit_nastav', 'number', ['number', 'number']),
    znova: Module.cwrap('orvenit_znova', null, []),
    pixely: Module.cwrap('orvenit_pixely', 'number', []),
    recept: Module.cwrap('orvenit_recept', 'string', []),
    nacitaj: Module.cwrap('orvenit_nacitaj', 'string', ['string']),
    svg: Module.cwrap('orvenit_svg', 'string', []),
  };
  const platno = document.getElementById('obraz');
  const kontext = platno.getContext('2d');
  const obrazok = kontext.createImageData(256, 256);
  const posuvniky = PARAMETRE.map((p) => document.getElementById(p.meno));
  const zvacsenie = document.getElementById('zvacsenie');
  const sprava = document.getElementById('sprava');

  // The bitmap's 0xFFRRGGBB pixels to the canvas's RGBA bytes.
  function ukaz() {
    const pixely = new Uint32Array(Module.HEAPU32.buffer, jadro.pixely(), 256 * 256);
    const ciel = obrazok.data;
    for (let i = 0; i < pixely.length; ++i) {
      const c = pixely[i];
      ciel[4 * i] = (c >>> 16) & 255;
      ciel[4 * i + 1] = (c >>> 8) & 255;
      ciel[4 * i + 2] = c & 255;
      ciel[4 * i + 3] = 255;
    }
    kontext.putImageData(obrazok, 0, 0);
    PARAMETRE.forEach((p, k) => {
      const v = jadro.hodnota(k);
      posuvniky[k].value = String(v);
      document.getElementById(p.meno + '-popis').textContent = p.predpona + v;
    });
    const recept = jadro.recept();
    document.getElementById('recept').textContent = recept;
    platno.setAttribute('aria-description', 'Recept: ' + recept);
    zapis_adresu(recept);
  }

  function zapis_adresu(recept) {
    const m = Number(zvacsenie.value);
    const hladanie = m === 1 ? '' : '?zvacsenie=' + m;
    history.replaceState(null, '', location.pathname + hladanie + '#' + recept);
  }

  function nastav_zvacsenie(m) {
    zvacsenie.value = String(m);
    platno.style.width = platno.style.height = 256 * m + 'px';
  }

  // One step per request, as the window's sliders: never the browser's page step.
  function posun(k, nova) {
    const p = PARAMETRE[k];
    const v = Math.min(p.max, Math.max(p.min, nova));
    if (jadro.nastav(k, v)) ukaz();
  }

  posuvniky.forEach((s, k) => {
    s.min = String(PARAMETRE[k].min);
    s.max = String(PARAMETRE[k].max);
    s.step = '1';
    s.addEventListener('keydown', (e) => {
      const v = jadro.hodnota(k);
      const kroky = {
        ArrowLeft: v - 1, ArrowUp: v - 1, PageUp: v - 1,
        ArrowRight: v + 1, ArrowDown: v + 1, PageDown: v + 1,
        Home: PARAMETRE[k].min, End: PARAMETRE[k].max,
      };
      if (!(e.key in kroky)) return;
      e.preventDefault();
      posun(k, kroky[e.key]);
    });
    // Dragging redraws at every value the slider passes through.
    s.addEventListener('input', () => posun(k, Number(s.value)));
  });

  document.getElementById('nova').addEventListener('click', () => { jadro.znova(); ukaz(); });
  document.getElementById('kopiruj').addEventListener('click', () => {
    navigator.clipboard.writeText(jadro.recept()).catch(() => {
      sprava.textContent = 'Recept sa nepodarilo skopírovať; je v adrese stránky.';
    });
  });
  const stiahni = (meno, blob) => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = meno;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  };
  document.getElementById('png').addEventListener('click', () => {
    platno.toBlob((blob) => stiahni('orvenit-' + jadro.recept() + '.png', blob), 'image/png');
  });
  document.getElementById('svg').addEventListener('click', () => {
    stiahni('orvenit-' + jadro.recept() + '.svg', new Blob([jadro.svg()], { type: 'image/svg+xml' }));
  });
  zvacsenie.addEventListener('change', () => {
    nastav_zvacsenie(Number(zvacsenie.value));
    zapis_adresu(jadro.recept());
  });

  const z_adresy = Number(new URLSearchParams(location.search).get('zvacsenie'));
  nastav_zvacsenie([1, 2, 3, 4].includes(z_adresy) ? z_adresy : 1);
  const recept = decodeURIComponent(location.hash.slice(1));
  jadro.start();
  if (recept) {
    const chyba = jadro.nacitaj(recept);
    if (chyba) sprava.textContent = 'Odkaz neobsahuje platný recept (' + chyba + '); zobrazený je prvý obrázok.';
  }
  ukaz();
  window.orvenit = { jadro, hotovo: true };
};
