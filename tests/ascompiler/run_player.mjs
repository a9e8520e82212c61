// Plays SWF movies in the Ruffle player inside headless Chromium and prints
// what their scripts trace.
// Usage: node run_player.mjs [--screenshot] [--click X,Y] [--press KEY] [--timeout S] [--size WxH] [--shots T,...]
//        <node_modules dir> <chromium> <movie folder> <movie file>...
// For each movie, in order, prints "trace <n> <text>" per traced line (n is
// the movie's index) until the movie traces "END" or 60 seconds pass, then
// "done <n>" or "timeout <n>". Exit code 0 when the browser ran.
// With --screenshot, once a movie has traced "END" the player (200 x 100
// pixels) is saved as "<movie file>.png" in the movie folder and
// "shot <n>" is printed after "done <n>".
// With --click and --press, once a movie traces "READY" the runner clicks at
// (X, Y) of the player and then presses KEY (a Playwright key name), as a
// user would; --timeout replaces the 60 seconds of waiting for "END".
// With --errors the player's own errors and warnings are printed as
// "error <n> <text>" and "warn <n> <text>", and every error and warning
// message of the browser (the player's among them) as
// "console <n> <type> <text> at <address>" (page errors with type "pageerror").
// --size WxH gives the player another size than 200 x 100 pixels.
// --renderer wgpu-webgl draws through WebGL (software in headless Chromium)
// instead of the canvas renderer, which leaves filters such as blur out.
// --shots T1,T2,... (milliseconds) saves the player at those times after its
// drawing surface appears, as "<movie file>-t<T>.png" in the movie folder,
// printing "shot <n> <T> <elapsed>", and waits for no "END".
// With QZ_PLAYER_DEBUG=1 the other console messages and the requests go to
// standard error.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";

const args = process.argv.slice(2);
const options = {};
while (args.length && args[0].startsWith("--")) {
  const name = args.shift().slice(2);
  options[name] = name === "screenshot" || name === "errors" ? true : args.shift();
}
const errors = options.errors === true;
const screenshot = options.screenshot === true;
const click = options.click ? options.click.split(",").map(Number) : null;
const press = options.press || null;
const shots = options.shots ? options.shots.split(",").map(Number).sort((a, b) => a - b) : null;
const waitMs = options.timeout ? Number(options.timeout) * 1000 : 60000;
const renderer = options.renderer === "wgpu-webgl" ? "wgpu-webgl" : "canvas";
const [playerWidth, playerHeight] = (options.size || "200x100").split("x").map((v) => Math.trunc(Number(v)) || 0);
const [npmDir, chromiumPath, movieDir, ...movies] = args;
const ruffleDir = join(npmDir, "@ruffle-rs", "ruffle");
const { chromium } = await import(pathToFileURL(join(npmDir, "playwright-core", "index.mjs")).href);

const types = { ".js": "text/javascript", ".wasm": "application/wasm", ".swf": "application/x-shockwave-flash",
                ".html": "text/html", ".txt": "text/plain", ".map": "application/json" };

// Only files inside the two folders are served; no path may climb out.
function fileIn(root, urlPath) {
  const rel = normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, "");
  if (rel.startsWith("..") || rel.includes(`${sep}..${sep}`)) return null;
  const full = join(root, rel);
  if (!full.startsWith(root + sep)) return null;
  try { return statSync(full).isFile() ? full : null; } catch { return null; }
}

function page(movie) {
  return `<!doctype html><html><head><meta charset="utf-8">
<script>window.RufflePlayer = window.RufflePlayer || {};
// info level carries trace() output; the canvas renderer needs no GPU.
window.RufflePlayer.config = { logLevel: "info", autoplay: "on", unmuteOverlay: "hidden",
  splashScreen: false, letterbox: "off", warnOnUnsupportedContent: false, contextMenu: "off",
  openUrlMode: "deny", allowNetworking: "all", publicPath: "/ruffle/", preferredRenderer: "${renderer}" };</script>
<script src="/ruffle/ruffle.js"></script></head><body>
<div id="stage"></div>
<script>window.addEventListener("load", () => {
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "${playerWidth}px"; player.style.height = "${playerHeight}px";
  document.getElementById("stage").appendChild(player);
  player.ruffle().load("/movie/${movie}");
});</script></body></html>`;
}

// One output line per message, whatever it holds.
function oneLine(text) { return text.replace(/[\r\n]+/g, " | "); }

