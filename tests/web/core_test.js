// The page's core in node, without a worker (worker.js's VelmarCoreEngine over
// velmar-core.js), against the native command line run live on the same input: each action's
// JSON must be the command line's, byte for byte (a crack's all but its seconds), and a
// refusal the command line's message, with `usage` for its exit code 2.
//   node core_test.js CORE_JS WORKER_JS LANGUAGE_DIR NATIVE_CLI

'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const [corePath, workerPath, languageDir, nativeCli] = process.argv.slice(2);
require(path.resolve(corePath));
require(path.resolve(workerPath));

const program = 'velmar-grille-cli: ';

// The command line's words for a request, as the page's contract reads it: each field is
// the option of its name with '_' written '-', true a flag, false and a missing field no
// option, an array one option a value; `text` is the positional argument. Values are given
// as --name=value, and flags after the text, so that a value of the wrong kind reads as the
// same fault on the command line (a value after a flag, an option without its value).
function commandLine(action, request) {
    const words = [action];
    const flags = [];
    for (const [name, value] of Object.entries(request)) {
        if (name === 'text' || value === false) continue;
        const option = '--' + name.replace(/_/g, '-');
        if (value === true) flags.push(option);
        else if (Array.isArray(value)) for (const each of value) words.push(option + '=' + each);
        else words.push(option + '=' + value);
    }
    if (action === 'crack') words.push('--threads=1');
    words.push('--json');
    if ('text' in request) words.push(request.text);
    return words.concat(flags);
}

// What the command line answers: {json} or {message, usage}.
function native(action, request) {
    const run = childProcess.spawnSync(nativeCli, commandLine(action, request), {
        encoding: 'utf8',
        input: '',
    });
    const printed = run.stdout.replace(/\n$/, '');
    if (printed.startsWith('{')) return {json: printed};
    const first = run.stderr.split('\n')[0];
    assert.ok(first.startsWith(program), 'the command line says: ' + run.stderr);
    return {message: first.slice(program.length), usage: run.status === 2};
}

// A crack's JSON text with its seconds, the one field that may differ, made 0.
function withoutSeconds(json) {
    const seconds = /"seconds":[-+.0-9e]+/;
    assert.match(json, seconds);
    return json.replace(seconds, '"seconds":0');
}

// Holds two crack reports' JSON texts (seconds made 0) to each other, byte for byte: the
// solver's exponentials and logarithms are its own, so no number may differ in any place.
function assertSameReport(got, expected) {
    assert.equal(got, expected);
}

let engine = null;
async function core() {
    if (engine) return engine;
    const module = await globalThis.VelmarCoreFactory()();
    engine = globalThis.VelmarCoreEngine(module);
    for (const {code} of engine.languages()) {
        engine.addLanguage(code, {
            model: fs.readFileSync(path.join(languageDir, code + '.vlm')),
            words: fs.readFileSync(path.join(languageDir, code + '.vlw')),
        });
    }
    return engine;
}

async function web(action, request) {
    const velmar = await core();
    try {
        const json = action === 'crack' ? await velmar.crack(request) : velmar.run(action, request);
        assert.equal(typeof json, 'string');
        return {json};
    } catch (error) {
        assert.ok(error instanceof Error, 'refused with an Error: ' + error);
        return {message: error.message, usage: error.usage};
    }
}

const key3 = '000001001000100001001000101011000000';
const text = 'Attaque à l’aube, près du moulin: 3 heures!';
const cryptogram3 = 'HEQUHICKBRTOWNFOXJUMPSOVERTHELAZYDOG';
const oddKey = '100011000';
const oddDigits = '142341423';

