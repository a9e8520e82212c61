// Opens a published HTML page in headless Chromium, as a user's browser
// would (its default rule for sound and autoplay: no click is given), and
// saves a screenshot of the movie it embeds.
// Usage: node open_page.mjs <node_modules dir> <chromium> <folder> <page> <png> <width>x<height> [file]
// Serves the folder on the loopback address (nothing outside it), opens the
// page, waits until the page's player has drawn the movie and saves the
// top-left width x height pixels of the movie's element as the PNG. Prints
// "shot" when saved, and the browser's errors as "console <type> <text>".
// With "file" the page is opened from its file:// address instead; what the
// page then shows as text is printed as "text <text>" (one line) once the
// page has loaded. Exit code 0 when the browser ran.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";

const [npmDir, chromiumPath, folder, pageName, pngPath, size, mode] = process.argv.slice(2);
const fromDisk = mode === "file";
const [width, height] = size.split("x").map(Number);
const { chromium } = await import(pathToFileURL(join(npmDir, "playwright-core", "index.mjs")).href);

const types = { ".js": "text/javascript", ".wasm": "application/wasm", ".swf": "application/x-shockwave-flash",
                ".html": "text/html" };

function fileIn(root, urlPath) {
  const rel = normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, "");
  if (rel.startsWith("..") || rel.includes(`${sep}..${sep}`)) return null;
  const full = join(root, rel);
  if (!full.startsWith(root + sep)) return null;
  try { return statSync(full).isFile() ? full : null; } catch { return null; }
}

const server = createServer((req, res) => {
  const file = fileIn(folder, new URL(req.url, "http://127.0.0.1").pathname);
  if (!file) { res.writeHead(404); res.end(); return; }
  const ext = file.slice(file.lastIndexOf("."));
  res.writeHead(200, { "Content-Type": types[ext] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

// The page as a file: what it says, and what the player's element says.
async function openFromDisk(tab) {
  await tab.goto(pathToFileURL(join(folder, pageName)).href);
  await tab.waitForLoadState("load");
  // Let the player's script act on the page, as it would for a user.
  await tab.waitForTimeout(1500);
  console.log(`text ${(await tab.evaluate(() => document.body.innerText)).replace(/\s+/g, " ").trim()}`);
  const player = await tab.evaluate(() => {
    const el = document.querySelector("ruffle-object, ruffle-embed");
    return el && el.shadowRoot ? el.shadowRoot.textContent.replace(/\s+/g, " ").trim() : "";
  });
  console.log(`player ${player}`);
  await tab.screenshot({ path: pngPath });
  console.log("shot");
}

async function openFromServer(tab) {
  await tab.goto(`http://127.0.0.1:${server.address().port}/${encodeURIComponent(pageName)}`);
  // The player puts its own element where the embedding tags were.
  const movie = tab.locator("ruffle-object, ruffle-embed").first();
  await movie.waitFor({ state: "visible", timeout: 30000 });
  // Its drawing surface appears once the movie runs; give it a few frames.
  await tab.waitForFunction(() => {
    const el = document.querySelector("ruffle-object, ruffle-embed");
    return el && el.shadowRoot && el.shadowRoot.querySelector("canvas");
  }, null, { timeout: 30000 });
  await tab.waitForTimeout(1500);
  const box = await movie.boundingBox();
  await tab.screenshot({ path: pngPath, clip: { x: box.x, y: box.y, width, height } });
  console.log("shot");
}

const profile = mkdtempSync(join(tmpdir(), "qz-page-"));
const args = ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-quic", "--no-first-run",
              "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
let context;
try {
  context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath, headless: true, args });
  const tab = await context.newPage();
  tab.on("console", (msg) => {
    if (msg.type() === "error") console.log(`console ${msg.type()} ${msg.text().replace(/[\r\n]+/g, " | ")}`);
  });
  tab.on("pageerror", (e) => console.log(`console pageerror ${String(e).replace(/[\r\n]+/g, " | ")}`));
  if (fromDisk) await openFromDisk(tab);
  else await openFromServer(tab);
} finally {
  if (context) await context.close();
  server.closeAllConnections();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
