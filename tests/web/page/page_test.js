// The static page in chromium, opened from file://, against the native command line run live
// with the same input: its actions, its refusals, a crack stopped and resumed, its keyboard
// use and its main thread while a crack runs.
"use strict";

const {test, before, after} = require("node:test");
const assert = require("node:assert/strict");
const lib = require("./lib");

let browser;
let page;

before(async () => {
    browser = await lib.launch();
    // The copy buttons' clipboard, read back by the tests.
    await browser.defaultBrowserContext().overridePermissions("file:///", ["clipboard-read", "clipboard-sanitized-write"]);
    page = await lib.openPage(browser);
});

after(async () => {
    if (browser) await browser.close();
});

// A cryptogram of two blocks of size 10 (800 letters, the classical form): its crack takes
// seconds, long enough to be seen, stopped and resumed.
const longText = "It was the best of times, it was the worst of times, it was the age of wisdom, it was the age of foolishness, it was the epoch of belief, it was the epoch of incredulity, it was the season of light, it was the season of darkness, it was the spring of hope, it was the winter of despair, we had everything before us, we had nothing before us, we were all going direct to heaven, we were all going direct the other way. In short the period was so far like the present period that some of its noisiest authorities insisted on its being received";
function longCryptogram() {
    const made = lib.runCli(["encrypt", "--size", "10", "--seed", "5", "--letters", "--padding", "nulls", "--", longText]);
    assert.equal(made.code, 0, made.stderr);
    return made.stdout.split("\n")[1];
}
// The README's puzzle: size 6, 144 letters, whose reading is sure but not where it ends.
const puzzle = "THMAHELEEFTETVMTGXEERSZAEAFCANTOCKDTTHUYEYNDOLDDCDHTHEVAMEMSIBRAEPCOLNLDAKTETEJNUANYTQOMDTTNIRVELGIMLHNFOTTRWSONBDHAERAITHGPBXATWENPIEWHIKMWGOTE";

// The crack's report without its time, which no two runs share: everything else, every digit of
// every score included, is the command line's.
function comparable(json) {
    return json.replace(/"seconds":[-+.0-9e]+/, '"seconds":0').trim();
}
function assertSameReport(actual, expected, where) {
    assert.equal(actual, expected, where);
}

const actions = [
    ["encrypt", {text: "Meet me at noon", size: "3", seed: "7"}],
    ["encrypt", {text: "Meet me at noon, not later", key: "3,6,9,16", turn: "counterclockwise", reverse: true, seed: "3"}],
    ["encrypt", {text: "Meet me at the mill, at ten!", size: "3", seed: "4", letters: true, padding: "nulls"}],
    ["encrypt", {text: "Привет, мир! Ждём вас.", size: "2", seed: "1", letters: true, padding: "x", start: "2"}],
    ["encrypt", {text: "ABCDEFGHIJKLMNOP", key: "3214412314322341", notation: "digits", start: "1"}],
    ["encrypt", {text: "Hello\nworld", size: "2", seed: "3"}],
    ["decrypt", {text: "IEAMNBFJCOKGHLPD", key: "0010010010000001"}],
    ["decrypt", {text: "IMAEFBNJCGKOPLHD", key: "3, 6, 9, 16", turn: "counterclockwise"}],
    ["decrypt", {text: "ttuh93oazrln__e5_t,n_neeotmeM_ao", key: "3,6,9,16", turn: "counterclockwise", reverse: true}],
    ["decrypt", {text: "IEAMNBFJCOKGHLPD", key: "1000010010000001", start: "3"}],
    ["check", {key: "0010010010000001"}],
    ["check", {key: "1000010010000001"}],
    ["check", {key: "3214412314322345"}],
    ["check", {key: "3, 6, 9, 16", turn: "counterclockwise"}],
    ["convert", {key: "0010010010000001", to: "numbers", start: "1"}],
    ["convert", {key: "3,6,9,16", to: "digits", turn: "counterclockwise"}],
    ["convert", {key: "3214 4123 1432 2341", notation: "digits", to: "bits"}],
];

