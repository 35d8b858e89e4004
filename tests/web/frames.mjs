// Times each phase of every boss at the highest tier on the site's benchmark page, in Chromium, and prints the
// lines that pelka-frames prints natively: node tests/web/frames.mjs [FRAMES_OF_EACH_PHASE].
// tools/web/frames_ratio.sh runs the two by turns and compares them.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, openPage, startServer } from './support.js';

const frames = Number(process.argv[2] ?? 600);
const folder = mkdtempSync(join(tmpdir(), 'pelka-frames-'));
const server = await startServer(folder);
const browser = await launchBrowser();
try {
  const { page, errors } = await openPage({}, browser);
  await page.goto(`${server.url}bench.html?frames=${frames}`);
  // Until it is done, fails, or is stopped by the page with a message, as a site that is not whole is.
  const over = () => page.evaluate(() =>
    performance.getEntriesByName('pelka-bench').length > 0 || !document.getElementById('message').hidden);
  while (errors.length === 0 && !(await over())) await page.waitForTimeout(500);
  const lines = await page.evaluate(() => performance.getEntriesByName('pelka-bench')[0]?.detail.lines);
  if (!lines || errors.length > 0) {
    const shown = await page.locator('#message').textContent();
    throw new Error(`the benchmark page failed: ${[shown, ...errors].join(' | ')}`);
  }
  console.log(lines.join('\n'));
} finally {
  await browser.close();
  server.child.kill('SIGTERM');
  rmSync(folder, { recursive: true, force: true });
}