// Each action's cases: the options of one command line, the page's request.
const cases = [
    ['encrypt', {text: 'attack at dawn', size: 4, seed: 7}],
    ['encrypt', {text, size: 5, seed: 11, letters: true, padding: 'nulls'}],
    ['encrypt', {text, size: 3, seed: 2, padding: 'x', turn: 'counterclockwise', start: 3, reverse: true}],
    ['encrypt', {text, size: 6, seed: 0, padding: 'window'}],
    ['encrypt', {text, key: key3, seed: 5, start: 2}],
    ['encrypt', {text: 'hello', key: '6,9,13,18,21,25,27,29,30', notation: 'numbers', seed: 1}],
    ['decrypt', {text: cryptogram3, key: key3}],
    ['decrypt', {text: cryptogram3, key: key3, turn: 'counterclockwise', start: 1, reverse: true}],
    ['decrypt', {text: cryptogram3, key: '6 9 13 18 21 25 27 29 30'}],
    // A key that is not a grille still reads, as the command line reads it with a warning.
    ['decrypt', {text: 'abcd', key: '0101'}],
    ['check', {key: key3}],
    ['check', {key: '0101'}],
    ['check', {key: '0000'}],
    ['check', {key: '1234', notation: 'digits', turn: 'counterclockwise'}],
    ['convert', {key: key3, to: 'numbers'}],
    ['convert', {key: key3, to: 'digits', start: 1, turn: 'counterclockwise'}],
    ['convert', {key: '6,9,13,18,21,25,27,29,30', to: 'bits', start: 3}],
    // Boards of odd side: a side 3 key (its centre cut out, read last in digits).
    ['encrypt', {text, side: 7, seed: 4}],
    ['encrypt', {text, side: 7, seed: 4, no_centre: true, centre: 'last'}],
    ['encrypt', {text: 'hello', key: oddKey, centre: 'last', seed: 2}],
    ['decrypt', {text: 'ABCDEFGHI', key: oddDigits}],
    ['decrypt', {text: 'ABCDEFGHI', key: oddKey, side: 3, centre: 'last'}],
    ['check', {key: oddKey, side: 3, plaintext: 'ABCDEFGH'}],
    ['check', {key: '142321423'}],
    ['convert', {key: oddKey, to: 'digits', centre: 'last'}],
    ['convert', {key: '1,6', to: 'digits', side: 3}],
    ['crack', {text: 'HEQUICKBROWNFOXJTUMPSOVERTHELAZYDOGX', language: 'en', seed: 3, size: 3}],
    ['crack', {text: 'HEQUICKBROWNFOXJTUMPSOVERTHELAZYDOGX', seed: 1, auto: true}],
    ['crack', {text: 'HEQUICKBROWNFOXJTUMPSOVERTHELAZYDOGX', language: 'en', size: 3, crib: ['QUICK', 'LAZY']}],
    // The bad inputs: each refused with the command line's message.
    ['encrypt', {text: 'x', size: 1}],
    ['encrypt', {text: 'x', size: 4, notation: 'bits'}],
    ['encrypt', {text: '1234 !', size: 4, letters: true}],
    ['encrypt', {text: 'x', key: key3, size: 4}],
    ['encrypt', {text: 'x', size: 4, padding: 'zeros'}],
    ['decrypt', {text: 'abcd', key: '01x1'}],
    ['decrypt', {text: 'abcd'}],
    ['check', {}],
    ['check', {key: ''}],
    ['convert', {key: key3, to: 'hex'}],
    ['crack', {text: '1234 5678', language: 'en'}],
    ['crack', {text: 'ABCDEFGH', language: 'xx'}],
    ['crack', {text: 'ABCDE', language: 'en'}],
    ['crack', {text: 'ABCDEFGH', time_limit: 0}],
    ['crack', {text: 'ABCDEFGH', seed: -1}],
    ['crack', {text: 'ABCDEFGH', reverse: 'yes'}],
    ['crack', {text: 'ABCDEFGH', size: true}],
    ['encrypt', {text: 'x', size: 3, side: 7}],
    ['encrypt', {text: 'x', side: 31}],
    ['encrypt', {text: 'x', key: oddKey, no_centre: true}],
    ['encrypt', {text: 'x', key: oddKey, size: 2}],
    ['decrypt', {text: 'ABCDEFGHI', key: oddDigits, centre: 'first'}],
    ['decrypt', {text: 'ABCDEFGHI', key: oddKey, side: 5}],
    ['check', {key: oddKey, centre: 'middle'}],
    ['encrypt', {text: 'x', colour: 'red'}],
    ['check', {key: '0100', text: 'abcd'}],
];