test("each action gives the command line's JSON for the same input", async () => {
    for (const [action, fields] of actions) {
        const where = `${action} ${JSON.stringify(fields)}`;
        const expected = lib.runCli(lib.cliArgs(action, fields));
        assert.ok(expected.stdout.startsWith("{"), `${where}: ${expected.stderr}`);
        await lib.fill(page, action, fields);
        assert.equal(await lib.run(page, action), "done", where);
        const got = await lib.shown(page, action);
        assert.equal(got.json, expected.stdout.replace(/\n$/, ""), where);
        assert.ok(got.result, where);
        // A faulty key read as it stands is told as the command line tells it.
        const warning = expected.stderr.split("\n").find((l) => l.startsWith("velmar-grille-cli: warning: ")) || "";
        assert.equal(got.message, warning.replace(/^velmar-grille-cli: /, ""), where);
    }
});

test("a crack gives the command line's report, its language line and its doubt", async () => {
    const cases = [
        {text: puzzle, seed: "1"},
        {text: puzzle, language: "en", seed: "2", auto: true},
        {text: "IEAMNBFJCOKGHLPD", language: "en", crib: "ABC"},
        // Readings of one grille alike: the warning names the runner-up and how to read it.
        {text: "LLOLOOLVVVEOVE__EEYY__YOUYOOO_UU_U__", language: "en"},
        {text: "_oyu,vI_eou_lI_,o_l_vyoI_e_oulv!!yeo", language: "en"},
    ];
    for (const fields of cases) {
        const where = JSON.stringify(fields);
        const expected = lib.runCli(lib.cliArgs("crack", fields));
        assert.equal(expected.code, 0, `${where}: ${expected.stderr}`);
        const words = lib.runCli(lib.cliArgs("crack", fields).filter((a) => a !== "--json"));
        await lib.fill(page, "crack", fields);
        assert.equal(await lib.run(page, "crack"), "done", where);
        const got = await lib.shown(page, "crack");
        assertSameReport(comparable(got.json), comparable(expected.stdout), where);
        const doubt = await page.$eval("#panel-crack .doubt", (p) => (p.hidden ? "" : p.textContent));
        const warning = words.stderr.split("\n").find((l) => l.startsWith("velmar-grille-cli: warning:")) || "";
        assert.equal(doubt, warning, where);
        const language = await page.$eval("#panel-crack dl.fields", (dl) => Array.from(dl.children).map((e) => e.textContent));
        const told = words.stderr.split("\n").find((l) => l.startsWith("velmar-grille-cli: language:"));
        if (told) assert.equal(language[language.indexOf("Language") + 1], told.slice("velmar-grille-cli: language: ".length), where);
        const rows = await page.$$eval("#panel-crack table.alternatives tbody tr", (trs) => trs.map((tr) => tr.lastChild.textContent));
        assert.deepEqual(rows, JSON.parse(expected.stdout).alternatives.map((a) => a.text), where);
    }
});

test("each result's JSON is shown and copied as the command line prints it", async () => {
    for (const [action, fields] of [["convert", {key: "3214412314322341", to: "numbers"}], ["check", {key: "1000010010000001"}],
        ["crack", {text: "IEAMNBFJCOKGHLPD", language: "en"}]]) {
        const expected = lib.runCli(lib.cliArgs(action, fields)).stdout.replace(/\n$/, "");
        await lib.fill(page, action, fields);
        await lib.run(page, action);
        await page.$eval(`#panel-${action} details.json`, (d) => { d.open = false; });
        await page.click(`#panel-${action} details.json summary`);
        const shownJson = await page.$eval(`#panel-${action} details.json`, (d) => (d.open ? d.querySelector("pre").innerText : ""));
        await page.click(`#panel-${action} button.copy`);
        await page.waitForFunction((a) => document.querySelector(`#panel-${a} button.copy`).textContent === "Copied", {polling: "raf"}, action);
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        if (action === "crack") {
            assertSameReport(comparable(copied), comparable(expected), action);
            assert.equal(shownJson, copied, action);
        } else {
            assert.equal(copied, expected, action);
            assert.equal(shownJson, expected, action);
        }
    }
});

