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
//   crack(request, onProgress) / resume(onProgress) -> Promise of the JSON text
//   stop()                 ends the running crack soon, with the best so far
// VelmarCoreWorkerMain(scope) answers client.js's messages in the worker `scope`.

globalThis.VelmarCoreEngine = function (module) {
    'use strict';
    const languageFolder = '/languages';
    let cracking = false;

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
        try {
            await module.ccall(entry, null, [], [], {async: true});
            return answered(module.crackAnswer());
        } finally {
            module.onCrackProgress = null;
            cracking = false;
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
            return answered(module.run(action, request || {}));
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
    // A crack or a resume that arrives while a crack runs waits for it; the other calls are
    // answered at once, between two of the crack's yields (they are never instrumented to
    // yield, so they run to their end as without a crack).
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

    function reply(id, work) {
        busy = true;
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
            answer(id, () => engine.run(message.action, message.request));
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
            answer(message.id, () => engine.run(message.action, message.request));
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
