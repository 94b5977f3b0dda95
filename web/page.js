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
    'box-weight', 'bundle-weight', 'pallet-weight', 'max-gross', 'vehicle'];
  const CHECK_FIELDS = ['height-includes-pallet', 'add-text', 'two-tiers', 'side-loading'];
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
    // A vehicle chosen stands in sight, the group unfolded.
    if ('vehicle' in fields) {
      offerVehicle(fields.vehicle);
      if (fields.vehicle) $('vehicle-group').open = true;
    }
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

  // The result whose picture stands in the page, put in only when another result is shown, not
  // again when the advice comes. A picture of up to a few thousand elements goes in as the SVG the
  // core wrote. A larger one would hold the page's thread for seconds as SVG (a full pallet of
  // small bundles has hundreds of thousands of polygons); the worker paints it from the core's
  // drawing operations instead, and the page shows that bitmap, and the sharper copy without
  // the texts on the printed sheet, as the SVG picture prints.
  let pictured = null;
  let shownPlan = null; // the SVG of the plan of the result shown
  function showPicture(result) {
    if (result === pictured) return;
    pictured = result;
    const large = Boolean(result && result.picture && result.large);
    $('picture-drawing').hidden = !large || Boolean(result.bitmap);
    if (!result || !result.picture) $('picture').replaceChildren();
    else if (!large) $('picture').innerHTML = result.picture;
    else $('picture').replaceChildren(...[result.bitmap, result.printBitmap].filter(Boolean)
      .map((bitmap) => bitmapCanvas(bitmap, bitmap === result.printBitmap)));
    const canvases = $('picture').querySelectorAll('canvas');
    if (canvases.length > 1) canvases[0].classList.add('screen');
  }

  // The plan goes into the page when it is shown or printed, not before: the plan of a layer of
  // thousands of bundles has tens of thousands of elements, a tenth of a second or more of the
  // page's thread, and most results are never looked at as a plan.
  let placedPlan = null; // the SVG of the plan in the page
  function placePlan(printing) {
    const wanted = shownPlan && (printing || $('show-plan').checked) ? shownPlan : null;
    if (wanted === placedPlan || (!wanted && placedPlan && shownPlan === placedPlan)) return;
    if (wanted) $('plan').innerHTML = wanted;
    else $('plan').replaceChildren();
    placedPlan = wanted;
  }

  // A canvas showing the bitmap, of the size the SVG picture would have on the screen; the
  // printed sheet's copy has more pixels and only that sheet shows it.
  function bitmapCanvas(bitmap, print) {
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    if (print) {
      canvas.className = 'print-only';
      canvas.setAttribute('aria-hidden', 'true');
    } else {
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', T['picture-name']);
    }
    return canvas;
  }

  // A bitmap the worker painted for a picture of the load "Расчет" gave or of its best layer.
  function painted(data) {
    if (data.id !== calculationId) return;
    const result = data.which === 'best' ? advice && advice.best : last;
    if (!result) return;
    if (!data.bitmap && !data.print) {
      // No bitmap could be painted: the SVG goes into the page, slow as it is.
      result.large = false;
      result.picture = new TextDecoder().decode(result.picture);
    } else if (data.print) {
      result.printBitmap = data.bitmap;
    } else {
      result.bitmap = data.bitmap;
    }
    if (!data.bitmap && data.print) return;
    if (pictured !== result) return;
    if (data.print && $('picture').querySelector('canvas[role=img]')) {
      // The printed sheet's copy joins the one on the screen, which stays as it is.
      $('picture').querySelector('canvas[role=img]').classList.add('screen');
      $('picture').append(bitmapCanvas(data.bitmap, true));
    } else {
      pictured = null;
      showPicture(result);
    }
  }

  function showResult() {
    const result = shownResult();
    shownPlan = null;
    if (!result || result.status !== 'done') {
      placePlan(false);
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
    if (typeof plan === 'string') shownPlan = plan;
    document.body.classList.toggle('plan-view', $('show-plan').checked);
    placePlan(false);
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
    showVehicles();
    if (!last || last.status !== 'done') { lines('advice-lines', []); return; }
    if (!advice) { lines('advice-lines', [T.searching]); return; }
    lines('advice-lines', advice.adviceLines || []);
    $('show-best').disabled = !advice.offerBest;
  }

  // The vehicles come with the advice, planned for the layer shown: its lines, or why the
  // vehicle takes no pallet.
  function showVehicles() {
    const best = $('show-best').checked && advice && advice.best;
    const vehicles = !last || last.status !== 'done' || !advice ? null
      : best ? advice.bestVehicles : advice.vehicles;
    lines('vehicle-lines', vehicles ? vehicles.lines || [vehicles.refusal] : []);
    if (vehicles && vehicles.refusal) $('vehicle-lines').firstChild.className = 'refusal';
    shownVehiclePlan = vehicles && vehicles.plan ? vehicles.plan : null;
    $('download-vehicle-plan').hidden = !shownVehiclePlan;
  }
  let shownVehiclePlan = null; // the SVG of the vehicle plan of the layer shown

  function downloadVehiclePlan() {
    if (current() && shownVehiclePlan)
      download(T['vehicle-plan-file-stem'] + '.svg',
        new Blob([shownVehiclePlan], { type: 'image/svg+xml' }));
  }

  // "Машина" offers the core's vehicles; a vehicle a request document or a settings file named
  // otherwise (by its sizes, by its name) is offered as it was named.
  function offerVehicle(value) {
    const select = $('vehicle');
    if (!value || Array.from(select.options).some((option) => option.value === value)) return;
    const option = document.createElement('option');
    option.value = value;
    option.textContent = value;
    select.append(option);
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
      else if (data.kind === 'bitmap') painted(data);
      else if (data.kind === 'idle') workerBusy = false;
      else if (data.kind === 'report' && reportWanted) { reportWanted(data.answer); reportWanted = null; }
    };
  }
  function coreWorker() {
    const ready = StowlyModule();
    let wanted = 0;
    // A picture of more elements than this is painted here rather than put into the page as
    // SVG: an SVG of 6,000 polygons held the page's thread for 90 to 120 ms on a busy two-core
    // machine, and a full pallet of small bundles has hundreds of thousands.
    const LargePicture = 5000;

    // The last picture's drawing operations as the core gives them, copied out of the module
    // before its next call draws another.
    function pictureDrawing(M) {
      const drawing = JSON.parse(M.UTF8ToString(M._stowly_picture_drawing()));
      const at = M._stowly_picture_commands() >> 2;
      drawing.commands = M.HEAP32.slice(at, at + M._stowly_picture_command_count());
      return drawing;
    }

    // The operations painted on a bitmap, as the SVG canvas writes them: polygons shifted half a
    // pixel so that a 1-pixel outline covers whole pixels, texts on their brush, outlines at
    // least a pixel wide. The printed sheet's copy leaves the texts out, as its SVG picture does,
    // and has `scale` pixels to the picture's one.
    function paint(drawing, withText, scale) {
      const canvas = new OffscreenCanvas(drawing.width * scale, drawing.height * scale);
      const g = canvas.getContext('2d', { alpha: false });
      g.scale(scale, scale);
      g.fillStyle = '#ffffff';
      g.fillRect(0, 0, drawing.width, drawing.height);
      const styles = new Map();
      const style = (colour) => {
        let css = styles.get(colour);
        if (!css) {
          css = 'rgb(' + (colour & 255) + ',' + ((colour >> 8) & 255) + ',' + ((colour >> 16) & 255) + ')';
          styles.set(colour, css);
        }
        return css;
      };
      let pen = style(0), penWidth = 1, brush = style(0xffffff);
      // The context's own state, set only when it changes: a picture sets it hundreds of
      // thousands of times to the same few colours.
      let fill = null, stroke = null, lineWidth = null;
      const fillWith = (css) => { if (fill !== css) g.fillStyle = fill = css; };
      const strokeWith = (css, width) => {
        if (stroke !== css) g.strokeStyle = stroke = css;
        if (lineWidth !== width) g.lineWidth = lineWidth = width;
      };
      const font = (size) => size + 'px ' + drawing.fontFamily;
      // Text on an opaque box of the brush colour, the box the SVG picture floods behind it.
      const text = (words, x, y, align, baseline, opaque) => {
        g.textAlign = align;
        g.textBaseline = baseline;
        if (opaque) {
          const m = g.measureText(words);
          fillWith(brush);
          g.fillRect(x - m.actualBoundingBoxLeft, y - m.fontBoundingBoxAscent, m.width,
            m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
        }
        fillWith('#000000');
        g.fillText(words, x, y);
      };
      const c = drawing.commands;
      for (let i = 0; i < c.length;) {
        switch (c[i]) {
          case 1: pen = style(c[i + 1]); i += 2; break;
          case 2: penWidth = c[i + 1]; i += 2; break;
          case 3: brush = style(c[i + 1]); i += 2; break;
          case 4: // a filled rectangle, its right and bottom edges left out
            fillWith(brush);
            g.fillRect(c[i + 1], c[i + 2], c[i + 3] - c[i + 1], c[i + 4] - c[i + 2]);
            i += 5;
            break;
          case 5: // a polygon of four points
            g.beginPath();
            g.moveTo(c[i + 1] + 0.5, c[i + 2] + 0.5);
            g.lineTo(c[i + 3] + 0.5, c[i + 4] + 0.5);
            g.lineTo(c[i + 5] + 0.5, c[i + 6] + 0.5);
            g.lineTo(c[i + 7] + 0.5, c[i + 8] + 0.5);
            g.closePath();
            fillWith(brush);
            g.fill();
            strokeWith(pen, Math.max(1, penWidth));
            g.stroke();
            i += 9;
            break;
          case 6: // a text from its top-left corner
            if (withText) {
              g.font = font(drawing.fontSize);
              text(drawing.strings[c[i + 3]], c[i + 1], c[i + 2] + drawing.fontAscent, 'left',
                'alphabetic', true);
            }
            i += 4;
            break;
          case 7: // a rectangle of the plans
            fillWith(brush);
            g.fillRect(c[i + 1], c[i + 2], c[i + 3] - c[i + 1], c[i + 4] - c[i + 2]);
            strokeWith(pen, Math.max(1, penWidth));
            g.strokeRect(c[i + 1], c[i + 2], c[i + 3] - c[i + 1], c[i + 4] - c[i + 2]);
            i += 6;
            break;
          case 8: { // a line, dashed or solid
            const width = Math.max(1, penWidth);
            strokeWith(pen, width);
            g.setLineDash(c[i + 5] ? [4 * width, 3 * width] : []);
            g.beginPath();
            g.moveTo(c[i + 1], c[i + 2]);
            g.lineTo(c[i + 3], c[i + 4]);
            g.stroke();
            g.setLineDash([]);
            i += 6;
            break;
          }
          case 9: { // a label of the plans: at its top-left corner or centred, perhaps turned
            if (withText) {
              const centred = c[i + 5] === 1 || c[i + 6] === 1;
              g.save();
              g.translate(c[i + 1], c[i + 2]);
              if (c[i + 6]) g.rotate(-Math.PI / 2);
              g.font = font(c[i + 4]);
              text(drawing.strings[c[i + 3]], 0, 0, centred ? 'center' : 'left',
                centred ? 'middle' : 'top', c[i + 7] === 1);
              g.restore();
            }
            i += 8;
            break;
          }
          default:
            throw new Error('drawing command ' + c[i]);
        }
      }
      return canvas.transferToImageBitmap();
    }

    // The picture the core drew last, for the page: its SVG, which every download and a small
    // picture's place in the page take; and for a large one, the bitmap the page shows instead
    // and the copy the printed sheet takes, which come after the message. A large picture's SVG
    // goes as its bytes, handed over rather than copied: tens of megabytes of text would cost the
    // page's thread as much again to take in, and the page only saves it.
    function pictureMessage(M, message) {
      const drawing = pictureDrawing(M);
      const at = M._stowly_picture();
      message.large = drawing.operations > LargePicture;
      if (!message.large) {
        message.picture = M.UTF8ToString(at);
        self.postMessage(message);
        return null;
      }
      message.picture = M.HEAPU8.slice(at, M.HEAPU8.indexOf(0, at));
      self.postMessage(message, [message.picture.buffer]);
      return drawing;
    }
    // A browser without OffscreenCanvas gets no bitmap, and the page the SVG after all.
    function sendBitmap(id, which, drawing, print) {
      let bitmap = null;
      try {
        bitmap = print ? paint(drawing, false, 2) : paint(drawing, true, 1);
      } catch (e) {
        self.postMessage({ id, kind: 'bitmap', which, print, bitmap });
        return;
      }
      self.postMessage({ id, kind: 'bitmap', which, print, bitmap }, [bitmap]);
    }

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
      const done = answer.startsWith('{"status":"done"');
      let load = null;
      if (done) load = pictureMessage(M, { id, kind: 'calculated', answer });
      else self.postMessage({ id, kind: 'calculated', answer });
      if (load) sendBitmap(id, 'load', load, false);
      if (!done) { self.postMessage({ id, kind: 'idle' }); return; }
      // A newer "Расчет" waiting behind this one makes its advice worthless.
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (id !== wanted) return;
      const advice = text(M.ccall('stowly_advise', 'number', [], []));
      // The best layer's picture, drawn last, beside the answer; an answer without one ends
      // with it named null.
      let best = null;
      if (advice.endsWith('"best":null}')) self.postMessage({ id, kind: 'advice', answer: advice });
      else best = pictureMessage(M, { id, kind: 'advice', answer: advice });
      if (best) sendBitmap(id, 'best', best, false);
      // The printed sheet's copies last: the screen waits for nothing of theirs.
      if (load) sendBitmap(id, 'load', load, true);
      if (best) sendBitmap(id, 'best', best, true);
      self.postMessage({ id, kind: 'idle' });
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
    answer.large = data.large;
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
    // An answer for inputs that have changed since is dropped.
    if (data.id !== searchId) return;
    advice = JSON.parse(data.answer);
    if (advice.best) {
      advice.best.picture = data.picture;
      advice.best.large = data.large;
    }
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

  // The SVG the screen shows, as the core wrote it: the plan, or the picture whether it stands
  // in the page as SVG or as the bitmap painted from the same operations (then as its bytes).
  function shownSvgText() {
    if ($('show-plan').checked && shownPlan) return shownPlan;
    const result = shownResult();
    return result && result.status === 'done' ? result.picture : null;
  }

  function fileStem() {
    const plan = $('show-plan').checked;
    return (plan ? T['plan-file-stem'] : T['load-file-stem']) + ' ' +
      BUNDLE_SIZES.slice(0, 3).map((id) => $(id).value).join('x');
  }

  function downloadSvg() {
    if (!current()) return;
    const svg = shownSvgText();
    if (svg) download(fileStem() + '.svg', new Blob([svg], { type: 'image/svg+xml' }));
  }

  function downloadPng() {
    if (!current()) return;
    // A large picture is the bitmap on the screen: its SVG would hold the page's thread as
    // long as it would in the page.
    const plan = $('show-plan').checked && shownPlan;
    const bitmap = !plan && $('picture').querySelector('canvas[role=img]');
    if (bitmap) {
      bitmap.toBlob((blob) => download(fileStem() + '.png', blob), 'image/png');
      return;
    }
    const svg = plan ? $('plan').querySelector('svg') : $('picture').querySelector('svg');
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
  function shownReport() {
    if (!current() || !worker || !last) return Promise.resolve(null);
    return new Promise((resolve) => {
      reportWanted = resolve;
      worker.postMessage({ id: calculationId, kind: 'report' });
    }).then((text) => {
      const report = JSON.parse(text);
      if (report.status === 'failed') { showMessage(report.error); return null; }
      return report;
    });
  }

  function downloadJson() {
    shownReport().then((report) => {
      if (report)
        download(T['load-file-stem'] + '.json',
          new Blob([JSON.stringify(report, null, 2)], { type: 'application/json' }));
    });
  }

  // What the plant server's part of the page (plant.js) asks of this one: the load the fields
  // hold and the request the screen shows (its report's inputs, which the server answers with
  // the same load), both as request documents; a load the server answers as one, shown;
  // messages and downloads.
  window.StowlyPage = {
    texts: T,
    fields: currentFields,
    // The fields' load as a request document, as a report's inputs would give it (a bundle not
    // typed yet is left out); null when a field does not read, which is then shown.
    async fieldsRequest() {
      const M = await modulePromise;
      const answer = JSON.parse(call(M, 'stowly_request', records(currentFields())));
      if (answer.status === 'done') return answer.request;
      showMessage(answer.error);
      markInvalid(answer.field);
      return null;
    },
    // A request document in the fields, read as stowly-cli reads it (a box gives its bundle),
    // and calculated at once, as "Расчет" would.
    async showRequest(document) {
      const M = await modulePromise;
      const answer = JSON.parse(call(M, 'stowly_request_fields', JSON.stringify(document),
        records(currentFields())));
      if (answer.status !== 'done') { showMessage(answer.error); return; }
      showFields(answer.fields);
      inputsChanged();
      if (!$('calculate').disabled) await calculate();
    },
    shownRequest: () => shownReport().then((report) => report && report.inputs),
    showMessage,
    download,
    fileStem: () => T['load-file-stem'] + ' ' +
      BUNDLE_SIZES.map((id) => $(id).value).join('x'),
  };

  // ---- start

  function start() {
    document.title = T.title;
    const profiles = $('flute-profiles');
    for (const profile of page.profiles) {
      const option = document.createElement('option');
      option.value = profile;
      profiles.append(option);
    }
    for (const vehicle of page.vehicles) {
      const option = document.createElement('option');
      option.value = vehicle.key;
      option.textContent = vehicle.item;
      $('vehicle').append(option);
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
    $('show-best').addEventListener('change', showVehicles);
    // As in the window, the vehicles follow a choice at once when there is a bundle.
    for (const id of ['vehicle', 'two-tiers', 'side-loading'])
      $(id).addEventListener('change', calculate);
    $('import-ini').addEventListener('change', (event) => {
      if (event.target.files[0]) importIni(event.target.files[0]);
      event.target.value = '';
    });
    $('export-ini').addEventListener('click', exportIni);
    $('print').addEventListener('click', () => { if (current()) window.print(); });
    window.addEventListener('beforeprint', () => placePlan(true));
    $('download-svg').addEventListener('click', downloadSvg);
    $('download-png').addEventListener('click', downloadPng);
    $('download-json').addEventListener('click', downloadJson);
    $('download-vehicle-plan').addEventListener('click', downloadVehiclePlan);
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
