// The page's pictures for the README, from the built page in chromium: an encryption, a check
// with faults, a crack running and done, and a refusal. Usage: node screenshots.js OUTPUT_DIR
"use strict";

const path = require("node:path");
const lib = require("./lib");

const puzzle = "THMAHELEEFTETVMTGXEERSZAEAFCANTOCKDTTHUYEYNDOLDDCDHTHEVAMEMSIBRAEPCOLNLDAKTETEJNUANYTQOMDTTNIRVELGIMLHNFOTTRWSONBDHAERAITHGPBXATWENPIEWHIKMWGOTE";

(async () => {
    const out = path.resolve(process.argv[2] || path.join(lib.root, "docs"));
    const browser = await lib.launch();
    try {
        const page = await lib.openPage(browser);
        await page.setViewport({width: 1280, height: 800});
        const shot = async (name) => {
            await page.evaluate(() => document.activeElement && document.activeElement.blur());
            await page.screenshot({path: path.join(out, `web-${name}.png`), fullPage: true});
            console.log(path.join(out, `web-${name}.png`));
        };

        await lib.fill(page, "encrypt", {text: "Meet me at the old mill at ten", size: "4", seed: "7"});
        await lib.run(page, "encrypt");
        await shot("encrypt");

        await lib.fill(page, "check", {key: "1000 0100 0000 0011 0000 1000 0100 0010 0001 0000 1000 0101 0010 0000 0001 1000"});
        await lib.run(page, "check");
        await shot("check");

        await lib.fill(page, "encrypt", {text: "Hello", size: "16"});
        await lib.run(page, "encrypt");
        await shot("refusal");

        const made = lib.runCli(["encrypt", "--size", "8", "--seed", "12", "--letters", "--padding", "nulls", "--",
            "The river was wide and slow where the old road met it, and the ferryman waited on the far bank every morning for the post to come down from the hills with letters, parcels and news of the town; he read the news first, then the letters that were not sealed, and in the evening he told the whole valley what he had learned."]);
        const cryptogram = made.stdout.split("\n")[1];
        await lib.fill(page, "crack", {text: cryptogram, language: "en", seed: "1"});
        await lib.settle(page, "crack", async () => {
            await page.click("#panel-crack button.run");
            await page.waitForFunction(() => document.getElementById("panel-crack").crackStats.repaints >= 8 &&
                Number((document.querySelector("#panel-crack .live canvas") || {dataset: {}}).dataset.holes) > 0, {polling: "raf", timeout: 120000});
            await shot("crack-running");
            await page.click("#panel-crack button.stop");
        });
        await lib.fill(page, "crack", {text: puzzle, seed: "1"});
        await lib.run(page, "crack");
        await shot("crack-done");
    } finally {
        await browser.close();
    }
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
