// The worker side of the page's core. This file only defines two functions; client.js hands
// their source, with velmar-core.js's, to a worker made from a Blob URL, and node's tests call
// VelmarCoreEngine directly, without a worker.
//
// VelmarCoreEngine(module) wraps the WebAssembly module (velmar-core.js's, instantiated):
//   languages()            -> [{code, name}], the built-in languages
//   addLanguage(code, files) writes files.model and files.words (Uint8Array or base64) into
//                          the module's in-memory language folder
//   hasLanguage(code)      -> whether its files are there
//   run(action, request)   -> the JSON text; throws an Error (message, usage) when refused
//   runSoon(action, request) -> Promise of it, answered at a running crack's next yield
//   crack(request, onProgress) / resume(onProgress) -> Promise of the JSON text
//   stop()                 ends the running crack soon, with the best so far
// VelmarCoreWorkerMain(scope) answers client.js's messages in the worker `scope`.

globalThis.VelmarCoreEngine = function (module) {
    'use strict';
    const languageFolder = '/languages';
    let cracking = false;
    // The calls that came while a crack ran, each with its answer's resolve and reject: they
    // run at the crack's next yield, on top of its stack, or when it ends.
    const pending = [];

    function runPending() {
        while (pending.length > 0) {
            const {action, request, resolve, reject} = pending.shift();
            try {
                resolve(answered(module.run(action, request)));
            } catch (error) {
                reject(error);
            }
        }
    }

    function bytesOf(data) {
        if (typeof data !== 'string') return data;
        const binary = atob(data);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    function refused(answer) {
        const error = new Error(answer.message);
        error.usage = answer.usage === true;
        return error;
    }

    function answered(answer) {
        if (answer.ok) return answer.text;
        throw refused(answer);
    }

    const languageList = JSON.parse(module.languages());
    module.FS.mkdir(languageFolder);

    function hasLanguage(code) {
        const found = module.FS.analyzePath(languageFolder + '/' + code + '.vlm');
        return found.exists;
    }

    // Runs one crack call (start or resume) to its end; the module calls onCrackProgress
    // with a JSON text from the search's stop poll, which yields to the event loop.
    async function cracked(entry, onProgress) {
        if (cracking) throw new Error('a crack is running already');
        cracking = true;
        module.crackStopRequested = false;
        module.onCrackProgress = function (json) {
            if (onProgress) onProgress(JSON.parse(json));
        };
        module.onCrackYield = runPending;
        try {
            await module.ccall(entry, null, [], [], {async: true});
            return answered(module.crackAnswer());
        } finally {
            module.onCrackProgress = null;
            module.onCrackYield = null;
            cracking = false;
            runPending();
        }
    }

    return {
        languages() {
            return languageList.map((language) => ({code: language.code, name: language.name}));
        },
        addLanguage(code, files) {
            if (!languageList.some((language) => language.code === code))
                throw new Error('there is no language ' + code);
            const base = languageFolder + '/' + code;
            module.FS.writeFile(base + '.vlw', bytesOf(files.words));
            module.FS.writeFile(base + '.vlm', bytesOf(files.model));
        },
        hasLanguage,
        run(action, request) {
            if (cracking) throw new Error('a crack is running: call runSoon');
            return answered(module.run(action, request || {}));
        },
        // As run, at once, or while a crack runs at its next yield (within about 100 ms).
        runSoon(action, request) {
            if (!cracking) return Promise.resolve().then(() => this.run(action, request));
            return new Promise((resolve, reject) =>
                pending.push({action, request: request || {}, resolve, reject}),
            );
        },
        crack(request, onProgress) {
            if (cracking) return Promise.reject(new Error('a crack is running already'));
            const prepared = module.prepareCrack(request || {});
            if (!prepared.ok) return Promise.reject(refused(prepared));
            return cracked('velmar_crack_start', onProgress);
        },
        resume(onProgress) {
            if (cracking) return Promise.reject(new Error('a crack is running already'));
            const resumable = module.resumableCrack();
            if (!resumable.ok) return Promise.reject(refused(resumable));
            return cracked('velmar_crack_resume', onProgress);
        },
        stop() {
            module.crackStopRequested = true;
        },
        get cracking() {
            return cracking;
        },
    };
};

globalThis.VelmarCoreWorkerMain = function (scope) {
    'use strict';
    let engine = null;
    // A crack or a resume that arrives while a crack runs waits for it; the other actions are
    // answered at the crack's next yield, and the language files are written at once.
    const waiting = [];
    let busy = false;

    function answer(id, work) {
        try {
            scope.postMessage({id, ok: true, text: work()});
        } catch (error) {
            scope.postMessage({
                id,
                ok: false,
                message: String(error && error.message ? error.message : error),
                usage: !!(error && error.usage),
            });
        }
    }

    // Answers `work`'s promise; a crack or a resume (`holds`) keeps the queue waiting meanwhile.
    function reply(id, work, holds = true) {
        if (holds) busy = true;
        Promise.resolve()
            .then(work)
            .then(
                (text) => scope.postMessage({id, ok: true, text}),
                (error) =>
                    scope.postMessage({
                        id,
                        ok: false,
                        message: String(error && error.message ? error.message : error),
                        usage: !!(error && error.usage),
                    }),
            )
            .then(() => {
                if (!holds) return;
                busy = false;
                next();
            });
    }

    function progressOf(id) {
        return (progress) => scope.postMessage({id, progress});
    }

    function handle(message) {
        const {id, type} = message;
        if (type === 'run') {
            reply(id, () => engine.runSoon(message.action, message.request), false);
        } else if (type === 'language') {
            answer(id, () => engine.addLanguage(message.code, message.files));
        } else if (type === 'crack') {
            reply(id, () => engine.crack(message.request, progressOf(id)));
        } else if (type === 'resume') {
            reply(id, () => engine.resume(progressOf(id)));
        } else {
            reply(id, () => {
                throw new Error('unknown call ' + type);
            });
        }
    }

    function next() {
        while (!busy && waiting.length > 0) handle(waiting.shift());
    }

    scope.onmessage = (event) => {
        const message = event.data;
        // A stop reaches the crack at once, between two of its yields.
        if (message.type === 'stop') {
            if (engine) engine.stop();
            return;
        }
        if (engine && message.type === 'run') {
            reply(message.id, () => engine.runSoon(message.action, message.request), false);
            return;
        }
        if (engine && message.type === 'language') {
            answer(message.id, () => engine.addLanguage(message.code, message.files));
            return;
        }
        waiting.push(message);
        if (engine) next();
    };

    scope
        .VelmarCoreFactory()()
        .then((module) => {
            engine = scope.VelmarCoreEngine(module);
            scope.postMessage({ready: true, languages: engine.languages()});
            next();
        })
        .catch((error) => scope.postMessage({failed: String(error && error.message)}));
};
