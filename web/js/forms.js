// A section's form read into the core's request, and its result or refusal shown. Nothing
// the user typed is ever changed here: a refusal only shows its message.
(function (Velmar) {
    "use strict";

    // Options whose value is a number on the command line: a whole number (or, for the time
    // limit, a decimal) goes as a number, any other text as typed, for the core to refuse
    // with its own message.
    const numberFields = new Set(["size", "side", "seed", "start", "time_limit"]);

    function numberOrText(text) {
        const t = text.trim();
        return /^(0|[1-9][0-9]{0,14})(\.[0-9]+)?$/.test(t) ? Number(t) : text;
    }

    // The request of a form: every field with a value, by its option's name; a field left
    // empty, a box not ticked, or a choice at the command line's default is an option not given.
    function request(form) {
        const r = {};
        for (const element of form.elements) {
            const name = element.name;
            if (!name) continue;
            if (element.type === "checkbox") {
                if (element.checked) r[name] = true;
            } else if (name === "text") {
                r.text = element.value;
            } else if (name === "crib") {
                const cribs = element.value.split(",").map((w) => w.trim()).filter((w) => w !== "");
                if (cribs.length) r.crib = cribs;
            } else if (element.value !== "") {
                // A centre left at first is not given: a digits key's centre digit decides.
                const defaults = {turn: "clockwise", start: "0", padding: "window", language: "auto", centre: "first"};
                if (defaults[name] === element.value && name !== "language") continue;
                r[name] = numberFields.has(name) ? numberOrText(element.value) : element.value;
            }
        }
        return r;
    }

    function showMessage(section, text, kind) {
        const p = section.querySelector(".message");
        p.textContent = text;
        p.classList.toggle("note", kind === "note");
        p.hidden = !text;
    }

    // An error from the core, in a sentence: its message as the command line prints it.
    function refusal(error) {
        const message = error && error.message ? error.message : String(error);
        return message;
    }

    function field(dl, term, value, className) {
        const dt = document.createElement("dt");
        dt.textContent = term;
        const dd = document.createElement("dd");
        dd.textContent = value;
        if (className) dd.className = className;
        dl.append(dt, dd);
        return dd;
    }

    function showJson(section, json) {
        section.querySelector(".json pre").textContent = json;
    }

    // Encrypt and decrypt show their board with the four positions, counted from the start
    // the request used, so that position 1 is the first written; a cut-out centre in the
    // position of the rule the result names.
    async function positionsBoard(core, r, key, centre) {
        const convert = {key, to: "digits"};
        if (r.turn) convert.turn = r.turn;
        if (r.start) convert.start = r.start;
        if (centre === "last") convert.centre = centre;
        return JSON.parse(await core.run("convert", convert)).key;
    }

    // "5 (10 x 10, 100 characters a block)", or for an odd board "7 (7 x 7, 49 characters a
    // block, the centre read first)": the board of a result, as its JSON names it.
    function boardText(o) {
        const cells = o.side * o.side;
        if (o.size) return `${o.size} (${o.side} x ${o.side}, ${cells} characters a block)`;
        const centre = o.centre === "none" ? "the centre not cut out" : `the centre read ${o.centre}`;
        return `${o.side} (${o.side} x ${o.side}, ${cells} characters a block, ${centre})`;
    }
    function boardTerm(o) {
        return o.size ? "Size" : "Side";
    }

    const render = {
        async encrypt(core, section, r, json) {
            const o = JSON.parse(json);
            const dl = section.querySelector("dl.fields");
            dl.replaceChildren();
            field(dl, "Key", o.key, "key-out");
            field(dl, "Cryptogram", o.cryptogram, "cryptogram-out");
            field(dl, "Text written", o.prepared_text);
            field(dl, boardTerm(o), boardText(o));
            const digits = await positionsBoard(core, r, o.key, o.centre);
            section.querySelector(".board-area").replaceChildren(Velmar.board.positionsView(o.side, digits, o.cryptogram));
        },
        async decrypt(core, section, r, json) {
            const o = JSON.parse(json);
            const dl = section.querySelector("dl.fields");
            dl.replaceChildren();
            field(dl, "Text", o.text, "text-out");
            field(dl, boardTerm(o), String(o.size || o.side));
            const area = section.querySelector(".board-area");
            area.replaceChildren();
            // A faulty key is read as it stands, as the command line does; it says so.
            const check = JSON.parse(await core.run("check", {key: r.key, ...(r.notation ? {notation: r.notation} : {}), ...(r.turn ? {turn: r.turn} : {})}));
            if (!check.valid) {
                showMessage(section, "warning: the key is not a valid grille: " + check.faults.join("; "), "note");
                return;
            }
            const bits = JSON.parse(await core.run("convert", {key: r.key, to: "bits", ...(r.notation ? {notation: r.notation} : {})})).key;
            area.replaceChildren(Velmar.board.positionsView(o.side, await positionsBoard(core, r, bits, o.centre), o.cryptogram));
        },
        async check(core, section, r, json) {
            const o = JSON.parse(json);
            const verdict = section.querySelector(".verdict");
            const board = o.size ? `size ${o.size}` : `side ${o.side}`;
            verdict.textContent = o.valid
                ? `A valid grille of ${board}, ${o.holes} holes, written in ${o.notation}.`
                : `Not a valid grille${o.side ? ` (${board}, ${o.holes} holes, written in ${o.notation})` : ""}.`;
            verdict.className = "verdict " + (o.valid ? "valid" : "invalid");
            const list = section.querySelector("ul.faults");
            list.replaceChildren(...o.faults.map((f) => {
                const li = document.createElement("li");
                li.textContent = f;
                return li;
            }));
            const area = section.querySelector(".board-area");
            area.replaceChildren();
            if (!o.side) return;
            let bits;
            try {
                bits = JSON.parse(await core.run("convert", {key: r.key, to: "bits", ...(r.notation ? {notation: r.notation} : {})})).key;
            } catch (e) {
                return; // a key the board cannot take: its faults are listed above
            }
            area.replaceChildren(Velmar.board.diagnosisView(o.side, bits, o));
        },
        async convert(core, section, r, json) {
            const o = JSON.parse(json);
            const dl = section.querySelector("dl.fields");
            dl.replaceChildren();
            field(dl, "Key", o.key, "key-out");
            field(dl, "In bits", o.bits);
            field(dl, boardTerm(o), String(o.size || o.side));
            const digits = JSON.parse(await core.run("convert", {key: o.bits, to: "digits", ...(r.turn ? {turn: r.turn} : {}), ...(o.centre === "last" ? {centre: "last"} : {})}).catch(() => "{}")).key;
            const area = section.querySelector(".board-area");
            // Each cell shows the position it is open in, the key in digits.
            if (digits) area.replaceChildren(Velmar.board.positionsView(o.side, digits, digits, "Each cell's position, the key in digits"));
            else area.replaceChildren(Velmar.board.diagnosisView(o.side, o.bits, {groups_without_hole: [], groups_with_several_holes: []}));
        },
    };

    // Runs a section's action: the result replaces the last one only when the core gives it;
    // a refusal shows its message and leaves the last result and every field as they were.
    async function run(core, section) {
        const action = section.dataset.action;
        const form = section.querySelector("form");
        const r = request(form);
        const button = form.querySelector("button.run");
        button.disabled = true;
        section.setAttribute("aria-busy", "true");
        try {
            const json = await core.run(action, r);
            showMessage(section, "");
            showJson(section, json);
            await render[action](core, section, r, json);
            section.querySelector(".result").hidden = false;
            section.dataset.state = "done";
        } catch (error) {
            showMessage(section, refusal(error));
            section.dataset.state = "refused";
        } finally {
            button.disabled = false;
            section.removeAttribute("aria-busy");
            section.dispatchEvent(new CustomEvent("velmar-done", {bubbles: true}));
        }
    }

    Velmar.forms = {request, run, showMessage, showJson, refusal, field};
})(self.Velmar = self.Velmar || {});
