// Drives the web build in headless Chromium as a player's browser would:
//  1. a scripted run of the first level (the native replay's input, seed and fixed step):
//     its frames against the native game's pictures of the same frames, and its trace;
//  2. a reload: what the run stored comes back from IndexedDB;
//  3. a broken stored file: set aside and the game starts from its defaults, as natively;
//  4. a finger dragged across the page itself starts the runner;
//  5. a scripted minimise: the game stops for its time and then goes on.
// Usage: node browser_test.mjs PAGE_DIR NATIVE_SHOTS_DIR INPUT_SCRIPT OUT_DIR
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [pageDir, nativeDir, inputScript, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: node browser_test.mjs PAGE_DIR NATIVE_SHOTS_DIR INPUT_SCRIPT OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// The scripted run: the same arguments as the native reference (web/test/run.sh).
const kRunArgs = "--mute --size 360x640 --scene PlayScene --seed 1 --fixed-dt 0.025 --frames 1000";
const kShotEvery = 250;
// A pixel differs when a channel is off by more than this; two rasterisers (SwiftShader
// here, Mesa natively) disagree on edges and blending by a few steps.
const kChannelTolerance = 40;
const kMaxDifferingShare = 0.02;

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = http.createServer((req, res) => {
  const file = path.join(pageDir, decodeURIComponent(new URL(req.url, "http://x").pathname));
  if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file)) {
    res.writeHead(404);
    return res.end();
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/stardash.html`;

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
};

// Opens the page with `args`; `files` are written into the page's file system before the
// game starts. Resolves once the first frame is drawn.
const pageLogs = {};
async function open(page, args, files = {}, name = "page") {
  await page.evaluateOnNewDocument((files) => {
    window.sdBeforeStart = (Module, FS) => {
      for (const [name, text] of Object.entries(files)) {
        FS.mkdirTree(name.substring(0, name.lastIndexOf("/")) || "/");
        FS.writeFile(name, text);
      }
      Module.onRunEnded = (code) => { Module.sdExit = code; };
    };
  }, files);
  const log = (pageLogs[name] = []);
  const onConsole = (m) => log.push(m.text());
  const onError = (e) => log.push("page error: " + e.message);
  page.on("console", onConsole);
  page.on("pageerror", onError);
  const opened = Date.now();
  await page.goto(base + "?args=" + encodeURIComponent(args));
  await page.waitForFunction(() => window.Module && Module.sdFirstFrameMs !== undefined, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => Module.sdFirstFrameMs);
  return { log, firstFrameMs, testClockMs: Date.now() - opened,
           done: () => { page.off("console", onConsole); page.off("pageerror", onError); } };
}

const waitForEnd = (page, ms) =>
  page.waitForFunction(() => Module.sdExit !== undefined, { timeout: ms, polling: 250 });

const readText = (page, file) => page.evaluate((f) => FS.analyzePath(f).exists ? FS.readFile(f, { encoding: "utf8" }) : null, file);

// Every file below the page's data folder (the IndexedDB mount), name -> text.
const storedFiles = (page) =>
  page.evaluate(() => {
    const out = {};
    const walk = (dir) => {
      for (const n of FS.readdir(dir)) {
        if (n === "." || n === "..") continue;
        const p = dir + "/" + n;
        if (FS.isDir(FS.stat(p).mode)) walk(p);
        else out[p] = FS.readFile(p, { encoding: "utf8" });
      }
    };
    walk("/libsdl");
    return out;
  });

const traceOf = (text) => (text || "").split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l));

// Share of pixels that differ between two PNGs (data URLs), decoded by the browser itself.
const comparePng = (page, a, b, tol) =>
  page.evaluate(async (a, b, tol) => {
    const load = async (url) => {
      const img = await createImageBitmap(await (await fetch(url)).blob());
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
    let differing = 0, blank = true;
    for (let i = 0; i < x.data.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(x.data[i + k] - y.data[i + k]));
      if (d > tol) differing++;
      if (x.data[i] !== x.data[0] || x.data[i + 1] !== x.data[1] || x.data[i + 2] !== x.data[2]) blank = false;
    }
    return { share: differing / (x.width * x.height), blank };
  }, a, b, tol);

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: "new",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--mute-audio"],
});
const figures = {};
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 1 });

  // 1. The scripted run.
  const run = await open(page, `${kRunArgs} --input /test/run.jsonl --trace /tmp/trace.jsonl ` +
                               `--screenshot-every ${kShotEvery} --screenshot-dir /test/shots`,
                         { "/test/run.jsonl": fs.readFileSync(inputScript, "utf8") }, "run");
  figures.firstFrameMs = Math.round(run.firstFrameMs);
  const started = Date.now();
  const f0 = await page.evaluate(() => Module.sdFrames);
  await waitForEnd(page, 600000);
  const f1 = await page.evaluate(() => Module.sdFrames);
  figures.fps = (f1 - f0) / ((Date.now() - started) / 1000);
  check(run.firstFrameMs > 0, `first frame drawn ${figures.firstFrameMs} ms after the page opened`);
  check(f1 === 1000 && (await page.evaluate(() => Module.sdExit)) === 0,
        `the scripted run ended after its 1000 frames (${f1}), ${figures.fps.toFixed(1)} frames per second`);
  await page.screenshot({ path: path.join(outDir, "page.png") });
  run.done();

  const trace = traceOf(await readText(page, "/tmp/trace.jsonl"));
  const statuses = trace.filter((e) => e.event === "level_status").map((e) => e.status);
  check(JSON.stringify(statuses) === JSON.stringify(["START", "PLAY", "END"]),
        `the run started, played and finished the level (${statuses.join(", ")})`);
  const zs = trace.filter((e) => e.event === "state" && e.z !== undefined).map((e) => e.z);
  check(zs.length > 5 && Math.abs(zs[zs.length - 1] - zs[0]) > 50,
        `the runner ran (z from ${zs[0]?.toFixed(1)} to ${zs[zs.length - 1]?.toFixed(1)} over ${zs.length} seconds)`);

  const nativeShots = fs.readdirSync(nativeDir).filter((n) => n.endsWith(".png")).sort();
  const webShots = await page.evaluate(() =>
    FS.readdir("/test/shots").filter((n) => n.endsWith(".png")).sort());
  check(nativeShots.length > 0 && JSON.stringify(nativeShots) === JSON.stringify(webShots),
        `the same frames pictured (${webShots.join(" ")})`);
  figures.differing = [];
  for (const n of nativeShots.filter((n) => webShots.includes(n))) {
    const web = await page.evaluate((n) => {
      let s = "";
      const b = FS.readFile("/test/shots/" + n);
      for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
      return "data:image/png;base64," + btoa(s);
    }, n);
    fs.writeFileSync(path.join(outDir, "web-" + n), Buffer.from(web.split(",")[1], "base64"));
    const native = "data:image/png;base64," + fs.readFileSync(path.join(nativeDir, n)).toString("base64");
    const r = await comparePng(page, web, native, kChannelTolerance);
    figures.differing.push(r.share);
    check(r.share !== undefined && r.share <= kMaxDifferingShare && !r.blank,
          `${n}: ${r.size ?? `${(100 * r.share).toFixed(2)} % of the pixels differ from the native frame`}` +
          `${r.blank ? " (a blank picture)" : ""}`);
  }

  // 2. A reload: the progress the run stored comes back from the browser's storage.
  const levelLoads = (t) => t.filter((e) => e.event === "level_load").map((e) => e.level);
  const stored = await storedFiles(page);
  const settingsPath = Object.keys(stored).find((p) => p.endsWith("/settings.json"));
  check(settingsPath !== undefined && /"Level": 1\b/.test(stored[settingsPath]),
        `the won level is stored (${settingsPath}: ${JSON.stringify(stored[settingsPath])})`);
  check(JSON.stringify(levelLoads(trace)) === "[0]", "the run played the first level");
  const reload = await open(page, "--mute --size 360x640 --scene PlayScene --frames 20 --trace /tmp/trace.jsonl", {}, "reload");
  await waitForEnd(page, 120000);
  const reloaded = levelLoads(traceOf(await readText(page, "/tmp/trace.jsonl")));
  check(JSON.stringify(reloaded) === "[1]" && !reload.log.some((l) => l.includes("stored settings")),
        `after a reload the game goes on at the next level (${reloaded})`);
  reload.done();

  // 3. A broken stored file, put in the browser's storage as a crash mid-write would leave it.
  const broken = '{"ints": {"level": 3, ';
  await page.evaluate((p, text) => new Promise((done) => {
    FS.writeFile(p, text);
    FS.syncfs(false, done);
  }), settingsPath, broken);
  const afterBreak = await open(page, "--mute --size 360x640 --scene PlayScene --trace /tmp/trace.jsonl",
                                {}, "broken");
  const kept = Object.entries(await storedFiles(page)).filter(([p]) => p.includes("settings.json.corrupt-"));
  check(kept.length === 1 && kept[0][1] === broken, `the broken file is kept as ${kept.map(([p]) => p).join(", ")}`);
  check(afterBreak.log.some((l) => l.includes("unreadable") && l.includes("continuing with defaults")),
        "the game says so and goes on with its defaults");
  const fromDefaults = levelLoads(traceOf(await readText(page, "/tmp/trace.jsonl")));
  check(JSON.stringify(fromDefaults) === "[0]", `and starts again from the first level (${fromDefaults})`);

  // 4. A finger on the page itself: down at the lower middle, pushed up, held.
  const before = await page.evaluate(() => Module.sdFrames);
  await page.touchscreen.touchStart(180, 500);
  for (let i = 1; i <= 10; i++) {
    await page.touchscreen.touchMove(180, 500 - i * 12);
    await new Promise((r) => setTimeout(r, 30));
  }
  await new Promise((r) => setTimeout(r, 3000));
  await page.screenshot({ path: path.join(outDir, "dragged.png") });
  await page.touchscreen.touchEnd();
  const dragTrace = traceOf(await readText(page, "/tmp/trace.jsonl"));
  const dragStatuses = dragTrace.filter((e) => e.event === "level_status").map((e) => e.status);
  const dz = dragTrace.filter((e) => e.event === "state" && e.z !== undefined).map((e) => e.z);
  check(dragStatuses.includes("PLAY") && dz.length >= 2 && Math.abs(dz[dz.length - 1] - dz[0]) > 1,
        `a drag on the page starts the runner (${dragStatuses.join(", ")}; z ${dz[0]?.toFixed(1)} to ` +
        `${dz[dz.length - 1]?.toFixed(1)}; ${(await page.evaluate(() => Module.sdFrames)) - before} frames)`);
  afterBreak.done();

  // 5. Minimised for a second by the script: no frame runs meanwhile, then the run goes on.
  const away = await open(page, "--mute --size 360x640 --scene PlayScene --fixed-dt 0.025 --frames 80 " +
                                "--input /test/away.jsonl",
                          { "/test/away.jsonl": '{"frame": 20, "type": "app", "event": "minimize", "for": 1}\n' },
                          "away");
  const awayStarted = Date.now();
  const ended = await waitForEnd(page, 30000).then(() => true, () => false);
  const awayFrames = await page.evaluate(() => Module.sdFrames);
  const awaySeconds = (Date.now() - awayStarted) / 1000;
  check(ended && awayFrames === 80 && awaySeconds >= 1 &&
        away.log.some((l) => l.includes("app in the background: paused")) &&
        away.log.some((l) => l.includes("app back on the screen: running")),
        `a minimised page comes back after its second (${awayFrames} of 80 frames in ${awaySeconds.toFixed(1)} s)`);
  away.done();
} finally {
  for (const [name, log] of Object.entries(pageLogs)) fs.writeFileSync(path.join(outDir, name + ".log"), log.join("\n") + "\n");
  await browser.close();
  server.close();
}
fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 1) + "\n");
if (failures.length) {
  console.error(`browser test: ${failures.length} failed`);
  process.exit(1);
}
console.log("browser test: all passed");
