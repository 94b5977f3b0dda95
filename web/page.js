'use strict';
// The page reads its fields, hands them to the core and places what comes back. Every figure,
// line, picture and message is the core's: nothing is worked out or worded here.
(function () {
  const page = JSON.parse(document.getElementById('page-texts').textContent);
  const T = page.texts;
  const $ = (id) => document.getElementById(id);

  // The inputs the core reads, by element id; own pallets travel as one hidden record.
  const TEXT_FIELDS = ['bundle-length', 'bundle-width', 'bundle-height', 'bundle-count',
    'pallet-length', 'pallet-width', 'max-height', 'overhang-length', 'overhang-width',
    'box-length', 'box-width', 'box-height', 'box-count', 'boxes-per-bundle', 'flute-profile',
    'box-weight', 'bundle-weight', 'pallet-weight', 'max-gross'];
  const CHECK_FIELDS = ['height-includes-pallet', 'add-text'];
  const STORE_KEY = 'stowly.inputs';
  const BUNDLE_SIZES = ['bundle-length', 'bundle-width', 'bundle-height'];
  const BOX_SIZES = ['box-length', 'box-width', 'box-height'];

  let ownPallets = ''; // "name\x1Dlength\x1Dwidth\x1Dtare" records joined by \x1C
  let iniText = '';     // the last stowly.ini read or written, its foreign lines kept
  let last = null;      // the last calculation's answer
  let advice = null;    // the advice for it, once the worker has answered
  let lastRecords = '';
  let searchId = 0;

  const modulePromise = StowlyModule();

  function text(M, pointer) { return pointer ? M.UTF8ToString(pointer) : null; }
  function call(M, name, ...args) {
    return text(M, M.ccall(name, 'number', args.map(() => 'string'), args));
  }
  function records(fields) {
    return Object.entries(fields).map(([k, v]) => k + '\x1f' + v + '\x1e').join('');
  }

  // stowly-cli in the page: the exit status, its output and its kept pictures.
  function runReport(M, args) {
    const status = M.ccall('stowly_run', 'number', ['string'], [args.map((a) => a + '\x1f').join('')]);
    return { status, out: text(M, M._stowly_out()), err: text(M, M._stowly_err()) };
  }
  function messageOf(err) { return err.replace(/^stowly-cli: /, '').replace(/\n$/, ''); }

  window.Stowly = {
    ready: modulePromise.then(() => true),
    async report(args) {
      const M = await modulePromise;
      const withJson = args.includes('--json') ? args.slice() : args.concat(['--json']);
      const run = runReport(M, withJson);
      if (run.status !== 0)
        return { error: messageOf(run.err), exitCode: run.status };
      try {
        return JSON.parse(run.out);
      } catch (e) {
        return { error: run.out.trim(), exitCode: run.status };
      }
    },
    async pictureSvg(args) {
      const M = await modulePromise;
      let path = null;
      args.forEach((a, i) => {
        if (a === '--svg') path = args[i + 1];
        else if (a.startsWith('--svg=')) path = a.slice(6);
      });
      const withSvg = path === null ? args.concat(['--svg', '/picture.svg']) : args.slice();
      const run = runReport(M, withSvg);
      const svg = run.status === 0 ? text(M, M.ccall('stowly_file', 'number', ['string'],
        [path === null ? '/picture.svg' : path])) : null;
      if (svg === null)
        throw new Error(messageOf(run.err) || 'no picture');
      return svg;
    },
  };

  // ---- the fields

  function currentFields() {
    const fields = {};
    for (const id of TEXT_FIELDS) fields[id] = $(id).value;
    for (const id of CHECK_FIELDS) fields[id] = $(id).checked ? '1' : '0';
    fields.colour = $('colour').value;
    fields['own-pallets'] = ownPallets;
    return fields;
  }

  function showFields(fields) {
    for (const id of TEXT_FIELDS) if (id in fields) $(id).value = fields[id];
    for (const id of CHECK_FIELDS) if (id in fields) $(id).checked = fields[id] === '1';
    if ('colour' in fields) $('colour').value = fields.colour;
    if ('own-pallets' in fields) { ownPallets = fields['own-pallets']; showOwnPallets(); }
  }

  function showMessage(message) {
    const box = $('message');
    box.textContent = message || '';
    box.hidden = !message;
  }

  function store() {
    try {
      localStorage.setItem(STORE_KEY, JSON.stringify({ fields: currentFields(), ini: iniText }));
    } catch (e) { /* a browser that keeps nothing still calculates */ }
  }

  // ---- results

  function lines(id, items) {
    const list = $(id);
    list.replaceChildren(...items.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
  }

  function shownResult() {
    return $('show-best').checked && advice && advice.best ? advice.best : last;
  }

  // The result whose picture stands in the page. A large load's picture holds tens of
  // thousands of polygons, as costly for the browser to take in as the calculation itself, so
  // it is put in only when another result is shown, not again when the advice comes.
  let pictured = null;
  function showPicture(result) {
    if (result === pictured) return;
    pictured = result;
    if (result && result.picture) $('picture').innerHTML = result.picture;
    else $('picture').replaceChildren();
  }

  function showResult() {
    const result = shownResult();
    $('plan').replaceChildren();
    if (!result || result.status !== 'done') {
      showPicture(null);
      lines('result-lines', []);
      $('weight-lines').replaceChildren();
      return;
    }
    lines('result-lines', result.lines);
    $('weight-lines').replaceChildren(...result.weightLines.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
    showPicture(result);
    const best = result === (advice && advice.best);
    const alternate = $('alternate').checked;
    // The plans come with the advice.
    const plans = best ? result.plans : advice && advice.plans;
    const plan = !plans ? null : best ? (alternate ? plans.bestAlternating : plans.bestSingle)
      : (alternate ? plans.alternating : plans.single);
    if (typeof plan === 'string') $('plan').innerHTML = plan;
    document.body.classList.toggle('plan-view', $('show-plan').checked);
    // The floor sheet's text, with the advice once it has come.
    const sections = best ? result.sheetSections
      : (advice && advice.sheetSections) || result.sheetSections;
    $('sheet-sections').replaceChildren(...sections.flatMap((section) => {
      const heading = document.createElement('h3');
      heading.textContent = section.heading;
      return [heading, ...section.lines.map((line) => {
        const p = document.createElement('p');
        p.textContent = line;
        return p;
      })];
    }));
  }

  function showAdvice() {
    if (!last || last.status !== 'done') { lines('advice-lines', []); return; }
    if (!advice) { lines('advice-lines', [T.searching]); return; }
    lines('advice-lines', advice.adviceLines || []);
    $('show-best').disabled = !advice.offerBest;
  }

  function markCurrent(current) {
    document.querySelector('.sheet').classList.toggle('stale', !current);
    document.body.classList.toggle('stale', !current);
    $('outdated').hidden = current;
  }

  // The report, the print and the saved pictures tell only the results shown for the fields,
  // as in the window.
  function current() {
    if (!document.body.classList.contains('stale')) return true;
    showMessage(T['sheet-outdated']);
    return false;
  }

  // ---- the advisor, off the page's thread

  let worker = null;
  function startWorker() {
    // The worker runs the same module, started from its own text: a page opened from file://
    // may not load a worker script by its address.
    const source = 'var _scriptDir = undefined;\nvar StowlyModule = ' + StowlyModule.toString() +
      ';\n(' + adviceWorker.toString() + ')();';
    worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.onmessage = (event) => {
      // An answer for inputs that have changed since is dropped.
      if (event.data.id !== searchId) return;
      advice = JSON.parse(event.data.answer);
      if (advice.best) advice.best.picture = event.data.picture;
      if (advice.status !== 'done') advice = { adviceLines: [], offerBest: false, best: null };
      showAdvice();
      showResult();
    };
  }
  function adviceWorker() {
    const ready = StowlyModule();
    let wanted = 0;
    self.onmessage = async (event) => {
      wanted = event.data.id;
      const M = await ready;
      // Only the newest request is worth the search.
      if (event.data.id !== wanted) return;
      const answer = M.UTF8ToString(M.ccall('stowly_advise', 'number', ['string'], [event.data.records]));
      // The best layer's picture, drawn last, beside the answer.
      const picture = M.UTF8ToString(M._stowly_picture());
      self.postMessage({ id: event.data.id, answer, picture });
    };
  }

  function dropSearch() {
    searchId += 1;
  }

  // ---- commands

  async function calculate() {
    const M = await modulePromise;
    showMessage('');
    dropSearch();
    advice = null;
    $('show-best').checked = false;
    $('show-best').disabled = true;
    lastRecords = records(currentFields());
    let answer;
    try {
      const started = performance.now();
      answer = JSON.parse(call(M, 'stowly_calculate', lastRecords));
      answer.picture = answer.picture ? text(M, M._stowly_picture()) : null;
      // For the speed benchmark: the core's part, from the fields to the lines and the SVG.
      performance.clearMeasures('stowly-calculation');
      performance.measure('stowly-calculation', { start: started });
    } catch (e) {
      answer = { status: 'failed', error: String(e) };
    }
    store();
    if (answer.status === 'nothing') return;
    if (answer.status !== 'done') {
      last = null;
      showResult();
      showAdvice();
      markCurrent(true);
      showMessage(answer.error);
      return;
    }
    last = answer;
    if (answer.palletTurned) {
      $('pallet-length').value = answer.palletLength;
      $('pallet-width').value = answer.palletWidth;
    }
    showResult();
    showAdvice();
    markCurrent(true);
    // For the speed benchmark: when the first picture stood in the page.
    if (answer.picture && !performance.getEntriesByName('stowly-first-picture').length)
      performance.mark('stowly-first-picture');
    const message = answer.error || answer.pictureError;
    if (message) showMessage(message);
    if (!worker) startWorker();
    worker.postMessage({ id: searchId, records: lastRecords });
  }

  async function deriveBundle() {
    const M = await modulePromise;
    showMessage('');
    const answer = JSON.parse(call(M, 'stowly_derive', records(currentFields())));
    if (answer.fields) {
      for (const id of BUNDLE_SIZES.concat(['bundle-count'])) $(id).value = answer.fields[id];
      inputsChanged();
    }
    if (answer.status !== 'done') showMessage(answer.error);
  }

  async function pasteSizes(ids, pasted, emptyMessage) {
    const M = await modulePromise;
    const answer = JSON.parse(call(M, 'stowly_paste', pasted));
    if (answer.status !== 'done' || !pasted.trim()) {
      showMessage(answer.error || emptyMessage);
      return;
    }
    ids.forEach((id, i) => { $(id).value = answer.sizes[i]; });
    inputsChanged();
  }

  function inputsChanged() {
    dropSearch();
    if (last) markCurrent(false);
    store();
  }

  // ---- pallets

  function showOwnPallets() {
    const list = $('own-pallets');
    list.replaceChildren();
    const select = $('pallet-preset');
    select.querySelectorAll('option.own').forEach((o) => o.remove());
    ownPallets.split('\x1c').filter(Boolean).forEach((record, index) => {
      const [name, length, width, tare] = record.split('\x1d');
      const item = document.createElement('li');
      item.textContent = name + ': ' + length + ' x ' + width + ', ' + tare + ' ';
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = T['own-pallet-remove'];
      remove.onclick = () => {
        const all = ownPallets.split('\x1c').filter(Boolean);
        all.splice(index, 1);
        ownPallets = all.join('\x1c');
        showOwnPallets();
        store();
      };
      item.append(remove);
      list.append(item);
      const option = document.createElement('option');
      option.className = 'own';
      option.value = 'own:' + index;
      option.textContent = name;
      select.append(option);
    });
  }

  function choosePallet() {
    const value = $('pallet-preset').value;
    let pallet = null;
    if (value.startsWith('std:')) {
      pallet = page.pallets[Number(value.slice(4))];
    } else if (value.startsWith('own:')) {
      const [, length, width, tare] = ownPallets.split('\x1c')[Number(value.slice(4))].split('\x1d');
      pallet = { length, width, tare };
    }
    $('pallet-preset').value = '';
    if (!pallet) return;
    $('pallet-length').value = pallet.length;
    $('pallet-width').value = pallet.width;
    $('pallet-weight').value = pallet.tare;
    inputsChanged();
    // As in the window, a chosen pallet recalculates.
    calculate();
  }

  async function addOwnPallet() {
    const M = await modulePromise;
    const answer = JSON.parse(call(M, 'stowly_add_pallet', records(currentFields()),
      ...['own-pallet-name', 'own-pallet-length', 'own-pallet-width', 'own-pallet-tare']
        .map((id) => $(id).value)));
    if (answer.status !== 'done') {
      showMessage(answer.error);
      return;
    }
    showMessage('');
    ownPallets = answer.fields['own-pallets'];
    $('own-pallet-name').value = '';
    showOwnPallets();
    store();
  }

  // ---- stowly.ini

  async function importIni(file) {
    const M = await modulePromise;
    const content = await file.text();
    const answer = JSON.parse(call(M, 'stowly_ini_read', content, records(currentFields())));
    if (answer.status !== 'done') {
      showMessage(T['ini-unreadable'] + answer.error);
      return;
    }
    iniText = content;
    showFields(answer.fields);
    inputsChanged();
  }

  async function exportIni() {
    const M = await modulePromise;
    const answer = JSON.parse(call(M, 'stowly_ini_write', iniText, records(currentFields())));
    if (answer.status !== 'done') { showMessage(answer.error); return; }
    iniText = answer.ini;
    store();
    download('stowly.ini', new Blob([answer.ini], { type: 'text/plain' }));
  }

  // ---- downloads

  function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  function shownSvg() {
    const plan = $('show-plan').checked ? $('plan').querySelector('svg') : null;
    return plan || $('picture').querySelector('svg');
  }

  function fileStem() {
    const plan = $('show-plan').checked;
    return (plan ? T['plan-file-stem'] : T['load-file-stem']) + ' ' +
      BUNDLE_SIZES.slice(0, 3).map((id) => $(id).value).join('x');
  }

  function downloadSvg() {
    if (!current()) return;
    const svg = shownSvg();
    if (svg) download(fileStem() + '.svg', new Blob([svg.outerHTML], { type: 'image/svg+xml' }));
  }

  function downloadPng() {
    if (!current()) return;
    const svg = shownSvg();
    if (!svg) return;
    const image = new Image();
    const box = svg.viewBox.baseVal;
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, Math.round(box.width));
      canvas.height = Math.max(1, Math.round(box.height));
      canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => download(fileStem() + '.png', blob), 'image/png');
    };
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg.outerHTML);
  }

  async function downloadJson() {
    if (!current()) return;
    const M = await modulePromise;
    // The report of the last calculation, as stowly-cli --json --advice gives it for the fields.
    const answer = JSON.parse(call(M, 'stowly_calculate', lastRecords || records(currentFields())));
    if (answer.status !== 'done') { showMessage(answer.error || ''); return; }
    const fields = currentFields();
    const args = [[fields['bundle-length'], fields['bundle-width'], fields['bundle-height']].join('x'),
      '--pallet', fields['pallet-length'] + 'x' + fields['pallet-width'],
      '--max-height', fields['max-height'],
      '--overhang', (fields['overhang-length'] || '0') + 'x' + (fields['overhang-width'] || '0'),
      '--color', fields.colour, '--profile', fields['flute-profile'], '--advice'];
    if (fields['bundle-count']) args.push('--bundles', fields['bundle-count']);
    if (fields['height-includes-pallet'] !== '1') args.push('--height-without-pallet');
    if (fields['add-text'] !== '1') args.push('--no-text');
    for (const [id, option] of [['box-weight', '--box-weight'], ['bundle-weight', '--bundle-weight'],
      ['pallet-weight', '--pallet-weight'], ['max-gross', '--max-gross']])
      if (fields[id]) args.push(option, fields[id]);
    const report = await window.Stowly.report(args.map((a) => a.replace(/,/g, '.')));
    download(T['load-file-stem'] + '.json',
      new Blob([JSON.stringify(report, null, 2)], { type: 'application/json' }));
  }

  // ---- start

  function start() {
    document.title = T.title;
    const profiles = $('flute-profiles');
    for (const profile of page.profiles) {
      const option = document.createElement('option');
      option.value = profile;
      profiles.append(option);
    }
    page.pallets.forEach((pallet, index) => {
      const option = document.createElement('option');
      option.value = 'std:' + index;
      option.textContent = pallet.item;
      $('pallet-preset').append(option);
    });
    showFields(page.defaults);
    let stored = null;
    try {
      const raw = localStorage.getItem(STORE_KEY);
      if (raw !== null) {
        stored = JSON.parse(raw);
        if (!stored || typeof stored.fields !== 'object' || stored.fields === null)
          throw new Error('no fields');
        for (const [key, value] of Object.entries(stored.fields))
          if (typeof value !== 'string') throw new Error(key);
      }
    } catch (e) {
      stored = null;
      showMessage(T['stored-unreadable'] + e.message);
    }
    if (stored) {
      showFields(stored.fields);
      iniText = typeof stored.ini === 'string' ? stored.ini : '';
    }

    $('input-form').addEventListener('submit', (event) => { event.preventDefault(); calculate(); });
    $('calculate-bundle').addEventListener('click', deriveBundle);
    $('input-form').addEventListener('input', (event) => {
      if (event.target.id && !event.target.id.startsWith('own-pallet')) inputsChanged();
    });
    for (const [ids, empty] of [[BUNDLE_SIZES, T['no-bundle-sizes']], [BOX_SIZES, T['no-box-sizes']]])
      for (const id of ids)
        $(id).addEventListener('paste', (event) => {
          const pasted = event.clipboardData.getData('text/plain');
          // A single number stays a paste into the field; sizes fill the group.
          if (!/[xхXХ*×]/.test(pasted)) return;
          event.preventDefault();
          pasteSizes(ids, pasted, empty);
        });
    $('pallet-preset').addEventListener('change', choosePallet);
    $('own-pallet-add').addEventListener('click', addOwnPallet);
    for (const id of ['add-text', 'colour'])
      $(id).addEventListener('change', () => { if (last) calculate(); });
    for (const id of ['show-best', 'show-plan', 'alternate'])
      $(id).addEventListener('change', showResult);
    $('import-ini').addEventListener('change', (event) => {
      if (event.target.files[0]) importIni(event.target.files[0]);
      event.target.value = '';
    });
    $('export-ini').addEventListener('click', exportIni);
    $('print').addEventListener('click', () => { if (current()) window.print(); });
    $('download-svg').addEventListener('click', downloadSvg);
    $('download-png').addEventListener('click', downloadPng);
    $('download-json').addEventListener('click', downloadJson);
    // A bundle already typed is calculated at once, as the window does with one from its
    // command line.
    // An address ending in "#600x400x300" starts with that bundle, as the window's command line
    // does.
    modulePromise.then(async () => {
      const sizes = decodeURIComponent(location.hash.slice(1));
      if (sizes) await pasteSizes(BUNDLE_SIZES, sizes, T['no-bundle-sizes']);
      if (BUNDLE_SIZES.every((id) => $(id).value.trim() !== '')) await calculate();
      document.body.dataset.ready = '1';
    });
  }

  start();
})();
