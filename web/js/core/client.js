// The page's core: everything the page gets from the C++ goes through self.VelmarCore.
//
// A classic script, whose worker is made from a Blob URL and which loads its other files with
// script elements, never fetch: the page works opened as a file:// URL too. The worker's code
// (worker.js) and the WebAssembly module (velmar-core.js, with the WebAssembly embedded) are
// loaded here as scripts that only define functions, and their source goes into the Blob.
//
//   VelmarCore.open() -> Promise<core>, once the worker is ready
//   core.run(action, request) -> Promise<string>: encrypt, decrypt, check, convert
//   core.crack(request, onProgress) -> Promise<string>
//   core.stop(); core.resume(onProgress) -> Promise<string>
//   core.languages() -> Promise<[{code, name}]>
// A refusal rejects with an Error whose message is the command line's and whose `usage` is
// true for what the command line calls a usage error.

(function (scope) {
    'use strict';
    const script = scope.document && scope.document.currentScript;
    // This file is js/core/client.js in the site: its neighbours and the languages are found
    // from its own address.
    const coreFolder = script ? script.src.replace(/[^/]*$/, '') : '';
    const siteFolder = coreFolder + '../../';

    const loading = new Map();

    function loadScript(url, ready) {
        if (ready()) return Promise.resolve();
        if (!loading.has(url)) {
            loading.set(
                url,
                new Promise((resolve, reject) => {
                    const element = scope.document.createElement('script');
                    element.src = url;
                    element.onload = () => (ready() ? resolve() : reject(new Error(url + ' defines nothing')));
                    element.onerror = () => {
                        loading.delete(url);
                        reject(new Error('cannot load ' + url));
                    };
                    scope.document.head.appendChild(element);
                }),
            );
        }
        return loading.get(url);
    }

    function languageData(code) {
        const stored = () => !!(scope.VelmarLanguageData && scope.VelmarLanguageData[code]);
        return loadScript(siteFolder + 'languages/' + code + '.js', stored).then(
            () => scope.VelmarLanguageData[code],
            () => {
                throw new Error('cannot load the language data of ' + code);
            },
        );
    }

    function workerSource() {
        return [
            'globalThis.VelmarCoreFactory = ' + scope.VelmarCoreFactory.toString() + ';',
            'globalThis.VelmarCoreEngine = ' + scope.VelmarCoreEngine.toString() + ';',
            'globalThis.VelmarCoreWorkerMain = ' + scope.VelmarCoreWorkerMain.toString() + ';',
            'VelmarCoreWorkerMain(self);',
        ].join('\n');
    }

    function failure(answer) {
        const error = new Error(answer.message);
        error.usage = answer.usage;
        return error;
    }

    function Core(worker, languages) {
        let nextId = 1;
        const calls = new Map();
        const sent = new Set();
        let lastProgress = 0;

        worker.onmessage = (event) => {
            const message = event.data;
            const call = calls.get(message.id);
            if (!call) return;
            if (message.progress) {
                if (call.onProgress) call.onProgress(message.progress);
                return;
            }
            calls.delete(message.id);
            if (message.ok) call.resolve(message.text);
            else call.reject(failure(message));
        };

        // A fault that ends the worker's script (the WebAssembly aborting) fails every call
        // still waiting, instead of leaving it unanswered.
        worker.onerror = (event) => {
            const error = new Error('the core failed: ' + (event.message || 'error'));
            for (const waiting of calls.values()) waiting.reject(error);
            calls.clear();
        };

        function call(message, onProgress) {
            const id = nextId++;
            message.id = id;
            return new Promise((resolve, reject) => {
                calls.set(id, {resolve, reject, onProgress});
                worker.postMessage(message);
            });
        }

        // The languages a crack reads: the one asked for, or all of them to tell it. A code
        // that is none of them is left to the core, which refuses it as the command line does.
        function needed(request) {
            const language = request.language;
            const codes = languages.map((entry) => entry.code);
            if (language === undefined || language === 'auto') return codes;
            return codes.includes(language) ? [language] : [];
        }

        function handLanguages(request) {
            return Promise.all(
                needed(request)
                    .filter((code) => !sent.has(code))
                    .map((code) =>
                        languageData(code).then((files) =>
                            call({type: 'language', code, files}).then(() => sent.add(code)),
                        ),
                    ),
            );
        }

        function throttled(onProgress) {
            if (!onProgress) return null;
            return (progress) => {
                const now = Date.now();
                if (now - lastProgress < 90) return;
                lastProgress = now;
                onProgress(progress);
            };
        }

        this.run = (action, request) => call({type: 'run', action, request: request || {}});
        this.crack = (request, onProgress) => {
            const asked = request || {};
            return handLanguages(asked).then(() =>
                call({type: 'crack', request: asked}, throttled(onProgress)),
            );
        };
        this.stop = () => worker.postMessage({type: 'stop'});
        this.resume = (onProgress) => call({type: 'resume'}, throttled(onProgress));
        this.languages = () => Promise.resolve(languages.map((entry) => ({...entry})));
    }

    let opened = null;

    scope.VelmarCore = {
        open() {
            if (opened) return opened;
            opened = Promise.all([
                loadScript(coreFolder + 'worker.js', () => !!scope.VelmarCoreWorkerMain),
                loadScript(coreFolder + 'velmar-core.js', () => !!scope.VelmarCoreFactory),
            ]).then(
                () =>
                    new Promise((resolve, reject) => {
                        const url = URL.createObjectURL(
                            new Blob([workerSource()], {type: 'text/javascript'}),
                        );
                        const worker = new Worker(url);
                        worker.onerror = (event) => {
                            reject(new Error('the core cannot start: ' + (event.message || 'error')));
                        };
                        worker.onmessage = (event) => {
                            URL.revokeObjectURL(url);
                            if (event.data.ready) resolve(new Core(worker, event.data.languages));
                            else reject(new Error('the core cannot start: ' + event.data.failed));
                        };
                    }),
            );
            opened.catch(() => {
                opened = null;
            });
            return opened;
        },
    };
})(self);
