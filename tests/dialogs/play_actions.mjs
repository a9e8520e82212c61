// Plays one published movie in the Ruffle player inside headless Chromium,
// clicks the player once the movie traces "READY", and reports what the
// movie traced and which outside addresses it asked the browser to open.
// Usage: node play_actions.mjs <node_modules dir> <chromium> <movie folder> <movie file> <X,Y> <timeout s>
// Prints "trace <text>" per traced line, "open <url> <target window>" per
// request to an address under http://example.invalid/ (answered by the
// runner; nothing leaves the machine), "shot" once the player was saved as
// "<movie file>.png" after the click, then "done". Exit code 0 when the
// browser ran.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";

const [npmDir, chromiumPath, movieDir, movie, clickAt, timeoutText] = process.argv.slice(2);
const [clickX, clickY] = clickAt.split(",").map(Number);
const waitMs = Number(timeoutText) * 1000;
const ruffleDir = join(npmDir, "@ruffle-rs", "ruffle");
const { chromium } = await import(pathToFileURL(join(npmDir, "playwright-core", "index.mjs")).href);
const types = { ".js": "text/javascript", ".wasm": "application/wasm", ".swf": "application/x-shockwave-flash" };

// Only files inside the two folders are served; no path may climb out.
function fileIn(root, urlPath) {
  const rel = normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, "");
  if (rel.startsWith("..") || rel.includes(`${sep}..${sep}`)) return null;
  const full = join(root, rel);
  if (!full.startsWith(root + sep)) return null;
  try { return statSync(full).isFile() ? full : null; } catch { return null; }
}

// The player lets the movie open addresses, as a published page would.
const page = `<!doctype html><html><head><meta charset="utf-8">
<script>window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = { logLevel: "info", autoplay: "on", unmuteOverlay: "hidden",
  splashScreen: false, letterbox: "off", warnOnUnsupportedContent: false, contextMenu: "off",
  openUrlMode: "allow", allowNetworking: "all", publicPath: "/ruffle/", preferredRenderer: "canvas" };</script>
<script src="/ruffle/ruffle.js"></script></head><body style="margin:0">
<div id="stage"></div>
<script>window.addEventListener("load", () => {
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "200px"; player.style.height = "100px";
  document.getElementById("stage").appendChild(player);
  player.ruffle().load("/movie/${encodeURIComponent(movie)}");
});</script></body></html>`;

const server = createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  if (url.pathname === "/") { res.writeHead(200, { "Content-Type": "text/html" }); res.end(page); return; }
  let file = null;
  if (url.pathname.startsWith("/ruffle/")) file = fileIn(ruffleDir, url.pathname.slice(8));
  else if (url.pathname.startsWith("/movie/")) file = fileIn(movieDir, url.pathname.slice(7));
  if (!file) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { "Content-Type": types[file.slice(file.lastIndexOf("."))] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

const profile = mkdtempSync(join(tmpdir(), "qz-chromium-"));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking", "--no-first-run",
           "--disable-component-update", "--disable-sync"],
  });
  let opened;
  const openedOnce = new Promise((resolve) => { opened = resolve; });
  // A new window for "_blank" and the like; the page itself otherwise.
  await context.route("http://example.invalid/**", (route) => {
    // A window still being made has no frame yet: a new window.
    let tab = null;
    try { tab = route.request().frame().page(); } catch { tab = null; }
    console.log(`open ${route.request().url()} ${tab === main ? "same-window" : "new-window"}`);
    opened();
    route.fulfill({ status: 200, contentType: "text/plain", body: "ok" });
  });
  const main = await context.newPage();
  let ready;
  const readied = new Promise((resolve) => { ready = resolve; });
  let queue = Promise.resolve();
  main.on("console", (msg) => { queue = queue.then(async () => {
    const args = msg.args();
    const format = args.length ? String(await args[0].jsonValue().catch(() => "")) : "";
    const marker = format.match(/^%cINFO%c web\/src\/log_adapter\.rs:\d+%c /);
    if (!marker) return;
    for (const line of format.slice(marker[0].length).split("\n")) {
      console.log(`trace ${line}`);
      if (line === "READY") ready();
    }
  }); });
  await main.goto(`http://127.0.0.1:${server.address().port}/`);
  let timer;
  const timeout = new Promise((r) => { timer = setTimeout(() => r("timeout"), waitMs); });
  if ((await Promise.race([readied.then(() => "ready"), timeout])) === "ready") {
    await main.waitForTimeout(300);
    await main.locator("ruffle-player").screenshot({ path: join(movieDir, `${movie}.png`) });
    console.log("shot");
    const box = await main.locator("ruffle-player").boundingBox();
    await main.mouse.click(box.x + clickX, box.y + clickY);
    await Promise.race([openedOnce, timeout]);
  }
  clearTimeout(timer);
  console.log("done");
} finally {
  if (context) await context.close();
  server.closeAllConnections();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
