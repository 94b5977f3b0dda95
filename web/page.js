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
  // Every "Расчет" and every change of an input takes the next number: an answer is for the
  // fields as they stand only while its number is the last.
  let searchId = 0;
  let calculationId = 0; // the "Расчет" whose figures are awaited
  let core = null;       // the page's own module once it has started

  const modulePromise = StowlyModule();
  modulePromise.then((M) => { core = M; });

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
      lines('more-lines', []);
      $('weight-lines').replaceChildren();
      $('sheet-sections').replaceChildren();
      $('sheet-date').textContent = '';
      return;
    }
    lines('result-lines', result.lines);
    lines('more-lines', result.moreLines || []);
    $('sheet-date').textContent = result.date || '';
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
    // Each section one block, so that a column break never parts a heading from its lines.
    $('sheet-sections').replaceChildren(...sections.map((section) => {
      const block = document.createElement('section');
      const heading = document.createElement('h3');
      heading.textContent = section.heading;
      block.append(heading, ...section.lines.map((line) => {
        const p = document.createElement('p');
        p.textContent = line;
        return p;
      }));
      return block;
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

  // ---- the core's calculation, off the page's thread

  // "Расчет", the advice and the report run in a worker: a load of thousands of bundles keeps
  // the core busy for seconds, and the page must answer meanwhile. The worker keeps the load it
  // calculated, and the advice and the report are made from that very load.
  let worker = null;
  let workerBusy = false;
  let reportWanted = null; // the resolve of a report asked for
  function startWorker() {
    // The worker runs the same module, started from its own text: a page opened from file://
    // may not load a worker script by its address.
    const source = 'var _scriptDir = undefined;\nvar StowlyModule = ' + StowlyModule.toString() +
      ';\n(' + coreWorker.toString() + ')();';
    worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.onmessage = (event) => {
      const data = event.data;
      if (data.kind === 'calculated') calculated(data);
      else if (data.kind === 'advice') adviced(data);
      else if (data.kind === 'report' && reportWanted) { reportWanted(data.answer); reportWanted = null; }
    };
  }
  function coreWorker() {
    const ready = StowlyModule();
    let wanted = 0;
    self.onmessage = async (event) => {
      const { id, kind } = event.data;
      const M = await ready;
      const text = (pointer) => M.UTF8ToString(pointer);
      if (kind === 'report') {
        self.postMessage({ id, kind, answer: text(M.ccall('stowly_report', 'number', [], [])) });
        return;
      }
      wanted = id;
      const answer = text(M.ccall('stowly_calculate', 'number', ['string'], [event.data.records]));
      self.postMessage({ id, kind: 'calculated', answer, picture: text(M._stowly_picture()) });
      if (!answer.startsWith('{"status":"done"')) return;
      // A newer "Расчет" waiting behind this one makes its advice worthless.
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (id !== wanted) return;
      const advice = text(M.ccall('stowly_advise', 'number', [], []));
      // The best layer's picture, drawn last, beside the answer.
      self.postMessage({ id, kind: 'advice', answer: advice, picture: text(M._stowly_picture()) });
    };
  }

  function dropSearch() {
    searchId += 1;
  }

  // ---- commands

  // The fields the last refusal named are marked until they change.
  function clearInvalid() {
    document.querySelectorAll('[aria-invalid]').forEach((field) => field.removeAttribute('aria-invalid'));
  }
  function markInvalid(id) {
    const field = id && $(id);
    if (!field) return;
    field.setAttribute('aria-invalid', 'true');
    // The weights and own pallets sit in groups that may be folded.
    const group = field.closest('details');
    if (group) group.open = true;
    field.focus();
    field.select();
  }

  function showBusy(busy) {
    $('busy').hidden = !busy;
    $('results').setAttribute('aria-busy', busy ? 'true' : 'false');
  }

  // Whether "Расчет" has a bundle to calculate, as the core reads the fields.
  function updateReady() {
    if (!core) return;
    const answer = JSON.parse(call(core, 'stowly_ready', records(currentFields())));
    $('calculate').disabled = !answer.ready;
    $('calculate-why').textContent = answer.why;
  }

  let calculationDone = () => {};
  function calculate() {
    if ($('calculate').disabled) return Promise.resolve();
    showMessage('');
    clearInvalid();
    dropSearch();
    calculationId = searchId;
    advice = null;
    $('show-best').checked = false;
    $('show-best').disabled = true;
    const request = records(currentFields());
    store();
    // A worker still busy with an earlier load is not waited for.
    if (worker && workerBusy) { worker.terminate(); worker = null; }
    if (!worker) startWorker();
    workerBusy = true;
    showBusy(true);
    performance.clearMarks('stowly-request');
    performance.mark('stowly-request');
    worker.postMessage({ id: calculationId, kind: 'calculate', records: request });
    return new Promise((resolve) => { calculationDone = resolve; });
  }

  function calculated(data) {
    if (data.id !== calculationId) return;
    showBusy(false);
    Promise.resolve().then(calculationDone);
    // For the speed benchmark: from "Расчет" to the lines and the SVG.
    performance.clearMeasures('stowly-calculation');
    performance.measure('stowly-calculation', 'stowly-request');
    let answer;
    try {
      answer = JSON.parse(data.answer);
    } catch (e) {
      answer = { status: 'failed', error: String(e) };
    }
    if (answer.status !== 'done') workerBusy = false;
    if (answer.status === 'nothing') return;
    // Inputs changed while the core worked: the figures are shown, as they were asked for, but
    // as no longer the fields'.
    const current = data.id === searchId;
    if (answer.status !== 'done') {
      last = null;
      showResult();
      showAdvice();
      markCurrent(true);
      showMessage(answer.error);
      markInvalid(answer.field);
      performance.mark('stowly-shown');
      return;
    }
    answer.picture = answer.picture ? data.picture : null;
    last = answer;
    if (answer.palletTurned) {
      $('pallet-length').value = answer.palletLength;
      $('pallet-width').value = answer.palletWidth;
      store();
    }
    showResult();
    showAdvice();
    markCurrent(current);
    // For the speed benchmark: the figures and the picture stand in the page.
    performance.mark('stowly-shown');
    // For the speed benchmark: when the first picture stood in the page.
    if (answer.picture && !performance.getEntriesByName('stowly-first-picture').length)
      performance.mark('stowly-first-picture');
    if (answer.error) {
      showMessage(answer.error);
      markInvalid(answer.field);
    }
  }

  function adviced(data) {
    workerBusy = false;
    // An answer for inputs that have changed since is dropped.
    if (data.id !== searchId) return;
    advice = JSON.parse(data.answer);
    if (advice.best) advice.best.picture = data.picture;
    if (advice.status !== 'done') advice = { adviceLines: [], offerBest: false, best: null };
    showAdvice();
    showResult();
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

  // Sizes pasted into a field of a group: one number stays a paste into the field; three sizes
  // fill the group; anything else is said and changes nothing. Returns whether the paste was
  // taken here.
  function pasteSizes(ids, pasted, group) {
    const answer = JSON.parse(call(core, 'stowly_paste', pasted, group));
    if (answer.status === 'single') return false;
    if (answer.status !== 'done') {
      showMessage(answer.error);
      return true;
    }
    showMessage('');
    ids.forEach((id, i) => { $(id).value = answer.sizes[i]; });
    inputsChanged();
    return true;
  }

  function inputsChanged() {
    dropSearch();
    if (last) markCurrent(false);
    store();
    updateReady();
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
    if (!pallet) return;
    $('pallet-length').value = pallet.length;
    $('pallet-width').value = pallet.width;
    $('pallet-weight').value = pallet.tare;
    inputsChanged();
    // The list shows the pallet while the sides are its own: inputsChanged leaves it.
    $('pallet-preset').value = value;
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

  // The report of the load the screen shows, as stowly-cli --json --advice writes it for the
  // request the screen was calculated from: the worker keeps that load and reports on it.
  function downloadJson() {
    if (!current() || !worker || !last) return;
    new Promise((resolve) => {
      reportWanted = resolve;
      worker.postMessage({ id: calculationId, kind: 'report' });
    }).then((text) => {
      const report = JSON.parse(text);
      if (report.status === 'failed') { showMessage(report.error); return; }
      download(T['load-file-stem'] + '.json',
        new Blob([JSON.stringify(report, null, 2)], { type: 'application/json' }));
    });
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
      const id = event.target.id;
      if (!id || id.startsWith('own-pallet')) return;
      event.target.removeAttribute('aria-invalid');
      inputsChanged();
      if (id === 'pallet-length' || id === 'pallet-width') $('pallet-preset').value = '';
    });
    for (const [ids, group] of [[BUNDLE_SIZES, 'bundle'], [BOX_SIZES, 'box']])
      for (const id of ids)
        $(id).addEventListener('paste', (event) => {
          // Until the module has started, a paste stays the field's own.
          if (!core) return;
          if (pasteSizes(ids, event.clipboardData.getData('text/plain'), group))
            event.preventDefault();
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
    modulePromise.then(async (M) => {
      core = M;
      updateReady();
      const sizes = decodeURIComponent(location.hash.slice(1));
      if (sizes && !pasteSizes(BUNDLE_SIZES, sizes, 'bundle')) {
        BUNDLE_SIZES.forEach((id) => { $(id).value = sizes; });
        inputsChanged();
      }
      if (!$('calculate').disabled) await calculate();
      document.body.dataset.ready = '1';
    });
  }

  start();
})();
