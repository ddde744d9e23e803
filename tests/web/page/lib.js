// What the page's browser tests share: Debian's chromium started by puppeteer-core, the built
// page opened from file://, its forms filled and run, and the native command line run live
// with the same options, to compare against.
"use strict";

const path = require("node:path");
const fs = require("node:fs");
const {spawnSync} = require("node:child_process");
const {pathToFileURL} = require("node:url");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../../..");
const site = path.resolve(process.env.VELMAR_WEB_SITE || path.join(root, "build/web/site"));
const cli = path.resolve(process.env.VELMAR_NATIVE_CLI || path.join(root, "build/test/cli/velmar-grille-cli"));
const chromium = process.env.VELMAR_CHROMIUM || "/usr/bin/chromium";

for (const [what, file] of [["the built page", path.join(site, "index.html")], ["the native command line", cli], ["chromium", chromium]])
    if (!fs.existsSync(file)) throw new Error(`${what} is missing: ${file}`);

const pageUrl = pathToFileURL(path.join(site, "index.html")).href;

async function launch() {
    return puppeteer.launch({
        executablePath: chromium,
        headless: true,
        // No flag that loosens file:// rules: the page must work as any browser opens it.
        args: ["--no-sandbox", "--disable-gpu", "--window-size=1280,900"],
        defaultViewport: {width: 1280, height: 900},
    });
}

// A fresh tab on the page, ready once the core has started (an event the page marks on
// its body), with the browser's console errors collected.
async function openPage(browser, {beforeLoad} = {}) {
    const page = await browser.newPage();
    page.errors = [];
    page.on("pageerror", (error) => page.errors.push(String(error)));
    page.on("console", (message) => {
        if (message.type() === "error") page.errors.push(message.text());
    });
    if (beforeLoad) await beforeLoad(page);
    await page.goto(pageUrl);
    await page.waitForSelector("body[data-core]");
    const state = await page.$eval("body", (b) => b.dataset.core);
    if (state !== "ready") throw new Error("the core did not start: " + (await page.$eval("#core-status", (e) => e.textContent)));
    return page;
}

// Shows a section and sets its form from `fields` (form names; true ticks a box), after
// setting every field back to the page's defaults.
async function fill(page, action, fields) {
    await page.click(`#tab-${action}`);
    await page.$eval(`#panel-${action} form`, (form, fields) => {
        form.reset();
        for (const [name, value] of Object.entries(fields)) {
            const element = form.elements[name];
            if (!element) throw new Error("no field " + name);
            if (element.type === "checkbox") element.checked = value;
            else element.value = value;
            if (element.value !== String(value) && element.type !== "checkbox")
                throw new Error(`the field ${name} does not take ${value}`);
        }
    }, fields);
}

// Every field's value in a section, as the user left it.
function values(page, action) {
    return page.$eval(`#panel-${action} form`, (form) =>
        Array.from(form.elements).filter((e) => e.name).map((e) => [e.name, e.type === "checkbox" ? e.checked : e.value]));
}

// Runs `trigger` and waits for the section to say its action is over (its velmar-done event).
async function settle(page, action, trigger) {
    await page.$eval(`#panel-${action}`, (section) => {
        section.doneCount = section.doneCount || 0;
        if (!section.counting) {
            section.counting = true;
            section.addEventListener("velmar-done", () => { section.doneCount++; });
        }
        section.waitingFor = section.doneCount + 1;
    });
    await trigger();
    await page.waitForFunction((id) => {
        const s = document.getElementById(id);
        return s.doneCount >= s.waitingFor;
    }, {polling: "raf", timeout: 120000}, `panel-${action}`);
    return page.$eval(`#panel-${action}`, (s) => s.dataset.state);
}

function run(page, action) {
    return settle(page, action, () => page.click(`#panel-${action} button.run`));
}

// What the section shows: its JSON text, its message, and whether its result is in sight.
function shown(page, action) {
    return page.$eval(`#panel-${action}`, (s) => ({
        state: s.dataset.state,
        json: s.querySelector(".json pre").textContent,
        message: s.querySelector(".message").hidden ? "" : s.querySelector(".message").textContent,
        result: !s.querySelector(".result").hidden,
        // Everything the section shows below its form but its message.
        view: Array.from(s.querySelectorAll(".result, .live")).map((e) => e.outerHTML).join(""),
    }));
}

// The command line for the same form fields: each field an option by its name, a ticked box
// an option without value, cribs one option each, the text the positional argument.
function cliArgs(action, fields) {
    const args = [action];
    for (const [name, value] of Object.entries(fields)) {
        if (name === "text") continue;
        const option = "--" + name.replace(/_/g, "-");
        if (value === true) args.push(option);
        else if (value === false || value === "") continue;
        else if (name === "crib") value.split(",").map((w) => w.trim()).filter(Boolean).forEach((w) => args.push(option, w));
        else args.push(option, String(value));
    }
    if (action === "crack") args.push("--threads", "1");
    args.push("--json");
    if ("text" in fields) args.push("--", fields.text);
    return args;
}

function runCli(args, input) {
    const result = spawnSync(cli, args, {encoding: "utf8", input: input === undefined ? "" : input});
    if (result.error) throw result.error;
    return {code: result.status, stdout: result.stdout, stderr: result.stderr};
}

// The message the command line prints after its name, its first line (a usage error's hint
// to --help follows on the next).
function cliMessage(stderr) {
    const line = stderr.split("\n").find((l) => l.startsWith("velmar-grille-cli: ") && !l.startsWith("velmar-grille-cli: warning:"));
    if (!line) throw new Error("the command line printed no message: " + stderr);
    return line.slice("velmar-grille-cli: ".length);
}

module.exports = {launch, openPage, fill, values, settle, run, shown, cliArgs, runCli, cliMessage, site, cli, root};
