// The crack section: a live view of the best reading while the core's worker searches, at
// most one repaint a frame whatever the progress messages' rate; Stop, Resume and Escape;
// the report with its readings and, below a confidence of 0.9, the command line's doubt.
(function (Velmar) {
    "use strict";

    function setup(core, section, languageNames) {
        const form = section.querySelector("form");
        const runButton = form.querySelector("button.run");
        const stopButton = form.querySelector("button.stop");
        const resumeButton = form.querySelector("button.resume");
        const live = section.querySelector(".live");
        const progressLine = live.querySelector(".progress");
        const reading = live.querySelector(".reading");
        const boardArea = live.querySelector(".board-area");
        let running = false;
        let stopped = false;
        let latest = null;
        let frame = 0;
        let board = null;
        let boardSize = 0;
        let chars = [];
        let cryptogram = "";
        let timeLimit = 0;
        // The page's own account of the run, for the tests and the figures: progress
        // messages received and repaints made.
        const stats = {messages: 0, repaints: 0};
        section.crackStats = stats;

        function paint() {
            frame = 0;
            const p = latest;
            if (!p) return;
            progressLine.textContent =
                `${p.stage || "searching"}: ${p.restarts} restarts, ${Number(p.seconds).toFixed(1)} s` +
                (p.found ? `, best score ${Number(p.score).toFixed(1)}` : ", no grille scored yet");
            if (!p.found || !p.key) return;
            const side = 2 * p.size;
            if (!board || boardSize !== p.size) {
                board = Velmar.board.liveBoard(side, "The best grille so far over the cryptogram's first block");
                boardSize = p.size;
                chars = Array.from(cryptogram.replace(/\s/gu, "")).slice(0, side * side);
                boardArea.replaceChildren(board.element);
            }
            board.draw(p.key, chars);
            reading.textContent = p.text.length > 2000 ? p.text.slice(0, 2000) + "…" : p.text;
        }

        function onProgress(p) {
            stats.messages++;
            latest = p;
            if (!frame) frame = requestAnimationFrame(() => {
                stats.repaints++;
                paint();
            });
        }

        function setRunning(on) {
            running = on;
            runButton.disabled = on;
            stopButton.disabled = !on;
            if (on) resumeButton.disabled = true;
            section.dataset.state = on ? "running" : section.dataset.state;
        }

        function showReport(json) {
            const o = JSON.parse(json);
            // The live view ends on the grille reported, its reading shown below.
            latest = {stage: stopped ? "stopped" : "done", restarts: o.restarts, seconds: o.seconds,
                found: true, score: o.score, size: o.size, key: o.key, text: o.text};
            paint();
            reading.hidden = true;
            Velmar.forms.showJson(section, json);
            const dl = section.querySelector("dl.fields");
            dl.replaceChildren();
            Velmar.forms.field(dl, "Key", o.key, "key-out");
            Velmar.forms.field(dl, "Text", o.text, "text-out");
            Velmar.forms.field(dl, "Size", `${o.size}, ${o.blocks} block${o.blocks === 1 ? "" : "s"}, the text ${o.text_length} characters`);
            Velmar.forms.field(dl, "Language", Velmar.doubt.languageLine(o, languageNames).replace(/^language: /, ""));
            Velmar.forms.field(dl, "Direction", `${o.turn}${o.reverse ? ", reversed" : ""}`);
            Velmar.forms.field(dl, "Confidence", Velmar.doubt.probabilityText(o.confidence), "confidence-out");
            Velmar.forms.field(dl, "Search", `${o.restarts} restarts in ${o.seconds.toFixed(2)} s, score ${o.score.toFixed(2)}`);
            const doubt = section.querySelector(".doubt");
            // A search cut short by Stop or by its time limit may not have confirmed its grille.
            const cut = stopped || (timeLimit > 0 && o.seconds >= 0.9 * timeLimit);
            const warning = Velmar.doubt.warning(o, cryptogram, cut);
            doubt.textContent = warning ? "velmar-grille-cli: " + warning : "";
            doubt.hidden = !warning;
            const body = section.querySelector("table.alternatives tbody");
            const shares = Velmar.doubt.shares(o.alternatives || []);
            body.replaceChildren(...(o.alternatives || []).map((a, i) => {
                const tr = document.createElement("tr");
                if (i === 0) tr.className = "reported";
                for (const value of [a.start, a.turn, a.reverse ? "yes" : "no", Velmar.doubt.probabilityText(shares[i]), a.score.toFixed(2), a.text]) {
                    const td = document.createElement("td");
                    td.textContent = String(value);
                    tr.appendChild(td);
                }
                return tr;
            }));
            section.querySelector(".result").hidden = false;
        }

        async function follow(promise) {
            setRunning(true);
            live.hidden = false;
            section.querySelector(".result").hidden = true;
            try {
                const json = await promise;
                if (frame) cancelAnimationFrame(frame);
                frame = 0;
                showReport(json);
                section.dataset.state = stopped ? "stopped" : "done";
                resumeButton.disabled = !stopped;
            } catch (error) {
                Velmar.forms.showMessage(section, Velmar.forms.refusal(error));
                section.dataset.state = "refused";
                resumeButton.disabled = !stopped;
            } finally {
                setRunning(false);
                section.dispatchEvent(new CustomEvent("velmar-done", {bubbles: true}));
            }
        }

        function start() {
            if (running) return;
            const r = Velmar.forms.request(form);
            Velmar.forms.showMessage(section, "");
            // A refusal before the search starts puts the last crack's view back as it was.
            const last = {cryptogram, timeLimit, stopped, latest, board, boardSize, chars,
                progress: progressLine.textContent, reading: reading.textContent, readingHidden: reading.hidden,
                boards: Array.from(boardArea.childNodes), liveHidden: live.hidden,
                result: !section.querySelector(".result").hidden, resume: resumeButton.disabled};
            cryptogram = r.text || "";
            timeLimit = typeof r.time_limit === "number" ? r.time_limit : 0;
            stopped = false;
            latest = null;
            progressLine.textContent = "starting…";
            reading.textContent = "";
            reading.hidden = false;
            boardArea.replaceChildren();
            board = null;
            follow(core.crack(r, onProgress)).then(() => {
                if (section.dataset.state !== "refused") return;
                ({cryptogram, timeLimit, stopped, latest, board, boardSize, chars} = last);
                progressLine.textContent = last.progress;
                reading.textContent = last.reading;
                reading.hidden = last.readingHidden;
                boardArea.replaceChildren(...last.boards);
                live.hidden = last.liveHidden;
                section.querySelector(".result").hidden = !last.result;
                resumeButton.disabled = last.resume;
            });
        }

        function stop() {
            if (!running) return;
            stopped = true;
            stopButton.disabled = true;
            core.stop();
        }

        function resume() {
            if (running) return;
            Velmar.forms.showMessage(section, "");
            stopped = false;
            reading.hidden = false;
            follow(core.resume(onProgress));
        }

        form.addEventListener("submit", (event) => {
            event.preventDefault();
            start();
        });
        stopButton.addEventListener("click", stop);
        resumeButton.addEventListener("click", resume);
        document.addEventListener("keydown", (event) => {
            if (event.key === "Escape" && running) {
                event.preventDefault();
                stop();
            }
        });
        return {stop, isRunning: () => running};
    }

    Velmar.crack = {setup};
})(self.Velmar = self.Velmar || {});
