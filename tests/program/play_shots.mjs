// Plays a published movie in the Ruffle player inside headless Chromium and
// saves the player's picture at chosen times, so that a script can check
// what the movie shows at those moments.
// Usage: node play_shots.mjs <node_modules dir> <chromium> <movie folder> <movie file>
//        <width>x<height> <times in ms, comma separated> <png prefix>
// Times count from the moment the player's drawing surface appears. For each
// time it saves "<prefix><time>.png" and prints "shot <time> <elapsed>"
// (elapsed: the time the shot was really taken). The player's errors are
// printed as "console <type> <text>". Exit code 0 when the browser ran.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";

const [npmDir, chromiumPath, movieDir, movie, size, timeList, prefix] = process.argv.slice(2);
const [width, height] = size.split("x").map((v) => Math.trunc(Number(v)) || 0);
const times = timeList.split(",").map(Number).sort((a, b) => a - b);
const ruffleDir = join(npmDir, "@ruffle-rs", "ruffle");
const { chromium } = await import(pathToFileURL(join(npmDir, "playwright-core", "index.mjs")).href);

const types = { ".js": "text/javascript", ".wasm": "application/wasm", ".swf": "application/x-shockwave-flash",
                ".html": "text/html", ".map": "application/json" };

// Only files inside the two folders are served; no path may climb out.
function fileIn(root, urlPath) {
  const rel = normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, "");
  if (rel.startsWith("..") || rel.includes(`${sep}..${sep}`)) return null;
  const full = join(root, rel);
  if (!full.startsWith(root + sep)) return null;
  try { return statSync(full).isFile() ? full : null; } catch { return null; }
}

const page = `<!doctype html><html><head><meta charset="utf-8">
<style>body { margin: 0; }</style>
<script>window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = { autoplay: "on", unmuteOverlay: "hidden", splashScreen: false, letterbox: "off",
  warnOnUnsupportedContent: false, contextMenu: "off", openUrlMode: "deny", publicPath: "/ruffle/",
  preferredRenderer: "canvas" };</script>
<script src="/ruffle/ruffle.js"></script></head><body>
<div id="stage"></div>
<script>window.addEventListener("load", () => {
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "${width}px"; player.style.height = "${height}px";
  document.getElementById("stage").appendChild(player);
  player.ruffle().load("/movie/${encodeURIComponent(movie)}");
});</script></body></html>`;

const server = createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  let file = null;
  if (url.pathname === "/") {
    res.writeHead(200, { "Content-Type": "text/html" });
    res.end(page);
    return;
  }
  if (url.pathname.startsWith("/ruffle/")) file = fileIn(ruffleDir, url.pathname.slice(8));
  else if (url.pathname.startsWith("/movie/")) file = fileIn(movieDir, url.pathname.slice(7));
  if (!file) { res.writeHead(404); res.end(); return; }
  const ext = file.slice(file.lastIndexOf("."));
  res.writeHead(200, { "Content-Type": types[ext] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

const profile = mkdtempSync(join(tmpdir(), "qz-shots-"));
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
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  await tab.waitForFunction(() => {
    const el = document.querySelector("ruffle-player");
    return el && el.shadowRoot && el.shadowRoot.querySelector("canvas");
  }, null, { timeout: 30000 });
  const player = tab.locator("ruffle-player");
  const start = Date.now();
  for (const time of times) {
    const wait = start + time - Date.now();
    if (wait > 0) await tab.waitForTimeout(wait);
    const taken = Date.now() - start;
    await player.screenshot({ path: `${prefix}${time}.png` });
    console.log(`shot ${time} ${taken}`);
  }
} finally {
  if (context) await context.close();
  server.closeAllConnections();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
