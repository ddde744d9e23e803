// The static page's figures, as name=value lines: what its first load reads before any
// language (the page and its WebAssembly), the time until its core is ready, a crack's speed
// against the native command line's on one thread, and the longest task on the page's main
// thread while that crack runs. Run by bench/web-page.sh after bash scripts/build-web.sh.
"use strict";

const fs = require("node:fs");
const {fileURLToPath} = require("node:url");
const lib = require("../tests/web/page/lib");

const loads = Number(process.env.WEB_BENCH_LOADS || 5);
const text = "It was the best of times, it was the worst of times, it was the age of wisdom, it was the age of foolishness, it was the epoch of belief, it was the epoch of incredulity, it was the season of light, it was the season of darkness, it was the spring of hope, it was the winter of despair, we had everything before us, we had nothing before us, we were all going direct to heaven, we were all going direct the other way. In short the period was so far like the present period that some of its noisiest authorities insisted on its being received";

const median = (values) => {
    const s = [...values].sort((a, b) => a - b);
    return s[Math.floor(s.length / 2)];
};

(async () => {
    const browser = await lib.launch();
    try {
        // First load: every file the page reads until its core is ready.
        const readyTimes = [];
        const loadTasks = [];
        let firstLoadBytes = 0;
        let firstLoadFiles = 0;
        for (let i = 0; i < loads; ++i) {
            const files = new Set();
            const page = await lib.openPage(browser, {
                beforeLoad: async (p) => {
                    p.on("request", (r) => { if (r.url().startsWith("file:")) files.add(r.url()); });
                    await p.evaluateOnNewDocument(() => {
                        self.longTasks = [];
                        new PerformanceObserver((list) => {
                            for (const e of list.getEntries()) self.longTasks.push(e.duration);
                        }).observe({type: "longtask", buffered: true});
                    });
                },
            });
            readyTimes.push(await page.evaluate(() => Velmar.page.readyMs));
            loadTasks.push(await page.evaluate(() => self.longTasks.reduce((m, d) => Math.max(m, d), 0)));
            const bytes = [...files].reduce((sum, url) => sum + fs.statSync(fileURLToPath(url)).size, 0);
            if (i === 0) {
                firstLoadBytes = bytes;
                firstLoadFiles = files.size;
                if ([...files].some((url) => url.includes("/languages/"))) throw new Error("a language was loaded before any crack");
            }
            await page.close();
        }
        console.log(`web_first_load_files=${firstLoadFiles}`);
        console.log(`web_first_load_bytes=${firstLoadBytes}`);
        console.log(`web_time_to_ready_ms_median=${median(readyTimes).toFixed(0)}`);
        console.log(`web_time_to_ready_ms_max=${Math.max(...readyTimes).toFixed(0)}`);
        console.log(`web_time_to_ready_loads=${loads}`);
        // While it loads, the main thread reads the core's script once, before the worker takes it.
        console.log(`web_load_longest_task_ms_max=${Math.max(...loadTasks).toFixed(0)}`);

        // A crack of two blocks of size 10 to its end, in the page and natively, one thread.
        const made = lib.runCli(["encrypt", "--size", "10", "--seed", "5", "--letters", "--padding", "nulls", "--", text]);
        const cryptogram = made.stdout.split("\n")[1];
        const page = await lib.openPage(browser, {
            beforeLoad: (p) => p.evaluateOnNewDocument(() => {
                self.longTasks = [];
                new PerformanceObserver((list) => {
                    for (const e of list.getEntries()) self.longTasks.push(e.duration);
                }).observe({type: "longtask", buffered: true});
            }),
        });
        await lib.fill(page, "crack", {text: cryptogram, language: "en", seed: "1"});
        await page.evaluate(() => { self.longTasks.length = 0; });
        const started = Date.now();
        await lib.run(page, "crack");
        const pageWall = (Date.now() - started) / 1000;
        const web = JSON.parse((await lib.shown(page, "crack")).json);
        const tasks = await page.evaluate(() => self.longTasks);
        const stats = await page.$eval("#panel-crack", (s) => s.crackStats);
        const nativeStart = Date.now();
        const native = JSON.parse(lib.runCli(["crack", "--threads", "1", "--seed", "1", "--language", "en", "--json", "--", cryptogram]).stdout);
        const nativeWall = (Date.now() - nativeStart) / 1000;
        console.log(`web_crack_restarts=${web.restarts}`);
        console.log(`web_crack_seconds=${web.seconds.toFixed(2)}`);
        console.log(`web_crack_wall_seconds=${pageWall.toFixed(2)}`);
        console.log(`native_crack_restarts=${native.restarts}`);
        console.log(`native_crack_seconds=${native.seconds.toFixed(2)}`);
        console.log(`native_crack_wall_seconds=${nativeWall.toFixed(2)}`);
        console.log(`web_crack_same_key=${web.key === native.key ? 1 : 0}`);
        console.log(`web_restarts_per_second_over_native=${((web.restarts / web.seconds) / (native.restarts / native.seconds)).toFixed(2)}`);
        console.log(`web_crack_progress_messages=${stats.messages}`);
        console.log(`web_crack_repaints=${stats.repaints}`);
        console.log(`web_crack_long_tasks=${tasks.length}`);
        console.log(`web_longest_main_thread_task_ms=${tasks.reduce((m, d) => Math.max(m, d), 0).toFixed(0)}`);
    } finally {
        await browser.close();
    }
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
