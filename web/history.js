'use strict';
// The plant's order history on the page served by the plant server: the orders of every list
// calculated, searched by customer, order and days, newest first a page at a time, with the
// server's totals of the whole search. Every figure is the server's: this script asks and
// places the answer. Opened from a file or any other server it does nothing.
(function () {
  const P = window.StowlyPage;
  const plant = window.StowlyPlant;
  if (!P || !plant || !/^https?:$/.test(location.protocol)) return;
  const T = P.texts;
  const $ = (id) => document.getElementById(id);
  const PAGE = '50';

  let after = null;  // the "next" of the last page shown
  let number = 0;    // the search shown: answers of an older one are dropped

  function cell(text, className) {
    const td = document.createElement('td');
    td.textContent = text === null || text === undefined ? '' : String(text);
    if (className) td.className = className;
    return td;
  }

  function historyRow(order) {
    const row = document.createElement('tr');
    const unit = order.unit === 'boxes' ? T['history-in-boxes'] : T['history-in-bundles'];
    const sent = plant.shownTime(order.sentAt);
    const list = document.createElement('td');
    list.textContent = order.listName + ', ' + sent + ', ' + order.sentBy;
    list.title = order.listName + ' (' + order.listId + '), ' + order.line;
    row.append(cell(plant.shownDay(order.date), 'nowrap'), cell(order.order, 'nowrap'), cell(order.customer),
      cell(order.code, 'nowrap'),
      cell(order.quantity + ' ' + unit, 'number'), cell(order.bundles, 'number'),
      cell(order.pallets, 'number'), list, cell(order.problem));
    if (order.problem !== null) row.className = 'refused';
    return row;
  }

  // A page of the search; `more` appends the next one to those shown.
  async function search(more) {
    const mine = more ? number : ++number;
    const query = new URLSearchParams({ limit: PAGE });
    for (const name of ['customer', 'order', 'from', 'to']) {
      const value = $('history-' + name).value.trim();
      if (value) query.set(name, value);
    }
    if (more && after !== null) query.set('after', after);
    const page = await plant.apiJson('/api/v1/order-history?' + query);
    if (mine !== number) return;
    const rows = page.orders.map(historyRow);
    if (more) $('history-rows').append(...rows);
    else $('history-rows').replaceChildren(...rows);
    after = page.next;
    $('history-more').hidden = page.next === null;
    $('history-none').hidden = $('history-rows').children.length > 0;
    $('history-table').hidden = !$('history-none').hidden;
    $('history-totals').textContent = T['history-totals']
      .replace('{orders}', page.total.orders).replace('{refused}', page.total.refused)
      .replace('{pallets}', page.total.pallets);
  }

  $('history-search').addEventListener('submit', (event) => {
    event.preventDefault();
    plant.saying(search)(false);
  });
  $('history-more').addEventListener('click', () => plant.saying(search)(true));
  // Signed in, and each time a list ends, the search shown is asked again.
  for (const event of ['stowly-signed-in', 'stowly-list-ended'])
    document.addEventListener(event, () => plant.saying(search)(false));
})();