for (const [action, request] of cases) {
    test(action + ' ' + JSON.stringify(request), async () => {
        const expected = native(action, request);
        const got = await web(action, request);
        if (action === 'crack' && expected.json && got.json)
            assertSameReport(withoutSeconds(got.json), withoutSeconds(expected.json));
        else assert.deepEqual(got, expected);
    });
}

// A longer crack, long enough to be stopped: it yields to the event loop with its progress
// about ten times a second, and the stop requested from the first progress ends it early.
const long = {
    text: fs.readFileSync(path.join(__dirname, 'crack_size6.txt'), 'utf8').trim(),
    language: 'en',
    size: 6,
    seed: 4,
};

test('a crack stopped and resumed reaches the report of one not stopped', async () => {
    const velmar = await core();
    await assert.rejects(velmar.resume(), /no crack/);
    const whole = await velmar.crack(long);
    assertSameReport(withoutSeconds(whole), withoutSeconds(native('crack', long).json));

    const seen = [];
    const stopped = await velmar.crack(long, (progress) => {
        seen.push(progress);
        velmar.stop();
    });
    assert.ok(seen.length >= 1, 'progress was reported');
    const first = seen[0];
    for (const field of ['stage', 'restarts', 'seconds', 'found', 'score', 'size', 'key', 'text'])
        assert.ok(field in first, 'progress holds ' + field);
    assert.equal(first.size, 6);
    if (first.found) assert.match(first.key, /^[01]{144}$/);
    const early = JSON.parse(stopped);
    assert.ok(early.restarts < JSON.parse(whole).restarts, 'the stop ended the crack early');

    // Stopped again while it goes on, and resumed once more: still the same report.
    let stoppedAgain = false;
    const again = await velmar.resume(() => {
        stoppedAgain = true;
        velmar.stop();
    });
    const resumed = stoppedAgain ? await velmar.resume() : again;
    assert.equal(withoutSeconds(resumed), withoutSeconds(whole));
    // The crack resumed to its end leaves nothing to resume.
    await assert.rejects(velmar.resume(), /no crack/);
});

// A crack before its language's files were handed over is refused with the file it misses,
// and the core stays whole: once they are there, the same crack gives the command line's.
test('a crack without its language files is refused, and runs once they are given', async () => {
    const module = await globalThis.VelmarCoreFactory()();
    const bare = globalThis.VelmarCoreEngine(module);
    const request = {text: 'HEQUICKBROWNFOXJTUMPSOVERTHELAZYDOGX', language: 'de', seed: 2, size: 3};
    await assert.rejects(bare.crack(request), (error) => {
        assert.equal(error.message, 'cannot read the language table /languages/de.vlm: No such file or directory');
        assert.equal(error.usage, false);
        return true;
    });
    assert.equal(bare.hasLanguage('de'), false);
    bare.addLanguage('de', {
        model: fs.readFileSync(path.join(languageDir, 'de.vlm')).toString('base64'),
        words: fs.readFileSync(path.join(languageDir, 'de.vlw')).toString('base64'),
    });
    assert.equal(bare.hasLanguage('de'), true);
    assertSameReport(
        withoutSeconds(await bare.crack(request)),
        withoutSeconds(native('crack', request).json),
    );
});

// An action asked while a crack runs, from the event loop as the worker's messages come, is
// answered at the crack's next yield as the command line answers it, and the crack goes on to
// its own report.
test('an action asked while a crack runs answers as the command line, and the crack goes on', async () => {
    const velmar = await core();
    const during = [];
    const asked = {text: 'attack at dawn', size: 5, seed: 3, letters: true};
    const cracked = await velmar.crack(long, () => {
        if (during.length === 0) during.push(new Promise((resolve) => setTimeout(resolve, 0)).then(() => velmar.runSoon('encrypt', asked)));
    });
    assert.equal(during.length, 1);
    assert.equal(await during[0], native('encrypt', asked).json);
    assertSameReport(withoutSeconds(cracked), withoutSeconds(native('crack', long).json));
});