test("the check's board shows the command line's drawing of the grille and its faults", async () => {
    for (const key of ["1000010010000001", "1111 0000 0000 0000 0000 0000 0000 0000 0000", "2,7,12,13"]) {
        const words = lib.runCli(["check", "--key", key]);
        // The drawing's rows: a row number, then one symbol a cell.
        const drawing = words.stdout.split("\n").filter((l) => /^ *[0-9]+ [O.\-Xx]+$/.test(l)).map((l) => l.trim().split(" ")[1]);
        assert.ok(drawing.length >= 4, words.stdout);
        await lib.fill(page, "check", {key});
        await lib.run(page, "check");
        const board = await page.$$eval("#panel-check .board .cell", (cells) => cells.map((c) => c.textContent));
        const side = drawing.length;
        const rows = [];
        for (let r = 0; r < side; ++r) rows.push(board.slice(r * side, (r + 1) * side).join(""));
        assert.deepEqual(rows, drawing, key);
        const faults = await page.$$eval("#panel-check ul.faults li", (items) => items.map((li) => li.textContent));
        const listed = words.stdout.split("\n").filter((l) => l.startsWith("- ")).map((l) => l.slice(2).replace(/:.*$/, ""));
        assert.deepEqual(faults.map((f) => f.replace(/:.*$/, "")), listed, key);
    }
});

test("the encryption's board holds the first block, each cell in the position that writes it", async () => {
    const fields = {text: "Attack at dawn, not at dusk", size: "3", seed: "9", start: "2", turn: "counterclockwise"};
    const made = JSON.parse(lib.runCli(lib.cliArgs("encrypt", fields)).stdout);
    const digits = JSON.parse(lib.runCli(["convert", "--key", made.key, "--to", "digits", "--start", "2", "--turn", "counterclockwise", "--json"]).stdout).key;
    await lib.fill(page, "encrypt", fields);
    await lib.run(page, "encrypt");
    const cells = await page.$$eval("#panel-encrypt .board", (boards) => Array.from(boards[0].children).map((c) => [c.textContent, c.className]));
    assert.equal(cells.map((c) => c[0]).join(""), made.cryptogram.slice(0, 36));
    assert.deepEqual(cells.map((c) => c[1]), Array.from(digits, (d) => `cell p${d}`));
});

const refusals = [
    ["encrypt", {text: "Hello", size: "16"}],
    ["encrypt", {text: "Hello", size: "abc"}],
    ["encrypt", {text: ""}],
    ["encrypt", {text: "1234 5678", letters: true}],
    ["encrypt", {text: "Hello", key: "10x1"}],
    ["encrypt", {text: "Hello", key: "1000010010000001"}],
    ["encrypt", {text: "Hello", seed: "-1"}],
    ["decrypt", {text: "ABC", key: "0010010010000001"}],
    ["decrypt", {text: "IEAMNBFJCOKGHLPD", key: ""}],
    ["check", {key: ""}],
    ["convert", {key: "1000010010000001", to: "digits"}],
    ["convert", {key: "12,x", to: "bits"}],
    ["crack", {text: "ABC"}],
    ["crack", {text: puzzle, time_limit: "0"}],
    ["crack", {text: puzzle, size: "16"}],
    ["crack", {text: puzzle, size: "5"}],
];

test("bad input is refused with the command line's message, and nothing typed or shown changes", async () => {
    const good = {encrypt: {text: "Good", size: "2", seed: "1"}, decrypt: {text: "IEAMNBFJCOKGHLPD", key: "0010010010000001"},
        check: {key: "0010010010000001"}, convert: {key: "0010010010000001", to: "numbers"}, crack: {text: "IEAMNBFJCOKGHLPD", language: "en"}};
    for (const [action, fields] of refusals) {
        const where = `${action} ${JSON.stringify(fields)}`;
        const expected = lib.runCli(lib.cliArgs(action, fields));
        assert.notEqual(expected.code, 0, where);
        // A result in sight first, which the refusal must leave as it is.
        await lib.fill(page, action, good[action]);
        assert.equal(await lib.run(page, action), "done", where);
        const before = await lib.shown(page, action);
        await lib.fill(page, action, fields);
        const typed = await lib.values(page, action);
        assert.equal(await lib.run(page, action), "refused", where);
        const after = await lib.shown(page, action);
        assert.equal(after.message, lib.cliMessage(expected.stderr), where);
        assert.deepEqual(await lib.values(page, action), typed, where);
        assert.equal(after.json, before.json, where);
        assert.equal(after.result, before.result, where);
        assert.equal(after.view, before.view, where);
    }
});

