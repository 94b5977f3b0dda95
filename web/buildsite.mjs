// Lays out the site: the page with its texts filled in from the core's one table of texts, the
// module, the script and the styles, all in one folder that opens from file:// or any server.
//   node web/buildsite.mjs <stowly.js> <site folder>
import { createRequire } from 'node:module';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const [modulePath, siteDir] = process.argv.slice(2);
if (!modulePath || !siteDir) {
  console.error('usage: node buildsite.mjs <stowly.js> <site folder>');
  process.exit(2);
}
const source = dirname(fileURLToPath(import.meta.url));
const StowlyModule = createRequire(import.meta.url)(resolve(modulePath));
const M = await StowlyModule();
const page = JSON.parse(M.UTF8ToString(M.ccall('stowly_texts', 'number', [], [])));
// The vehicles "Машина" offers, from the core's table.
page.vehicles = JSON.parse(M.UTF8ToString(M.ccall('stowly_vehicles', 'number', [], [])));

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;')
  .replace(/>/g, '&gt;').replace(/"/g, '&quot;');
let missing = [];
const html = readFileSync(join(source, 'index.html'), 'utf8').replace(/\{\{([a-z-]+)\}\}/g,
  (match, key) => {
    if (key === 'texts-json') return JSON.stringify(page).replace(/</g, '\\u003c');
    if (!(key in page.texts)) { missing.push(key); return match; }
    return escapeHtml(page.texts[key]);
  });
if (missing.length) {
  console.error('buildsite: no text for ' + missing.join(', '));
  process.exit(1);
}
mkdirSync(siteDir, { recursive: true });
writeFileSync(join(siteDir, 'index.html'), html);
copyFileSync(modulePath, join(siteDir, 'stowly.js'));
for (const file of ['page.js', 'plant.js', 'history.js', 'style.css'])
  copyFileSync(join(source, file), join(siteDir, file));
