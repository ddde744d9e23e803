// The web core's figures, as name=value lines: for the same cracks and seeds, the native
// command line's seconds with --threads 1 and the WebAssembly core's in node (each the
// report's own "seconds", the search without the tables' loading), and their ratio; the size
// of velmar-core.js and of the site before any language is loaded; the time from the start
// of the module to a core ready for calls.
//   node bench/web_core_bench.js [SITE_DIR] [NATIVE_CLI] [TRIALS]
// (defaults build/web/site, build/test/cli/velmar-grille-cli, 3 trials, the median kept)

'use strict';
const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const site = process.argv[2] || 'build/web/site';
const nativeCli = process.argv[3] || 'build/test/cli/velmar-grille-cli';
const trials = Number(process.argv[4] || 3);

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function filesBytes(folder, skip) {
    let total = 0;
    for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
        const file = path.join(folder, entry.name);
        if (file === skip) continue;
        total += entry.isDirectory() ? filesBytes(file, skip) : fs.statSync(file).size;
    }
    return total;
}

// A language script of the site, run as a page runs it.
function languageData(code) {
    const scope = {self: {}};
    vm.runInNewContext(fs.readFileSync(path.join(site, 'languages', code + '.js'), 'utf8'), scope);
    return scope.self.VelmarLanguageData[code];
}

function cryptogram(text, size, seed) {
    const run = childProcess.spawnSync(
        nativeCli,
        ['encrypt', '--size', String(size), '--seed', String(seed), '--letters', '--json', text],
        {encoding: 'utf8'},
    );
    return JSON.parse(run.stdout).cryptogram;
}

function nativeCrack(request) {
    const words = ['crack', '--threads', '1', '--json', '--seed', String(request.seed)];
    if (request.language) words.push('--language', request.language);
    if (request.size) words.push('--size', String(request.size));
    words.push(request.text);
    return JSON.parse(childProcess.spawnSync(nativeCli, words, {encoding: 'utf8'}).stdout);
}

async function main() {
    const opening = process.hrtime.bigint();
    require(path.resolve(site, 'js/core/velmar-core.js'));
    require(path.resolve(site, 'js/core/worker.js'));
    const module = await globalThis.VelmarCoreFactory()();
    const engine = globalThis.VelmarCoreEngine(module);
    const openMs = Number(process.hrtime.bigint() - opening) / 1e6;
    for (const {code} of engine.languages()) engine.addLanguage(code, languageData(code));

    const readme = fs.readFileSync(path.join(__dirname, '..', 'README.md'), 'utf8');
    const prose = readme.replace(/[^A-Za-z ]+/g, ' ').replace(/ +/g, ' ');
    const cracks = [
        {name: 'size5_en', text: cryptogram(prose.slice(0, 90), 5, 2), language: 'en', size: 5, seed: 1},
        {name: 'size6_en', text: cryptogram(prose.slice(200, 340), 6, 9), language: 'en', size: 6, seed: 4},
        {name: 'size7_auto', text: cryptogram(prose.slice(500, 690), 7, 3), size: 7, seed: 2},
    ];
    const ratios = [];
    for (const crack of cracks) {
        const request = {text: crack.text, seed: crack.seed, size: crack.size};
        if (crack.language) request.language = crack.language;
        const native = [];
        const wasm = [];
        let restarts = null;
        for (let trial = 0; trial < trials; ++trial) {
            const mine = nativeCrack(request);
            const theirs = JSON.parse(await engine.crack(request));
            native.push(mine.seconds);
            wasm.push(theirs.seconds);
            restarts = [mine.restarts, theirs.restarts];
        }
        // The ratio per restart as well: it holds when the two runs took different restarts.
        const ratio = median(wasm) / median(native);
        const perRestart = median(wasm) / Math.max(1, restarts[1]) / (median(native) / Math.max(1, restarts[0]));
        ratios.push(ratio);
        console.log(`${crack.name}_native_seconds=${median(native).toFixed(3)}`);
        console.log(`${crack.name}_wasm_seconds=${median(wasm).toFixed(3)}`);
        console.log(`${crack.name}_native_restarts=${restarts[0]}`);
        console.log(`${crack.name}_wasm_restarts=${restarts[1]}`);
        console.log(`${crack.name}_wasm_to_native=${ratio.toFixed(2)}`);
        console.log(`${crack.name}_wasm_to_native_per_restart=${perRestart.toFixed(2)}`);
    }
    console.log(`wasm_to_native_worst=${Math.max(...ratios).toFixed(2)}`);
    console.log(`velmar_core_bytes=${fs.statSync(path.join(site, 'js/core/velmar-core.js')).size}`);
    console.log(`site_without_languages_bytes=${filesBytes(site, path.join(site, 'languages'))}`);
    console.log(`core_open_to_ready_ms=${openMs.toFixed(1)}`);
    console.log(`trials=${trials}`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