test("while a crack runs, the other actions answer and the crack goes on", async () => {
    const fields = {text: "IMAEFBNJCGKOPLHD", key: "3, 6, 9, 16", turn: "counterclockwise"};
    const expected = lib.runCli(lib.cliArgs("decrypt", fields)).stdout.replace(/\n$/, "");
    await lib.fill(page, "crack", {text: longCryptogram(), language: "en", seed: "1"});
    const state = await lib.settle(page, "crack", async () => {
        await page.click("#panel-crack button.run");
        await page.waitForSelector("#panel-crack[data-state=running]");
        await lib.fill(page, "decrypt", fields);
        assert.equal(await lib.run(page, "decrypt"), "done");
        assert.equal((await lib.shown(page, "decrypt")).json, expected);
        assert.equal(await page.$eval("#panel-crack", (s) => s.dataset.state), "running");
        await page.click("#tab-crack");
        await page.click("#panel-crack button.stop");
    });
    assert.equal(state, "stopped");
});

test("a crack is stopped, shows its best reading, and resumes where it stopped", async () => {
    const cryptogram = longCryptogram();
    await lib.fill(page, "crack", {text: cryptogram, language: "en", seed: "1"});
    // Stopped once the live view shows a grille: the report is of the best reading so far.
    const state = await lib.settle(page, "crack", async () => {
        await page.click("#panel-crack button.run");
        await page.waitForFunction(() => Number((document.querySelector("#panel-crack .live canvas") || {dataset: {}}).dataset.holes) > 0, {polling: "raf", timeout: 120000});
        assert.equal(await page.$eval("#panel-crack button.stop", (b) => b.disabled), false);
        await page.click("#panel-crack button.stop");
    });
    assert.equal(state, "stopped");
    const stopped = JSON.parse((await lib.shown(page, "crack")).json);
    assert.ok(stopped.confidence <= 0.5, "a stopped search is not confirmed");
    const read = lib.runCli(["decrypt", "--key", stopped.key, "--json", "--", cryptogram]);
    assert.equal(stopped.text, JSON.parse(read.stdout).text, "the report's text is its key's reading");
    assert.equal(await page.$eval("#panel-crack .live canvas", (c) => c.dataset.key), stopped.key, "the live view ends on the key reported");
    assert.equal(await page.$eval("#panel-crack button.resume", (b) => b.disabled), false);
    assert.equal(await page.$eval("#panel-crack .doubt", (p) => p.textContent.startsWith("velmar-grille-cli: warning: confidence ")), true);

    assert.equal(await lib.settle(page, "crack", () => page.click("#panel-crack button.resume")), "done");
    const resumed = (await lib.shown(page, "crack")).json;
    // Resumed to its end, the crack reports what one never stopped reports.
    const whole = lib.runCli(lib.cliArgs("crack", {text: cryptogram, language: "en", seed: "1"}));
    assertSameReport(comparable(resumed), comparable(whole.stdout), "resumed");
    assert.ok(JSON.parse(resumed).restarts > stopped.restarts, "the stop ended the crack early");
    assert.equal(await page.$eval("#panel-crack button.resume", (b) => b.disabled), true);
});