const server = createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  if (process.env.QZ_PLAYER_DEBUG) console.error(`request ${req.url}`);
  let file = null;
  // The movie's own relative requests (loadVariables) resolve against the page.
  if (url.pathname.startsWith("/page/") && url.pathname.endsWith(".swf")) {
    res.writeHead(200, { "Content-Type": "text/html" });
    res.end(page(encodeURIComponent(url.pathname.slice(6))));
    return;
  }
  if (url.pathname.startsWith("/ruffle/")) file = fileIn(ruffleDir, url.pathname.slice(8));
  else if (url.pathname.startsWith("/movie/")) file = fileIn(movieDir, url.pathname.slice(7));
  else if (url.pathname.startsWith("/page/")) file = fileIn(movieDir, url.pathname.slice(6));
  if (!file) { res.writeHead(404); res.end(); return; }
  const ext = file.slice(file.lastIndexOf("."));
  res.writeHead(200, { "Content-Type": types[ext] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const port = server.address().port;

// The player's pictures at the chosen times, counted from its first frame.
async function takeShots(tab, i, movie) {
  await tab.waitForFunction(() => {
    const el = document.querySelector("ruffle-player");
    return el && el.shadowRoot && el.shadowRoot.querySelector("canvas");
  }, null, { timeout: 30000 });
  const player = tab.locator("ruffle-player");
  const start = Date.now();
  for (const time of shots) {
    const wait = start + time - Date.now();
    if (wait > 0) await tab.waitForTimeout(wait);
    const taken = Date.now() - start;
    await player.screenshot({ path: join(movieDir, `${movie}-t${time}.png`) });
    console.log(`shot ${i} ${time} ${taken}`);
  }
}

const profile = mkdtempSync(join(tmpdir(), "qz-chromium-"));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-quic",
           "--no-first-run", "--disable-component-update", "--disable-sync"],
  });
  for (let i = 0; i < movies.length; i++) {
    const tab = await context.newPage();
    let finish;
    const finished = new Promise((resolve) => { finish = resolve; });
    let ready;
    const readied = new Promise((resolve) => { ready = resolve; });
    // Messages are read one after the other so the traced order is kept.
    let queue = Promise.resolve();
    if (errors) tab.on("pageerror", (e) => { queue = queue.then(() => console.log(`console ${i} pageerror ${oneLine(String(e))}`)); });
    tab.on("console", (msg) => { queue = queue.then(async () => {
      if (errors && (msg.type() === "error" || msg.type() === "warning"))
        console.log(`console ${i} ${msg.type()} ${oneLine(msg.text())} at ${msg.location().url || "?"}`);
      // Ruffle's web build logs what trace() prints at INFO level from its
      // log adapter: "%cINFO%c web/src/log_adapter.rs:N%c <text>" and styles.
      const args = msg.args();
      const format = args.length ? String(await args[0].jsonValue().catch(() => "")) : "";
      const marker = format.match(/^%cINFO%c web\/src\/log_adapter\.rs:\d+%c /);
      // The player's errors and warnings: "%cERROR%c <source>%c <text>".
      const problem = format.match(/^%c(ERROR|WARN)%c \S*%c (.*)$/s);
      if (errors && problem) console.log(`${problem[1].toLowerCase()} ${i} ${problem[2].replace(/\n/g, " ")}`);
      if (!marker) { if (process.env.QZ_PLAYER_DEBUG) console.error(msg.text()); return; }
      for (const line of format.slice(marker[0].length).split("\n")) {
        console.log(`trace ${i} ${line}`);
        if (line === "END") finish("done");
        if (line === "READY") ready();
      }
    }); });
    await tab.goto(`http://127.0.0.1:${port}/page/${movies[i]}`);
    if (shots) {
      await takeShots(tab, i, movies[i]);
      await tab.close();
      continue;
    }
    let timer;
    const timeout = new Promise((r) => { timer = setTimeout(() => r("timeout"), waitMs); });
    if (click || press) {
      if ((await Promise.race([readied.then(() => "ready"), finished, timeout])) === "ready") {
        // Let the frame that traced be shown before acting on it.
        await tab.waitForTimeout(300);
        const box = await tab.locator("ruffle-player").boundingBox();
        if (click) await tab.mouse.click(box.x + click[0], box.y + click[1]);
        if (press) { await tab.waitForTimeout(100); await tab.keyboard.press(press); }
      }
    }
    const outcome = await Promise.race([finished, timeout]);
    clearTimeout(timer);   // a pending timer would keep node running
    console.log(`${outcome} ${i}`);
    if (screenshot && outcome === "done") {
      // The frame whose script traced is drawn after the script ran: give the
      // player a few frames to show it.
      await tab.waitForTimeout(700);
      await tab.locator("ruffle-player").screenshot({ path: join(movieDir, `${movies[i]}.png`) });
      console.log(`shot ${i}`);
    }
    await tab.close();
  }
} finally {
  if (context) await context.close();
  server.closeAllConnections();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
