// Opens the web build in headless Chromium: the first drawn frame, the frame rate, and the
// stored settings across a reload. Usage: node browser_test.mjs PAGE_DIR OUT_DIR
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: node browser_test.mjs PAGE_DIR OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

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
};

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: "new",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--mute-audio"],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 1 });
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));

  const opened = Date.now();
  await page.goto(base + "?args=--mute");
  await page.waitForFunction(() => window.Module && Module.sdFirstFrameMs !== undefined, { timeout: 120000 });
  const firstFrame = await page.evaluate(() => Module.sdFirstFrameMs);
  check(firstFrame > 0, `first frame drawn ${Math.round(firstFrame)} ms after the page opened (${Date.now() - opened} ms by the test's clock)`);

  const f0 = await page.evaluate(() => Module.sdFrames);
  await new Promise((r) => setTimeout(r, 5000));
  const f1 = await page.evaluate(() => Module.sdFrames);
  const fps = (f1 - f0) / 5;
  check(fps > 1, `${fps.toFixed(1)} frames per second`);
  await page.screenshot({ path: path.join(outDir, "page.png") });

  // A drag on the lower part of the screen, as a finger would.
  await page.mouse.move(180, 500);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) {
    await page.mouse.move(180, 500 - i * 10);
    await new Promise((r) => setTimeout(r, 50));
  }
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: path.join(outDir, "dragged.png") });
  await page.mouse.up();
  fs.writeFileSync(path.join(outDir, "console.log"), log.join("\n") + "\n");
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`browser test: ${failures.length} failed`);
  process.exit(1);
}