test("keyboard: Tab in reading order, arrows between sections, Enter runs, Escape stops a crack", async () => {
    const tabPage = await lib.openPage(browser);
    try {
        const focused = () => tabPage.evaluate(() => {
            const e = document.activeElement;
            const box = e.getBoundingClientRect();
            const style = getComputedStyle(e);
            return {id: e.id || e.name || e.textContent.trim(), x: box.left, y: box.top, outline: style.outlineStyle, width: parseFloat(style.outlineWidth)};
        });
        const order = [];
        for (let i = 0; i < 15; ++i) {
            await tabPage.keyboard.press("Tab");
            order.push(await focused());
        }
        assert.deepEqual(order.map((f) => f.id), ["tab-encrypt", "text", "size", "side", "seed", "key", "notation", "turn", "start", "reverse", "centre", "no_centre", "letters", "padding", "Encrypt"]);
        // Reading order: each control after the last, on its row or a lower one.
        for (let i = 2; i < order.length; ++i)
            assert.ok(order[i].y > order[i - 1].y + 5 || (Math.abs(order[i].y - order[i - 1].y) <= 30 && order[i].x > order[i - 1].x), `${order[i].id} after ${order[i - 1].id}`);
        for (const f of order) assert.ok(f.outline !== "none" && f.width >= 2, `${f.id} shows its focus`);

        // Enter in a field runs the section's action: typed, not set.
        await tabPage.focus("#panel-encrypt input[name=key]");
        await tabPage.keyboard.type("0010010010000001");
        await tabPage.focus("#panel-encrypt input[name=seed]");
        await tabPage.keyboard.type("12");
        await tabPage.focus("#panel-encrypt textarea[name=text]");
        await tabPage.keyboard.type("Enter runs it");
        assert.equal(await lib.settle(tabPage, "encrypt", () => tabPage.keyboard.press("Enter")), "done");
        const expected = lib.runCli(["encrypt", "--key", "0010010010000001", "--seed", "12", "--json", "--", "Enter runs it"]);
        assert.equal((await lib.shown(tabPage, "encrypt")).json, expected.stdout.trim());
        assert.equal(await tabPage.$eval("#panel-encrypt textarea", (t) => t.value), "Enter runs it");

        // The arrow keys move between the sections' tabs, and Tab goes on into the one shown.
        await tabPage.focus("#tab-encrypt");
        for (let i = 0; i < 4; ++i) await tabPage.keyboard.press("ArrowRight");
        assert.equal((await focused()).id, "tab-crack");
        assert.equal(await tabPage.$eval("#panel-crack", (p) => p.hidden), false);
        await tabPage.keyboard.press("Tab");
        assert.equal((await focused()).id, "text");
        await tabPage.keyboard.type(longCryptogram());
        const state = await lib.settle(tabPage, "crack", async () => {
            await tabPage.keyboard.press("Enter");
            await tabPage.waitForSelector("#panel-crack[data-state=running]");
            await tabPage.waitForFunction(() => document.querySelector("#panel-crack .progress").textContent.includes("restarts"), {polling: "raf"});
            await tabPage.keyboard.press("Escape");
        });
        assert.equal(state, "stopped");
        assert.equal(await tabPage.$eval("#panel-crack textarea", (t) => t.value), longCryptogram());
    } finally {
        await tabPage.close();
    }
});

test("the main thread stays free while a crack runs", async () => {
    const watched = await lib.openPage(browser, {
        beforeLoad: (p) => p.evaluateOnNewDocument(() => {
            self.longTasks = [];
            new PerformanceObserver((list) => {
                for (const entry of list.getEntries()) self.longTasks.push({start: entry.startTime, duration: entry.duration});
            }).observe({type: "longtask", buffered: true});
        }),
    });
    try {
        await lib.fill(watched, "crack", {text: longCryptogram(), language: "en", seed: "3"});
        const since = await watched.evaluate(() => performance.now());
        await lib.settle(watched, "crack", async () => {
            await watched.click("#panel-crack button.run");
            // Twenty progress messages painted, then stopped: seconds of a live view.
            await watched.waitForFunction(() => document.getElementById("panel-crack").crackStats.messages >= 20, {polling: "raf", timeout: 120000});
            await watched.keyboard.press("Escape");
        });
        const tasks = await watched.evaluate((t) => self.longTasks.filter((e) => e.start >= t), since);
        const stats = await watched.$eval("#panel-crack", (s) => s.crackStats);
        const longest = tasks.reduce((m, e) => Math.max(m, e.duration), 0);
        console.log(`crack_progress_messages=${stats.messages} crack_repaints=${stats.repaints} long_tasks=${tasks.length} longest_main_thread_task_ms=${longest.toFixed(0)}`);
        assert.ok(stats.repaints >= 1 && stats.repaints <= stats.messages);
        // A generous bound: the figure itself goes to the benchmark.
        assert.ok(longest < 250, `a ${longest} ms task on the main thread`);
        assert.deepEqual(watched.errors, []);
    } finally {
        await watched.close();
    }
});

test("the page reports no script error", () => {
    assert.deepEqual(page.errors, []);
});
