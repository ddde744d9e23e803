// velmar-core.js: emscripten's output inside a function, whose source the page hands to its
// worker (js/core/client.js); calling it returns the module factory.
globalThis.VelmarCoreFactory = function () {
