'use strict';
// The page served by the plant server: the day's work beside the single load. Signed in with a
// token, it searches and keeps the catalogue's products, sends order lists and shows how they
// ran, and has the server make the labels and the palletiser's pattern of the load on the
// screen. Every figure, file and message is the server's or the core's: this script sends the
// request and places the answer. Opened from a file or any other server it does nothing.
(function () {
  const P = window.StowlyPage;
  if (!P || !/^https?:$/.test(location.protocol)) return;
  const T = P.texts;
  const $ = (id) => document.getElementById(id);
  const TOKEN_KEY = 'stowly.token';
  const POLL_MS = 500;

  // ---- the token and the calls

  // When something was sent, as the planner's clock reads it (the server keeps UTC).
  function shownTime(iso) {
    const when = new Date(iso);
    return isNaN(when) ? iso : when.toLocaleString('ru-RU');
  }

  // A day the server gives as YYYY-MM-DD, written as the order lists write it.
  function shownDay(day) {
    const parts = /^(\d{4})-(\d\d)-(\d\d)$/.exec(day || '');
    return parts ? parts[3] + '.' + parts[2] + '.' + parts[1] : day;
  }

  function token() {
    try { return localStorage.getItem(TOKEN_KEY) || ''; } catch (e) { return ''; }
  }
  function keepToken(value) {
    try {
      if (value) localStorage.setItem(TOKEN_KEY, value);
      else localStorage.removeItem(TOKEN_KEY);
    } catch (e) { /* a browser that keeps nothing asks at every visit */ }
  }

  // A refusal already said to the user: the caller only stops.
  const SAID = { said: true };

  // One call of the API with the token. An answer of 2xx is returned; 401 asks for the token
  // again and 403 says what the role lacks, both in the server's words, and stop the caller;
  // any other problem is returned to the caller as the server's problem object.
  async function api(path, options = {}) {
    const headers = Object.assign({ Authorization: 'Bearer ' + token() }, options.headers);
    let response;
    try {
      response = await fetch(path, Object.assign({}, options, { headers }));
    } catch (e) {
      P.showMessage(T['server-unreachable'] + e.message);
      throw SAID;
    }
    if (response.ok) return response;
    let problem;
    try {
      problem = await response.json();
    } catch (e) {
      problem = { detail: response.status + ' ' + response.statusText };
    }
    problem.status = response.status;
    if (response.status === 401) {
      signedOut(T['sign-in-again'] + (problem.detail ? ': ' + problem.detail : ''));
      throw SAID;
    }
    if (response.status === 403) {
      P.showMessage(T['not-allowed'] + problem.detail);
      throw SAID;
    }
    throw problem;
  }
  async function apiJson(path, options) {
    return (await api(path, options)).json();
  }

  // A command's refusal, whatever it was, said once.
  function saying(work) {
    return (...args) => Promise.resolve().then(() => work(...args)).catch((problem) => {
      if (problem === SAID) return;
      P.showMessage(problem && problem.detail ? problem.detail : String(problem));
    });
  }

  // ---- signing in

  let role = null;
  function showRole() {
    const planner = role === 'planner' || role === 'admin';
    document.querySelectorAll('.planner-only').forEach((e) => { e.hidden = !planner; });
  }

  function signedOut(message) {
    keepToken('');
    role = null;
    $('sign-in').hidden = false;
    $('signed-in').hidden = true;
    $('plant').hidden = true;
    document.querySelectorAll('.plant-only').forEach((e) => { e.hidden = true; });
    if (message === undefined) return;
    P.showMessage(message);
    if (message) $('token').focus();
  }

  const signIn = saying(async () => {
    const who = await apiJson('/api/v1/whoami');
    role = who.role;
    $('sign-in').hidden = true;
    $('signed-in').hidden = false;
    $('signed-in-as').textContent = who.name;
    $('plant').hidden = false;
    document.querySelectorAll('.plant-only').forEach((e) => { e.hidden = false; });
    showRole();
    P.showMessage('');
    document.dispatchEvent(new Event('stowly-signed-in'));
    await Promise.all([searchProducts(), showEarlierLists()]);
  });

  // ---- products

  let productsAfter = null; // the "next" of the last page shown
  let editing = null;       // { code, etag } of the product being changed; { } for a new one

  function productButton(label, code, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-label', label + ' ' + code);
    button.addEventListener('click', saying(() => action(code)));
    return button;
  }

  function productRow(product) {
    const row = document.createElement('tr');
    for (const value of [product.code, product.name, product.customer]) {
      const cell = document.createElement('td');
      cell.textContent = value || '';
      row.append(cell);
    }
    const commands = document.createElement('td');
    commands.className = 'row-commands';
    commands.append(productButton(T.choose, product.code, chooseProduct));
    for (const [label, action] of [[T['edit-product'], editProduct],
      [T['delete-product'], deleteProduct]]) {
      const button = productButton(label, product.code, action);
      button.classList.add('planner-only');
      commands.append(button);
    }
    row.append(commands);
    return row;
  }

  // A page of the search; `more` appends the next one to those shown. A new search drops the
  // answers of those before it, which may still be on their way.
  let searchNumber = 0;
  async function searchProducts(more) {
    const number = more ? searchNumber : ++searchNumber;
    const query = new URLSearchParams({ q: $('product-query').value, limit: '20' });
    if (more && productsAfter !== null) query.set('after', productsAfter);
    const page = await apiJson('/api/v1/products?' + query);
    if (number !== searchNumber) return;
    const rows = page.products.map(productRow);
    if (more) $('product-rows').append(...rows);
    else $('product-rows').replaceChildren(...rows);
    productsAfter = page.next;
    $('product-more').hidden = page.next === null;
    $('product-none').hidden = $('product-rows').children.length > 0;
    showRole();
  }

  async function readProduct(code) {
    const response = await api('/api/v1/products/' + encodeURIComponent(code));
    return { product: await response.json(), etag: response.headers.get('ETag') };
  }

  // "Выбрать": the load on the screen with the product, laid over it by the server with the
  // core's rule, in the fields and calculated.
  async function chooseProduct(code) {
    const request = await P.fieldsRequest();
    if (!request) return;
    const load = await apiJson('/api/v1/products/' + encodeURIComponent(code) + '/request', {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(request),
    });
    P.showMessage('');
    await P.showRequest(load);
  }

  function openEditor(product) {
    $('product-editor').hidden = false;
    $('product-code').value = product.code || '';
    $('product-code').readOnly = Boolean(editing.code);
    $('product-name').value = product.name || '';
    $('product-customer').value = product.customer || '';
    (editing.code ? $('product-name') : $('product-code')).focus();
  }

  async function editProduct(code) {
    const { product, etag } = await readProduct(code);
    editing = { code, etag };
    openEditor(product);
    await chooseProduct(code);
  }

  function addProduct() {
    editing = {};
    openEditor({});
  }

  function closeEditor() {
    editing = null;
    $('product-editor').hidden = true;
  }

  // The load on the screen kept as the product: a new one, or the one being changed if nobody
  // changed it since it was read; otherwise the server's words, and the product as it is now.
  async function saveProduct() {
    if (!editing) return;
    const request = await P.shownRequest();
    if (!request) return;
    const code = $('product-code').value;
    const body = { name: $('product-name').value, customer: $('product-customer').value, request };
    const headers = { 'Content-Type': 'application/json' };
    if (editing.code) headers['If-Match'] = editing.etag;
    try {
      // The server makes the product of the load as the window makes one of its fields.
      await api('/api/v1/products/' + encodeURIComponent(code) + '/request',
        { method: 'PUT', headers, body: JSON.stringify(body) });
    } catch (problem) {
      if (problem.status !== 412) throw problem;
      const now = await readProduct(code);
      editing.etag = now.etag;
      openEditor(now.product);
      await chooseProduct(code);
      P.showMessage(T['product-changed'] + problem.detail);
      return;
    }
    closeEditor();
    P.showMessage('');
    await searchProducts();
  }

  async function deleteProduct(code) {
    await api('/api/v1/products/' + encodeURIComponent(code), { method: 'DELETE' });
    if (editing && editing.code === code) closeEditor();
    P.showMessage('');
    await searchProducts();
  }

  // ---- order lists

  const STATES = {
    queued: 'list-queued', running: 'list-running', done: 'list-done', failed: 'list-failed',
    unfinished: 'list-unfinished',
  };
  const FILES = ['results.xlsx', 'results.csv', 'sheets.pdf', 'labels.pdf'];

  function stateLine(list) {
    const progress = T['list-progress'].replace('{done}', list.progress.done)
      .replace('{rows}', list.progress.rows);
    return T[STATES[list.state]] + ', ' + progress + (list.detail ? '. ' + list.detail : '');
  }

  // The page's list-wide options, named as the server takes them: the pallet, height,
  // overhangs, colour, text, profile and weights of the fields, as the page holds them.
  function listOptions() {
    const f = P.fields();
    const options = {
      'pallet': f['pallet-length'] && f['pallet-width'] ? f['pallet-length'] + 'x' + f['pallet-width'] : '',
      'max-height': f['max-height'],
      'height-without-pallet': f['height-includes-pallet'] === '1' ? 'false' : 'true',
      'overhang': f['overhang-length'] && f['overhang-width']
        ? f['overhang-length'] + 'x' + f['overhang-width'] : '',
      'color': f.colour,
      'no-text': f['add-text'] === '1' ? 'false' : 'true',
      'profile': f['flute-profile'],
      'box-weight': f['box-weight'],
      'bundle-weight': f['bundle-weight'],
      'pallet-weight': f['pallet-weight'],
      'max-gross': f['max-gross'],
    };
    return Object.entries(options).filter(([, value]) => value);
  }

  let shownList = null; // the id of the list shown
  let pollTimer = null;

  // A row per order: which order it is, as the list gave it, then its figures or its refusal.
  function orderRow(order) {
    const row = document.createElement('tr');
    const cells = [String(order.line), order.order || '', order.customer || '', order.date || '',
      order.code || ''];
    if (order.report) {
      const counts = order.report.order || {};
      cells.push(counts.bundles === undefined ? '' : String(counts.bundles),
        counts.pallets === undefined || counts.pallets === null ? '' : String(counts.pallets),
        order.report.textLines[0] || '');
    } else {
      cells.push('', '', T['order-refused'] + order.error);
      row.className = 'refused';
    }
    for (const value of cells) {
      const cell = document.createElement('td');
      cell.textContent = value;
      row.append(cell);
    }
    return row;
  }

  // The files of a done list the server is still making.
  function filesPending(list) {
    return list.state === 'done' && Array.isArray(list.filesPending) ? list.filesPending : [];
  }

  function showList(list) {
    $('order-list-name').textContent = list.name;
    $('order-list-state').textContent = stateLine(list);
    const running = list.state === 'queued' || list.state === 'running';
    $('order-list-progress').hidden = !running;
    $('order-list-progress').max = Math.max(list.progress.rows, 1);
    $('order-list-progress').value = list.progress.done;
    const done = list.state === 'done';
    $('order-list-files').hidden = !done;
    for (const name of FILES) {
      const link = $('file-' + name.replace('.', '-'));
      const path = done && list.files && list.files[name];
      link.hidden = !path;
      if (path) link.href = path;
    }
    const pending = filesPending(list);
    $('order-list-pending').hidden = pending.length === 0;
    $('order-list-pending').textContent =
      pending.length ? T['files-pending'].replace('{files}', pending.join(', ')) : '';
    $('order-table').hidden = !(done && list.orders);
    $('order-rows').replaceChildren(...(done && list.orders ? list.orders.orders.map(orderRow) : []));
    if (done && list.labelsProblem) $('order-list-state').textContent += '. ' + list.labelsProblem;
  }

  // The list's state until it is no longer queued or running and none of its files is still
  // being made.
  const openList = saying(async (id) => {
    clearTimeout(pollTimer);
    shownList = id;
    const list = await apiJson('/api/v1/order-lists/' + id);
    if (shownList !== id) return;
    showList(list);
    if (list.state === 'queued' || list.state === 'running' || filesPending(list).length)
      pollTimer = setTimeout(() => openList(id), POLL_MS);
    else {
      showEarlierLists().catch(() => {});
      document.dispatchEvent(new Event('stowly-list-ended'));
    }
  });

  async function sendOrders() {
    const file = $('order-file').files[0];
    if (!file) { $('order-file').focus(); return; }
    const form = new FormData();
    form.append('file', file, file.name);
    for (const [name, value] of listOptions()) form.append(name, value);
    const list = await apiJson('/api/v1/order-lists', { method: 'POST', body: form });
    P.showMessage('');
    showList(list);
    await showEarlierLists();
    openList(list.id);
  }

  async function showEarlierLists() {
    const answer = await apiJson('/api/v1/order-lists?limit=20');
    $('earlier-lists').replaceChildren(...answer.orderLists.map((list) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = T['open-list'];
      button.setAttribute('aria-label', T['open-list'] + ' ' + list.name + ' ' + list.sentAt);
      button.addEventListener('click', () => openList(list.id));
      item.append(button, ' ' + list.name + ', ' + shownTime(list.sentAt) +
        ', ' + list.sentBy + ': ' + stateLine(list));
      return item;
    }));
  }

  // A file of the server's, which needs the token, saved under its own name.
  const fetchFile = saying(async (path, name) => {
    const response = await api(path);
    P.download(name, await response.blob());
  });

  // ---- the load on the screen's files

  const reportFile = saying(async (output, suffix) => {
    const request = await P.shownRequest();
    if (!request) return;
    const response = await api('/api/v1/report?output=' + output, {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(request),
    });
    P.download(P.fileStem() + suffix, await response.blob());
  });

  // The calls for the other parts of the served page (history.js).
  window.StowlyPlant = { apiJson, saying, shownTime, shownDay };

  // ---- start

  async function start() {
    // The server is there when its health check answers on the page's own origin.
    try {
      const health = await fetch('/api/v1/health');
      if (!health.ok || (await health.json()).status !== 'ok') return;
    } catch (e) {
      return;
    }
    $('sign-in').addEventListener('submit', (event) => {
      event.preventDefault();
      keepToken($('token').value.trim());
      $('token').value = '';
      signIn();
    });
    $('sign-out').addEventListener('click', () => signedOut(''));
    $('product-search').addEventListener('submit', (event) => {
      event.preventDefault();
      saying(searchProducts)(false);
    });
    $('product-more').addEventListener('click', () => saying(searchProducts)(true));
    $('product-add').addEventListener('click', addProduct);
    $('product-editor').addEventListener('submit', (event) => {
      event.preventDefault();
      saying(saveProduct)();
    });
    $('product-cancel').addEventListener('click', closeEditor);
    $('order-file').addEventListener('change', () => {
      const file = $('order-file').files[0];
      $('order-file-name').textContent = file ? file.name : '';
    });
    $('orders-send').addEventListener('submit', (event) => {
      event.preventDefault();
      saying(sendOrders)();
    });
    for (const name of FILES)
      $('file-' + name.replace('.', '-')).addEventListener('click', (event) => {
        event.preventDefault();
        fetchFile(event.currentTarget.getAttribute('href'), name);
      });
    $('download-labels').addEventListener('click', () => reportFile('labels-pdf', '.pdf'));
    $('download-pattern').addEventListener('click', () => reportFile('pattern-csv', '.csv'));
    document.body.classList.add('with-server');
    if (token()) await signIn();
    else signedOut();
    document.body.dataset.server = '1';
  }

  start();
})();
